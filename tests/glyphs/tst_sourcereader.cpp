// Reading glyph arrays back from source: what is found, what is skipped, the warnings and their places.
#include "glyphs/SourceReader.h"
#include "model/Character.h"
#include "tests/glyphs/GlyphText.h"

#include <QtTest/QtTest>

#include <sstream>

class TestSourceReader : public QObject {
    Q_OBJECT
private slots:
    void arrays_data();
    void arrays();
    void everyMainWindowLineReadsBack_data();
    void everyMainWindowLineReadsBack();
    void integerValues_data();
    void integerValues();
};

void TestSourceReader::arrays_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<QString>("warnings");

    const QString heart = "0,10,31,31,14,4,0,0";
    QTest::newRow("main window line")
        << "byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};" << 8 << "heart:" + heart + "@1"
        << "";
    QTest::newRow("qualifiers in any order, every notation")
        << "static const PROGMEM uint8_t a[] = {0x1F, 0b10001, 021, B10001, 17u, 1'7, 0, 0};\n"
           "const unsigned char b[8] PROGMEM = {0, 0, 0, 0, 0, 0, 0, 1};\n"
           "constexpr int c[8] __attribute__((aligned(2))) = {1, 0, 0, 0, 0, 0, 0, 0,};"
        << 8 << "a:31,17,17,17,17,17,0,0@1 b:0,0,0,0,0,0,0,1@2 c:1,0,0,0,0,0,0,0@3"
        << "";
    QTest::newRow("comments, directives and strings do not disturb")
        << "const char* s = \"{ byte x[8] = {1,1,1,1,1,1,1,1};\";\n"
           "/* byte y[8] = {2,2,2,2,2,2,2,2}; */\n"
           "byte z[8] = { /* } */ 1, // }\n#if 0\n 2,\n#endif\n 3, 4, 5, 6, 7, R\"(})\"[0] };\n"
           "char w[8] = {'}', 1, 2, 3, 4, 5, 6, 7};\n"
           "byte v[8] = {1, 2, 3, 4, 5, 6, 7, 8};"
        << 8 << "v:1,2,3,4,5,6,7,8@9"
        << "";
    QTest::newRow("several in one declaration")
        << "byte a[8] = {1, 1, 1, 1, 1, 1, 1, 1}, b[8] = {2, 2, 2, 2, 2, 2, 2, 2};" << 8
        << "a:1,1,1,1,1,1,1,1@1 b:2,2,2,2,2,2,2,2@1"
        << "";
    QTest::newRow("two dimensions")
        << "const byte set[][8] PROGMEM = {\n  {1, 1, 1, 1, 1, 1, 1, 1},\n  {2, 2, 2, 2, 2, 2, 2, 2}\n};" << 8
        << "set_0:1,1,1,1,1,1,1,1@2 set_1:2,2,2,2,2,2,2,2@3"
        << "";
    QTest::newRow("seven values for [8]")
        << "byte x[8] = {1, 2, 3, 4, 5, 6, 7};" << 8 << "x:1,2,3,4,5,6,7,0@1"
        << "1:13";
    QTest::newRow("values above 31 and negative")
        << "byte x[8] = {255, 32, -1, 0, 0, 0, 0, 0};" << 8 << "x:31,0,31,0,0,0,0,0@1"
        << "1:14 1:19 1:23";
    QTest::newRow("not glyphs, skipped quietly")
        << "int pins[6] = {12, 11, 5, 4, 3, 2};\nbyte few[] = {1, 2, 3};\nfloat f[8] = {1.5, 0, 0, 0, 0, 0, "
           "0, 0};\n"
           "const char* names[8] = {\"a\", \"b\"};\nbyte many[8] = {1, 2, 3, 4, 5, 6, 7, 8, 9};\n"
           "x[8] = {1, 1, 1, 1, 1, 1, 1, 1};\nbyte m[8] = {A, 0, 0, 0, 0, 0, 0, 0};\nbyte grid[2][3] = "
           "{{1}};\n"
           "lcd.createChar(0, heart); byte tall[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};\nbyte after[8] = {0, "
           "0, 0, "
           "0, 0, 0, 0, 9};"
        << 8 << "after:0,0,0,0,0,0,0,9@10"
        << "";
    QTest::newRow("repeated names get a suffix")
        << "byte a[8] = {1, 1, 1, 1, 1, 1, 1, 1};\nbyte a[8] = {2, 2, 2, 2, 2, 2, 2, 2};\n"
           "byte a_2[8] = {3, 3, 3, 3, 3, 3, 3, 3};"
        << 8 << "a:1,1,1,1,1,1,1,1@1 a_2:2,2,2,2,2,2,2,2@2 a_2_2:3,3,3,3,3,3,3,3@3"
        << "2:6 3:6";
    QTest::newRow("5 x 10 with the cursor row and as stored")
        << "byte a[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};\nbyte b[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, "
           "0, 0, "
           "0, 0, 0};\nbyte c[8] = {1, 1, 1, 1, 1, 1, 1, 1};\nbyte d[16] = {1, 2};"
        << 10 << "a:1,2,3,4,5,6,7,8,9,10@1 b:1,1,1,1,1,1,1,1,1,1@2 d:1,2,0,0,0,0,0,0,0,0@4"
        << "4:14";
    QTest::newRow("odd names from the main window, each on its line")
        << "byte <Array Name>[8] = {0, 10, 31, 31, 14, 4, 0, 0};\n"
           "byte my \"heart/*[8] = {1, 0, 0, 0, 0, 0, 0, 0};\n"
           "byte int[8] = {2, 0, 0, 0, 0, 0, 0, 0};\n"
           "byte 2nd[8] = {3, 0, 0, 0, 0, 0, 0, 0};\n"
           "  byte last[8] = {4, 0, 0, 0, 0, 0, 0, 0};\r\n"
        << 8
        << "unnamed:" + heart +
               "@1 my_heart:1,0,0,0,0,0,0,0@2 int_:2,0,0,0,0,0,0,0@3 _2nd:3,0,0,0,0,0,0,0@4 "
               "last:4,0,0,0,0,0,0,0@5"
        << "1:6 2:6 3:6 4:6";
    QTest::newRow("main window line with a value above 31")
        << "byte x[8] = {0, 0, 0, 0, 0, 0, 0, -16};" << 8 << "x:0,0,0,0,0,0,0,16@1"
        << "1:35";
}

void TestSourceReader::arrays() {
    QFETCH(QString, source);
    QFETCH(int, height);
    QFETCH(QString, glyphs);
    QFETCH(QString, warnings);
    const std::string text = source.toStdString();
    const auto result = ReadSourceArrays(text, "s.ino", height);
    QCOMPARE(GlyphText(result.Set), glyphs);
    QCOMPARE(DiagnosticPlaces(result.Diagnostics), warnings);
    QVERIFY(!result.HasErrors());
    QCOMPARE(result.Set.Height, height);

    // Read as a stream in blocks small enough that tokens and lines straddle them: the same glyphs and
    // messages.
    for (const std::size_t blockSize : {1, 7, 4096}) {
        std::istringstream in(text);
        const auto streamed = ReadSourceArrays(in, "s.ino", height, blockSize);
        QCOMPARE(GlyphText(streamed.Set), glyphs);
        QCOMPARE(DiagnosticPlaces(streamed.Diagnostics), warnings);
    }
}

void TestSourceReader::everyMainWindowLineReadsBack_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readAs");
    QTest::newRow("identifier") << "heart"
                                << "heart";
    QTest::newRow("empty") << ""
                           << "unnamed";
    QTest::newRow("spaces") << " my heart "
                            << "my_heart";
    QTest::newRow("quote") << "a\"b"
                           << "a_b";
    QTest::newRow("comment opener") << "x/*"
                                    << "x";
    QTest::newRow("brackets and braces") << "a[1] = {2}"
                                         << "a_1_2";
    QTest::newRow("keyword") << "const"
                             << "const_";
    QTest::newRow("non-ASCII") << "c\xc5\x93ur"
                               << "c_ur";
}

// Any name typed and any row values the window's arithmetic can reach: the glyph read back is what the
// display shows.
void TestSourceReader::everyMainWindowLineReadsBack() {
    QFETCH(QString, name);
    QFETCH(QString, readAs);
    const TRowValues values{0, 31, -1, 32, 17, 2147483647, -2147483647 - 1, 4};
    std::string text = "// from the main window\n";
    text += DeclarationLine(name.toStdString(), values) + "\n";
    text += DeclarationLine("next", {1, 2, 3, 4, 5, 6, 7, 8}) + "\n";
    const auto result = ReadSourceArrays(text, "-");
    QCOMPARE(GlyphText(result.Set), readAs + ":0,31,31,0,17,31,0,4@2 next:1,2,3,4,5,6,7,8@3");
}

void TestSourceReader::integerValues_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<qint64>("value"); // -1: not an integer literal
    QTest::newRow("decimal") << "31" << qint64(31);
    QTest::newRow("hex with suffix") << "0x1fUL" << qint64(31);
    QTest::newRow("binary") << "0B10101" << qint64(21);
    QTest::newRow("octal") << "017" << qint64(15);
    QTest::newRow("separators") << "0b1'0000" << qint64(16);
    QTest::newRow("Arduino B") << "B00010001" << qint64(17);
    QTest::newRow("B with nine digits") << "B000000001" << qint64(-1);
    QTest::newRow("B with other digits") << "B102" << qint64(-1);
    QTest::newRow("bad octal") << "08" << qint64(-1);
    QTest::newRow("float") << "1e3" << qint64(-1);
    QTest::newRow("too large") << "99999999999999999999" << qint64(-1);
    QTest::newRow("identifier") << "Bx" << qint64(-1);
}

void TestSourceReader::integerValues() {
    QFETCH(QString, token);
    QFETCH(qint64, value);
    const auto read = IntegerValue(token.toStdString());
    QCOMPARE(read.value_or(-1), value);
}

QTEST_APPLESS_MAIN(TestSourceReader)
#include "tst_sourcereader.moc"
