// The glyph file: tolerant reading, each error at its place with nothing read, and the canonical form.
#include "glyphs/GlyphFile.h"
#include "tests/glyphs/GlyphText.h"

#include <QtTest/QtTest>

namespace {

// Two 5 x 8 glyphs in the canonical layout, with no blank line between them; the tests below build
// variants of this text by replacing its line ends and headers.
const char* const kTwoGlyphs = "glyph heart\n.....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n.....\n"
                               "glyph bar\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n";

} // namespace

class TestGlyphFile : public QObject {
    Q_OBJECT
private slots:
    void tolerantReading_data();
    void tolerantReading();
    void errors_data();
    void errors();
    void canonicalFormIsStable();
    void sniffing();
    void glyphsSayWhatTheyDraw();
};

void TestGlyphFile::tolerantReading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("glyphs");
    const QString expected = "heart:0,10,31,31,14,4,0,0@1 bar:16,16,16,16,16,16,16,16@10";
    QTest::newRow("plain") << QByteArray(kTwoGlyphs) << expected;
    QTest::newRow("BOM, CRLF and trailing blanks")
        << QByteArray(kTwoGlyphs).replace("\n", " \t\r\n").prepend("\xEF\xBB\xBF") << expected;
    QTest::newRow("comments and blank lines")
        << QByteArray("; my set\n\n  // heart\n")
               .append(QByteArray(kTwoGlyphs).replace("glyph bar\n", "\nglyph bar\n"))
        << "heart:0,10,31,31,14,4,0,0@4 bar:16,16,16,16,16,16,16,16@14";
    QTest::newRow("5 x 10")
        << QByteArray("glyph t\n#####\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n..#..\n")
        << "t:31,0,0,0,0,0,0,0,0,4@1";
    // A text of only comments reads as an empty set with no diagnostics.
    QTest::newRow("empty") << QByteArray("; nothing yet\n") << "";
}

void TestGlyphFile::tolerantReading() {
    QFETCH(QByteArray, text);
    QFETCH(QString, glyphs);
    const auto result = ReadGlyphFile(text.toStdString(), "set.glyphs");
    QCOMPARE(DiagnosticPlaces(result.Diagnostics), QString());
    QCOMPARE(GlyphText(result.Set), glyphs);
}

void TestGlyphFile::errors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("message");
    // Seven unlit rows of six bytes each, so left(36) is six rows, left(24) four and left(18)
    // three; the rows below add these to reach a chosen row count.
    const QByteArray rows7 = ".....\n.....\n.....\n.....\n.....\n.....\n.....\n";
    QTest::newRow("row too short") << QByteArray("glyph a\n.....\n.#.#\n") + rows7.left(36) << "3:5e"
                                   << "row has 4 cells: expected 5 of '#' (lit) or '.' (unlit)";
    QTest::newRow("row too long") << QByteArray("glyph a\n......\n") + rows7 << "2:6e"
                                  << "row has more than 5 cells";
    // The second cell is neither '#' nor '.', so the place is column 2, and the later 'o' adds no
    // second entry to places.
    QTest::newRow("neither lit nor unlit") << QByteArray("glyph a\n.\xe2\x96\x88..o\n") + rows7 << "2:2e"
                                           << "'\xe2\x96\x88' is neither lit nor unlit";
    QTest::newRow("seven rows") << QByteArray("glyph a\n") + rows7 << "1:1e"
                                << "has 7 rows: expected 8";
    QTest::newRow("eleven rows") << QByteArray("glyph a\n") + rows7 + rows7.left(24) << "12:1e"
                                 << "more than 10 rows";
    QTest::newRow("duplicate name") << QByteArray("glyph a\n.....\n") + rows7 + "glyph a\n.....\n" + rows7
                                    << "10:7e"
                                    << "duplicate name 'a': first used on line 1";
    QTest::newRow("not an identifier") << QByteArray("glyph my heart\n.....\n") + rows7 << "1:7e"
                                       << "'my heart' is not a C identifier";
    QTest::newRow("two words after the name") << QByteArray("glyph z dot\n.....\n") + rows7 << "1:7e"
                                              << "'z dot' is not a C identifier";
    QTest::newRow("a character drawn twice")
        << QByteArray("glyph a \xc5\xbc\n.....\n") + rows7 + "glyph b U+017c\n.....\n" + rows7 << "10:9e"
        << "'U+017c' is drawn by 'a' (line 1) already";
    QTest::newRow("keyword") << QByteArray("glyph while\n.....\n") + rows7 << "1:7e"
                             << "'while' is a C/C++ keyword";
    QTest::newRow("no name") << QByteArray("glyph\n.....\n") + rows7 << "1:6e"
                             << "expected a name after 'glyph'";
    QTest::newRow("rows before a header") << QByteArray(".....\n.....\n") << "1:1e"
                                          << "expected 'glyph NAME'";
    QTest::newRow("mixed heights") << QByteArray("glyph a\n.....\n") + rows7 + "glyph b\n" + rows7 +
                                          rows7.left(18)
                                   << "10:1e"
                                   << "'b' has 10 rows but 'a' (line 1) has 8";
}

void TestGlyphFile::errors() {
    QFETCH(QByteArray, text);
    QFETCH(QString, places);
    QFETCH(QString, message);
    const auto result = ReadGlyphFile(text.toStdString(), "set.glyphs");
    QVERIFY(result.HasErrors());
    QCOMPARE(DiagnosticPlaces(result.Diagnostics), places);
    // Only the first diagnostic is formatted. It must start with the file name given to
    // ReadGlyphFile, the place without its trailing letter and the error severity, and it must
    // contain the expected message.
    const QString shown = QString::fromStdString(FormatDiagnostic(result.Diagnostics.front()));
    QVERIFY2(shown.startsWith("set.glyphs:" + places.chopped(1) + ": error: ") && shown.contains(message),
             qPrintable(shown));
}

void TestGlyphFile::canonicalFormIsStable() {
    // The input uses CRLF, so the written text shows only the line ends the writer itself chooses.
    const auto first = ReadGlyphFile(QByteArray(kTwoGlyphs).replace("\n", "\r\n").toStdString(), "a");
    const std::string written = WriteGlyphFile(first.Set);
    const auto again = ReadGlyphFile(written, "b");
    QVERIFY(again.Diagnostics.empty());
    QVERIFY(SameGlyphs(first.Set, again.Set));
    // Writing the reread set gives the same bytes, so the canonical form is reached after one
    // round and stays put.
    QCOMPARE(WriteGlyphFile(again.Set), written);
    // The canonical form is a comment line naming the size and cell characters, a blank line, then
    // the glyphs with LF ends and a blank line between glyphs.
    QCOMPARE(QString::fromStdString(written),
             "; glyphkiln glyph file: 5 x 8, '#' lit, '.' unlit\n\n" +
                 QString(kTwoGlyphs).replace("\nglyph bar", "\n\nglyph bar"));
}

void TestGlyphFile::sniffing() {
    QVERIFY(LooksLikeGlyphFile("\xEF\xBB\xBF; set\n\n  glyph a\n"));
    // A header without a name is still taken as a glyph file here, though reading it is an error.
    QVERIFY(LooksLikeGlyphFile("glyph\n"));
    QVERIFY(!LooksLikeGlyphFile("byte glyph[8] = {};\n"));
    // The word must be exactly 'glyph': neither 'glyphs' nor a declaration that merely contains it
    // qualifies.
    QVERIFY(!LooksLikeGlyphFile("glyphs a\n"));
    QVERIFY(!LooksLikeGlyphFile(""));
    // A start with the rest to come: undecided until a line that is no comment has ended.
    QCOMPARE(GlyphFileStart("; c\n\n// d\n", false), std::nullopt);
    // Without its newline, 'glyph' could still be the start of a longer word, so the answer waits.
    QCOMPARE(GlyphFileStart("; c\nglyph", false), std::nullopt);
    QCOMPARE(GlyphFileStart("; c\nglyph a\n", false), std::optional<bool>(true));
    QCOMPARE(GlyphFileStart("; c\nbyte x\n", false), std::optional<bool>(false));
    // With the second argument true, comments alone give false instead of waiting.
    QCOMPARE(GlyphFileStart("; c\n", true), std::optional<bool>(false));
}

// After the name, the character a glyph draws, as itself or by number; written back as itself, a
// combining mark by number.
void TestGlyphFile::glyphsSayWhatTheyDraw() {
    const QByteArray rows = ".....\n.....\n.....\n.....\n.....\n.....\n.....\n#####\n";
    // Four headers: a character in UTF-8, a number with 'U+', no character, and a number with
    // lowercase 'u+' after a tab; all use the same rows.
    const auto read = ReadGlyphFile(("glyph z_dot \xc5\xbc\n" + rows + "glyph acute U+0301\n" + rows +
                                     "glyph plain\n" + rows + "glyph smile\tu+1F600\n" + rows)
                                        .toStdString(),
                                    "a");
    QCOMPARE(DiagnosticPlaces(read.Diagnostics), QString());
    QCOMPARE(read.Set.Glyphs.size(), std::size_t(4));
    QCOMPARE(read.Set.Glyphs[0].Draws, U'\u017C');
    QCOMPARE(read.Set.Glyphs[1].Draws, U'\u0301');
    // A glyph that names no character has Draws of zero.
    QCOMPARE(read.Set.Glyphs[2].Draws, char32_t(0));
    QCOMPARE(read.Set.Glyphs[3].Draws, U'\U0001F600');
    const std::string written = WriteGlyphFile(read.Set);
    // The letter is written back as its UTF-8 bytes, the combining mark by number in 'U+' form,
    // and the glyph without a character keeps a bare header.
    QVERIFY(written.find("glyph z_dot \xc5\xbc\n") != std::string::npos);
    QVERIFY(written.find("glyph acute U+0301\n") != std::string::npos);
    QVERIFY(written.find("glyph plain\n") != std::string::npos);
    // The smile's written form is not pinned down; reading the written text back must still give
    // glyphs SameGlyphs finds equal.
    QVERIFY(SameGlyphs(ReadGlyphFile(written, "b").Set, read.Set));
}

QTEST_APPLESS_MAIN(TestGlyphFile)
#include "tst_glyphfile.moc"
