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
    void notesSayWhyArraysAreNotRead_data();
    void notesSayWhyArraysAreNotRead();
    void binaryFileIsAnError_data();
    void binaryFileIsAnError();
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
           "constexpr uint8_t c[8] __attribute__((aligned(2))) = {1, 0, 0, 0, 0, 0, 0, 0,};"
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
           "x[8] = {1, 1, 1, 1, 1, 1, 1, 1};\nbyte m[8] = {ALPHA, 0, 0, 0, 0, 0, 0, 0};\nbyte grid[2][3] = "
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
    QTest::newRow("static members by their qualified names")
        << "struct Icons { static const uint8_t bell[8]; };\n"
           "const uint8_t Icons::bell[8] PROGMEM = {4, 14, 14, 14, 31, 0, 4, 0};\n"
           "byte ui::Icons::drop[] = {4, 4, 10, 10, 17, 17, 17, 14};\nvoid f() { x = Icons::bell[2]; }"
        << 8 << "bell:4,14,14,14,31,0,4,0@2 drop:4,4,10,10,17,17,17,14@3"
        << "";
    QTest::newRow("brace initialisation without '='")
        << "byte drop[]{4, 4, 10, 10, 17, 17, 17, 14};\nconst byte half[8] PROGMEM {31, 31};\n"
           "auto f = [](int i) { return i; };\nuint8_t operator[](int i) { return 3; }\n"
           "auto* p = new byte[8]{1, 2, 3, 4, 5, 6, 7, 8};"
        << 8 << "drop:4,4,10,10,17,17,17,14@1 half:31,31,0,0,0,0,0,0@2"
        << "2:28";
    QTest::newRow("unsized arrays of 5 to 7 bytes in a file that calls createChar")
        << "byte bell[] = {4, 14, 14, 14, 31, 0, 4};\nconst uint8_t dot[] PROGMEM = {0, 0, 4, 14, 4};\n"
           "byte four[] = {1, 2, 3, 4};\nint pins[] = {12, 11, 5, 4, 3, 2};\nbyte big[] = {1, 2, 3, 40, 5};\n"
           "void setup() { lcd.createChar(0, bell); }"
        << 8 << "bell:4,14,14,14,31,0,4,0@1 dot:0,0,4,14,4,0,0,0@2"
        << "1:15 2:31";
    QTest::newRow("unsized arrays of fewer than 8 where createChar is not called")
        << "byte bell[] = {4, 14, 14, 14, 31, 0, 4};\n// lcd.createChar(0, bell);\n"
           "#if 0\nlcd.createChar(0, bell);\n#endif\nbyte bell[8] = {1, 1, 1, 1, 1, 1, 1, 1};"
        << 8 << "bell:1,1,1,1,1,1,1,1@6"
        << "";
    QTest::newRow("code under #if 0 is not read, other branches are")
        << "#if 0\nbyte a[8] = {1, 1, 1, 1, 1, 1, 1, 1};\n#else\nbyte b[8] = {2, 2, 2, 2, 2, 2, 2, "
           "2};\n#endif\n"
           "#ifdef BIG\nbyte c[8] = {3, 3, 3, 3, 3, 3, 3, 3};\n#else\nbyte d[8] = {4, 4, 4, 4, 4, 4, 4, 4};\n"
           "#endif\n#if false\nbyte e[8] = {5, 5, 5, 5, 5, 5, 5, 5};\n#endif"
        << 8 << "b:2,2,2,2,2,2,2,2@4 c:3,3,3,3,3,3,3,3@7 d:4,4,4,4,4,4,4,4@9"
        << "";
    QTest::newRow("a conditional between a table's rows: #if 1 keeps its first branch")
        << "byte bars[][8] = {\n#if 1\n{1, 1, 1, 1, 1, 1, 1, 1},\n#else\n{0, 0, 0, 0, 0, 0, 0, 0},\n#endif\n"
           "{2, 2, 2, 2, 2, 2, 2, 2}};"
        << 8 << "bars_0:1,1,1,1,1,1,1,1@3 bars_1:2,2,2,2,2,2,2,2@7"
        << "";
    // One character more than the lexer's token limit.
    const QString longName(static_cast<qsizetype>(TCppLexer::kMaxTokenLength) + 1, 'n');
    QTest::newRow("lines and tokens too long to read are passed over")
        << "byte " + longName + "[8] = {1, 1, 1, 1, 1, 1, 1, 1};\nconst char* s = \"" + longName +
               "\";\nbyte a[8] = {2, 2, 2, 2, 2, 2, 2, 2};"
        << 8 << "a:2,2,2,2,2,2,2,2@3"
        << "";
}

void TestSourceReader::arrays() {
    QFETCH(QString, source);
    QFETCH(int, height);
    QFETCH(QString, glyphs);
    QFETCH(QString, warnings);
    const std::string text = source.toStdString();
    // The string overload with a height: the result's set must carry that same height.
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

void TestSourceReader::notesSayWhyArraysAreNotRead_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("notes"); // "LINE:COLUMN: message" for each, one a line

    QTest::newRow("wrong counts and sizes")
        << "byte few[] = {1, 2, 3};\nbyte pins[6] = {12, 11, 5, 4, 3, 2};\nbyte many[8] = {1, 2, 3, 4, 5, 6, "
           "7, 8, 9};"
        << "1:14: 'few' is not read: it has 3 values where a glyph has 8\n"
           "2:16: 'pins' is not read: [6] is no glyph's size, which is 8\n"
           "3:16: 'many' is not read: it has 9 values where a glyph has at most 8";
    // The element type decides: 8 readings, pins or counts in wider types are data, never characters.
    QTest::newRow("arrays of wider or fractional numbers")
        << "float temps[8] = {1, 2, 3, 4, 5, 6, 7, 8};\nunsigned int counts[8] = {0, 0, 0, 0, 0, 0, 0, 1};\n"
           "uint16_t  levels[] = {0, 1, 3, 7, 15, 31, 31, 31};\nunsigned char ok[8] = {0, 0, 0, 0, 0, 0, 0, "
           "0};"
        << "1:18: 'temps' is not read: its elements are float, and createChar takes bytes\n"
           "2:26: 'counts' is not read: its elements are int, and createChar takes bytes\n"
           "3:22: 'levels' is not read: its elements are uint16_t, and createChar takes bytes";
    QTest::newRow("values that are no numbers here")
        << "byte m[8] = {ALPHA /* unknown */, 0, 0, 0, 0, 0, 0, 0};\nbyte r[8] = {ROW(1, 0, 1, 0, 1), 0};\n"
           "byte e[8] = {1 << 4, 0};\nfloat f[8] = {1.5, 0};\nconst char* s[8] = {\"a\"};"
        << "1:14: 'm' is not read: 'ALPHA' is no number this reader knows\n"
           "2:14: 'r' is not read: 'ROW' is a function-like macro\n"
           "3:16: 'e' is not read: '<<' follows a value: only plain numbers are read\n"
           "4:15: 'f' is not read: '1.5' is no integer\n"
           "5:21: 's' is not read: a string is no row value";
    QTest::newRow("sizes and values from macros")
        << "byte g[ROWS] = {1, 2, 3, 4, 5, 6, 7, 8};\nbyte arrows[2][8] = ARROWS;\nbyte h[8] = GLYPH(1, 2);"
        << "1:8: 'g' is not read: its size 'ROWS' is no number this reader knows\n"
           "2:21: 'arrows' is not read: its values come from 'ARROWS', a macro this reader does not expand\n"
           "3:13: 'h' is not read: its values come from 'GLYPH', a function-like macro";
    QTest::newRow("rows of a table") << "byte grid[2][3] = {{1}, {2}};\nbyte t[][8] = {{1, 2}, 7};"
                                     << "1:20: 'grid' is not read: [3] is no glyph's size, which is 8\n"
                                        "2:24: 't' is not read: '7' where a row's '{' should be";
    QTest::newRow("short unsized array where createChar is not called")
        << "byte bell[] = {4, 14, 14, 14, 31, 0, 4};"
        << "1:15: 'bell' is not read: it has 7 values, read as a glyph only in a file that calls createChar";
    QTest::newRow("declarations without values and expressions say nothing")
        << "extern byte x[8];\nchar buf[16];\nint f() { return table[i]; }\nelse a[i] = b;\n"
           "byte ok[8] = {1, 2, 3, 4, 5, 6, 7, 8};"
        << "";
}

// With notes asked for, each array with values that is not read says why, at the place that shows it; the
// glyphs and warnings stay those read without notes.
void TestSourceReader::notesSayWhyArraysAreNotRead() {
    QFETCH(QString, source);
    QFETCH(QString, notes);
    const std::string text = source.toStdString();
    // The second member turns notes on. A blockSize of 0 below stands for the string overload; the
    // other sizes read the text as a stream in blocks of that size.
    const TSourceReadOptions options{kShortGlyphRows, true};
    const auto quiet = ReadSourceArrays(text, "s.ino");
    for (const std::size_t blockSize : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(4096)}) {
        std::istringstream in(text);
        const auto result = blockSize == 0 ? ReadSourceArrays(text, "s.ino", options)
                                           : ReadSourceArrays(in, "s.ino", options, blockSize);
        QStringList said;
        std::vector<TDiagnostic> others;
        for (const auto& d : result.Diagnostics) {
            // Notes are collected as "line:column: message" to compare with the expected text;
            // every other diagnostic is kept apart.
            if (d.Severity == TDiagnostic::TSeverity::Note) {
                QVERIFY(FormatDiagnostic(d).find(": note: ") != std::string::npos);
                said << QString::number(d.Where.Line) + ':' + QString::number(d.Where.Column) + ": " +
                            QString::fromStdString(d.Message);
            } else {
                others.push_back(d);
            }
        }
        QCOMPARE(said.join('\n'), notes);
        // Notes only add to a reading: the glyphs and all other diagnostics must match a reading
        // without notes.
        QCOMPARE(GlyphText(result.Set), GlyphText(quiet.Set));
        QCOMPARE(DiagnosticPlaces(others), DiagnosticPlaces(quiet.Diagnostics));
    }
}

void TestSourceReader::binaryFileIsAnError_data() {
    QTest::addColumn<QByteArray>("source");
    // 38 bytes, so 3000 copies put the NUL about 114000 bytes into the text.
    const QByteArray glyph = "byte a[8] = {1, 1, 1, 1, 1, 1, 1, 1};\n";
    QTest::newRow("NUL first") << QByteArray(1, '\0') + glyph;
    QTest::newRow("NUL after a glyph") << glyph + QByteArray(1, '\0');
    QTest::newRow("NUL in a comment past the first block")
        << glyph.repeated(3000) + "// " + QByteArray(1, '\0') + "\n" + glyph;
}

// A NUL byte is in no source: the file is binary, said once as an error, and nothing from it is used.
void TestSourceReader::binaryFileIsAnError() {
    QFETCH(QByteArray, source);
    const std::string text = source.toStdString();
    std::istringstream in(text);
    // Both the string and the stream reader drop even the glyphs read before the NUL and give a
    // single error.
    for (const auto& result : {ReadSourceArrays(text, "b.ino"), ReadSourceArrays(in, "b.ino")}) {
        QCOMPARE(result.Set.Glyphs.size(), std::size_t(0));
        QCOMPARE(result.Diagnostics.size(), std::size_t(1));
        QVERIFY(result.HasErrors());
        // The error carries only the file name, with no line or column.
        QCOMPARE(FormatDiagnostic(result.Diagnostics.front()),
                 std::string("b.ino: error: binary file (it holds a NUL byte): not read"));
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
    // Values the window can produce, including both int limits; each keeps its low five bits, so
    // -1 and 2147483647 give 31, while 32 and the lowest int give 0.
    const TRowValues values{0, 31, -1, 32, 17, 2147483647, -2147483647 - 1, 4};
    std::string text = "// from the main window\n";
    text += DeclarationLine(name.toStdString(), values) + "\n";
    // This line must still be read, so nothing in the name above may open a string or comment that
    // swallows it.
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
    // The B form accepts at most eight digits, each 0 or 1; nine digits, or a 2, give no value.
    QTest::newRow("B with nine digits") << "B000000001" << qint64(-1);
    QTest::newRow("B with other digits") << "B102" << qint64(-1);
    // A leading 0 means octal, where 8 is no digit.
    QTest::newRow("bad octal") << "08" << qint64(-1);
    QTest::newRow("float") << "1e3" << qint64(-1);
    // Twenty digits are more than a 64-bit integer holds, and they give no value rather than a
    // wrapped one.
    QTest::newRow("too large") << "99999999999999999999" << qint64(-1);
    QTest::newRow("identifier") << "Bx" << qint64(-1);
}

void TestSourceReader::integerValues() {
    QFETCH(QString, token);
    QFETCH(qint64, value);
    const auto read = IntegerValue(token.toStdString());
    // No case expects a real value of -1, so -1 stands for no value here.
    QCOMPARE(read.value_or(-1), value);
}

QTEST_APPLESS_MAIN(TestSourceReader)
#include "tst_sourcereader.moc"
