// The controller's character ROMs: patterns spot-checked against the data sheet, A00 against simavr's font
// image, and text turned into codes (escapes, Unicode, missing characters, lines too long).
#include "csource/CppLexer.h"
#include "csource/Literals.h"
#include "display/CharacterRom.h"
#include "display/DisplayText.h"
#include "glyphs/GlyphFile.h"

#include <QtTest/QtTest>

#include <fstream>
#include <sstream>

// Registers the ROM enum so that QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(TCharacterRom)

namespace {

// Rows are written in decimal and joined with commas; for example, {14, 17} gives "14,17".
QString RowsText(const std::vector<std::uint8_t>& rows) {
    QStringList values;
    for (const auto row : rows)
        values << QString::number(row);
    return values.join(',');
}

// Each code is two lower-case hex digits, space-separated, the format of the codes column.
QString CodesText(const std::vector<std::uint8_t>& codes) {
    QStringList values;
    for (const auto code : codes)
        values << QString::asprintf("%02x", code);
    return values.join(' ');
}

} // namespace

class TestCharacterRom : public QObject {
    Q_OBJECT
private slots:
    void builtInFilesRead();
    void dataSheetPatterns_data();
    void dataSheetPatterns();
    void a00AgainstSimavrFontImage();
    void textToCodes_data();
    void textToCodes();
    void screenText_data();
    void screenText();
};

// Every pattern the data sheet fills, and nothing else: A00 leaves 0x10-0x1F and 0x80-0x9F empty.
void TestCharacterRom::builtInFilesRead() {
    struct TFile {
        TCharacterRom Rom;
        int Height;
        int Glyphs;
    };
    // Expected glyph counts: A00 has 192 patterns of 8 rows and only 32 of 10 rows, A02 has 240 of
    // 8 rows. A02 has no 10-row text at all, as the check after the loop shows.
    for (const auto& file : {TFile{TCharacterRom::A00, 8, 192}, TFile{TCharacterRom::A00, 10, 32},
                             TFile{TCharacterRom::A02, 8, 240}}) {
        // The built-in text goes through the same reader as a user's glyph file, under the name
        // "rom". No diagnostics means every pattern parsed.
        const auto read = ReadGlyphFile(RomGlyphFileText(file.Rom, file.Height), "rom");
        QVERIFY(read.Diagnostics.empty());
        QCOMPARE(static_cast<int>(read.Set.Glyphs.size()), file.Glyphs);
        QCOMPARE(read.Set.Height, file.Height);
    }
    QVERIFY(RomGlyphFileText(TCharacterRom::A02, 10).empty());
    QVERIFY(!RomHasCode(TCharacterRom::A00, 0x0F));
    QVERIFY(!RomHasCode(TCharacterRom::A00, 0x1F));
    QVERIFY(!RomHasCode(TCharacterRom::A00, 0x9F));
    QVERIFY(RomHasCode(TCharacterRom::A00, 0xA0));
    // A02 fills 0x10 where A00 does not. Neither ROM has 0x0F, which falls among the
    // custom-character codes that the textToCodes rows give.
    QVERIFY(RomHasCode(TCharacterRom::A02, 0x10));
    QVERIFY(!RomHasCode(TCharacterRom::A02, 0x0F));
}

// Rows read off the data sheet's Table 4 (ADE-207-272(Z), pages 17 and 18) by eye, one code of each kind.
void TestCharacterRom::dataSheetPatterns_data() {
    QTest::addColumn<TCharacterRom>("rom");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("rows");
    const auto a00 = TCharacterRom::A00;
    const auto a02 = TCharacterRom::A02;
    // Rows run top to bottom. Each is a 5-bit value with the leftmost dot as the highest bit, so
    // 14 = 01110 is the apex of A.
    QTest::newRow("A00 A") << a00 << 0x41 << 8 << "14,17,17,17,31,17,17,0";
    QTest::newRow("A00 yen in place of backslash") << a00 << 0x5C << 8 << "17,10,31,4,31,4,4,0";
    QTest::newRow("A00 right arrow in place of tilde") << a00 << 0x7E << 8 << "0,4,2,31,2,4,0,0";
    QTest::newRow("A00 katakana a") << a00 << 0xB1 << 8 << "31,1,5,6,4,4,8,0";
    QTest::newRow("A00 small circle") << a00 << 0xDF << 8 << "28,20,28,0,0,0,0,0";
    // A letter without a descender keeps its 8-row pattern at height 10, followed by two blank
    // rows.
    QTest::newRow("A00 A on a 5 x 10 display") << a00 << 0x41 << 10 << "14,17,17,17,31,17,17,0,0,0";
    QTest::newRow("A00 g, 5 x 10") << a00 << 0xE7 << 10 << "0,0,15,17,17,17,15,1,1,14";
    // At height 8 the descender of g is cut to its first 8 rows.
    QTest::newRow("A00 g on a 5 x 8 display") << a00 << 0xE7 << 8 << "0,0,15,17,17,17,15,1";
    QTest::newRow("A00 p, 5 x 10") << a00 << 0xF0 << 10 << "0,0,22,25,17,17,30,16,16,16";
    QTest::newRow("A00 full block") << a00 << 0xFF << 10 << "31,31,31,31,31,31,31,31,31,31";
    QTest::newRow("A00 empty cell is blank") << a00 << 0x90 << 8 << "0,0,0,0,0,0,0,0";
    // A02 draws A one row lower than A00 does.
    QTest::newRow("A02 A, a row lower") << a02 << 0x41 << 8 << "0,4,10,17,17,31,17,17";
    QTest::newRow("A02 backslash") << a02 << 0x5C << 8 << "0,0,16,8,4,2,1,0";
    QTest::newRow("A02 A with diaeresis") << a02 << 0xC4 << 8 << "10,0,4,10,17,31,17,17";
    QTest::newRow("A02 sharp s") << a02 << 0xDF << 8 << "0,6,9,9,14,9,9,22";
    QTest::newRow("A02 right triangle") << a02 << 0x10 << 8 << "0,8,12,14,15,14,12,8";
}

void TestCharacterRom::dataSheetPatterns() {
    QFETCH(TCharacterRom, rom);
    QFETCH(int, code);
    QFETCH(int, height);
    QFETCH(QString, rows);
    // The glyph's name is expected to be the ROM's prefix and the two-digit hex code, for example
    // "a00_41".
    const TGlyph glyph = RomGlyph(rom, static_cast<std::uint8_t>(code), height);
    QCOMPARE(glyph.Height, height);
    QCOMPARE(RowsText(glyph.Rows), rows);
    QCOMPARE(QString::fromStdString(glyph.Name),
             QString::asprintf("%s_%02x", rom == TCharacterRom::A00 ? "a00" : "a02", code));
}

// simavr's examples draw the display from a GIMP dump of a font image: 1280 x 7 pixels, RGBA, code c in
// columns 5c to 5c + 4, a lit dot opaque. Where it differs from the data sheet the data sheet is right;
// the image follows an older font (the HD44780's, before the U) in these codes and shifts or crops several
// 5 x 10 patterns to its 7 rows. Any other difference is a mistake in our table.
void TestCharacterRom::a00AgainstSimavrFontImage() {
    // The path is a build-time definition. An empty path skips the test rather than failing it.
    const std::string path = GLYPHKILN_SIMAVR_LCD_FONT;
    if (path.empty())
        QSKIP("simavr's examples (Debian package libsimavr-examples) are not installed");
    // The font image is C source, and its pixel bytes sit in string literals. The project's own
    // lexer and literal decoder therefore read it.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::vector<std::uint8_t> pixels;
    bool first = true; // the image's comment string comes before its pixels
    for (const auto& token : Tokenize(source)) {
        if (token.Kind != TTokenKind::String)
            continue;
        // Only the first string containing "gimp" is passed over; every other string is pixel
        // data.
        if (first && token.Text.find("gimp") != std::string_view::npos) {
            first = false;
            continue;
        }
        // Each decoded byte of a literal is one channel of one pixel.
        for (const auto& c : StringLiteralBytes(token.Text))
            pixels.push_back(static_cast<std::uint8_t>(c.Value));
    }
    constexpr int kWidth = 1280;
    constexpr int kRows = 7;
    // 1280 x 7 pixels x 4 channels = 35840 bytes. Any other count means bytes were lost or gained
    // in lexing or decoding.
    QCOMPARE(static_cast<int>(pixels.size()), kWidth * kRows * 4);
    QStringList differ;
    // Patterns are taken at the tall height, so their first 7 rows line up with the image's 7
    // rows.
    for (int code = 0x20; code <= 0xFF; ++code) {
        const TGlyph glyph = RomGlyph(TCharacterRom::A00, static_cast<std::uint8_t>(code), kTallGlyphRows);
        for (int row = 0; row < kRows; ++row) {
            int value = 0;
            for (int col = 0; col < kGlyphCols; ++col) {
                // The index is (row x 1280 + code x 5 + col) x 4 + 3, the alpha byte. For example,
                // code 0x41, row 0, column 0 gives (325) x 4 + 3 = 1303.
                const auto alpha =
                    pixels[static_cast<std::size_t>(((row * kWidth) + code * 5 + col) * 4 + 3)];
                // The leftmost column becomes the highest bit, the same order as the rows in
                // dataSheetPatterns.
                value |= alpha != 0 ? 1 << (kGlyphCols - 1 - col) : 0;
            }
            // A code is listed once, at its first differing row; the break skips its remaining
            // rows.
            if (value != glyph.Rows[static_cast<std::size_t>(row)]) {
                differ << QString::asprintf("%02x", code);
                break;
            }
        }
    }
    // The list must match exactly. A new difference fails the test, and so does a listed code that
    // no longer differs.
    QCOMPARE(differ.join(' '), QString("21 37 3e 44 4d 5b 67 73 74 77 aa b0 b4 c2 e2 e4 e6 e7 e9 ec f0 f1 "
                                       "f2 f3 f4 f5 f7 f9 fa fb fd"));
}

void TestCharacterRom::textToCodes_data() {
    QTest::addColumn<TCharacterRom>("rom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("error");
    const auto a00 = TCharacterRom::A00;
    const auto a02 = TCharacterRom::A02;
    QTest::newRow("ASCII") << a00 << "Vol 9"
                           << "56 6f 6c 20 39"
                           << "";
    // \0 to \7 and \xNN give codes directly. \x08 to \x0f are accepted alongside the custom
    // characters' first codes.
    QTest::newRow("custom characters and their second codes") << a00 << "\\0\\7\\x08\\x0f"
                                                              << "00 07 08 0f"
                                                              << "";
    QTest::newRow("any code") << a00 << "\\xa0\\xFF\\x10"
                              << "a0 ff 10"
                              << "";
    // One character can map to different codes per ROM: the degree sign is 0xDF on A00 but 0xB0 on
    // A02.
    QTest::newRow("degree in A00") << a00 << "21°C"
                                   << "32 31 df 43"
                                   << "";
    QTest::newRow("degree in A02") << a02 << "21°C"
                                   << "32 31 b0 43"
                                   << "";
    QTest::newRow("yen and arrows in A00") << a00 << "¥→←"
                                           << "5c 7e 7f"
                                           << "";
    QTest::newRow("arrows in A02") << a02 << "→←"
                                   << "1a 1b"
                                   << "";
    QTest::newRow("Greek in A00") << a00 << "αβμπΩΣ"
                                  << "e0 e2 e4 f7 f4 f6"
                                  << "";
    QTest::newRow("Greek in A02") << a02 << "απΩ"
                                  << "90 93 9a"
                                  << "";
    // Full-width and half-width katakana A both give 0xB1, and the long-vowel and voicing marks
    // map as well.
    QTest::newRow("katakana, full and half width") << a00 << "アｱー゛"
                                                   << "b1 b1 b0 de"
                                                   << "";
    QTest::newRow("Latin-1 in A02") << a02 << "äÖßñ÷"
                                    << "e4 d6 df f1 f7"
                                    << "";
    QTest::newRow("backslash and tilde in A02") << a02 << "\\\\~"
                                                << "5c 7e"
                                                << "";
    // The message gives the 1-based column, the nearest characters in the chosen ROM with their
    // codes, and the other ROM's code with its option. The "in neither ROM" row leaves that last
    // part out.
    QTest::newRow("backslash not in A00")
        << a00 << "ab\\\\"
        << ""
        << "column 3: '\\' (U+005C) is not in ROM A00; nearest: '[' (U+005B) \\x5b, ']' (U+005D) \\x5d; ROM "
           "A02 has it as \\x5c (--rom a02)";
    QTest::newRow("tilde not in A00") << a00 << "~"
                                      << ""
                                      << "column 1: '~' (U+007E) is not in ROM A00; nearest: '}' (U+007D) "
                                         "\\x7d, '¢' (U+00A2) \\xec; ROM A02 has it as \\x7e (--rom a02)";
    QTest::newRow("accented letter: the letter without its mark")
        << a00 << "café"
        << ""
        << "column 4: 'é' (U+00E9) is not in ROM A00; nearest: 'e' (U+0065) \\x65; ROM A02 has it as \\xe9 "
           "(--rom a02)";
    // Each ° takes two bytes but one column, so ア is reported at column 3.
    QTest::newRow("columns count characters, not bytes")
        << a02 << "°°ア"
        << ""
        << "column 3: 'ア' (U+30A2) is not in ROM A02; nearest: '♬' (U+266C) \\x96; ROM A00 has it as \\xb1 "
           "(--rom a00)";
    QTest::newRow("in neither ROM")
        << a00 << "😀"
        << ""
        << "column 1: '😀' (U+1F600) is not in ROM A00; nearest: '千' (U+5343) \\xfa";
    // A control character is named by its code point only, with no quoted form.
    QTest::newRow("control character") << a00 << "a\tb"
                                       << ""
                                       << "column 2: U+0009 is not in ROM A00; nearest: ' ' (U+0020) \\x20";
    // The text here is a placeholder. textToCodes swaps in the raw bytes and the expected message
    // for this row.
    QTest::newRow("not UTF-8") << a00 << QString::fromLatin1("a\xff") << ""
                               << "";
    QTest::newRow("lone backslash") << a00 << "ab\\"
                                    << ""
                                    << "column 3: a lone '\\' at the end (write \\\\ for a backslash)";
    QTest::newRow("short \\x") << a00 << "\\x4"
                               << ""
                               << "column 1: \\x takes two hex digits (\\x00 to \\xff)";
    QTest::newRow("unknown escape") << a00 << "a\\n"
                                    << ""
                                    << "column 2: unknown escape '\\n' (\\0 to \\7, \\xNN or \\\\)";
}

void TestCharacterRom::textToCodes() {
    QFETCH(TCharacterRom, rom);
    QFETCH(QString, text);
    QFETCH(QString, codes);
    QFETCH(QString, error);
    // QString cannot hold a byte that is not UTF-8: the row named so gets one here.
    std::string bytes = text.toStdString();
    if (QByteArray(QTest::currentDataTag()) == "not UTF-8") {
        bytes = "a\xff";
        error = "column 2: byte 0xFF is not UTF-8 (write \\xNN for a code)";
    }
    // got starts with values in it. Expecting "" on failure therefore checks that TextToCodes
    // leaves no codes behind, and that success rows hold only the new codes.
    std::vector<std::uint8_t> got = {1, 2, 3};
    std::string message;
    const bool ok = TextToCodes(bytes, rom, got, message);
    QCOMPARE(QString::fromStdString(message), error);
    // ok must be true exactly when no error is expected.
    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(CodesText(got), codes);
}

void TestCharacterRom::screenText_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<bool>("tall");
    QTest::addColumn<QString>("error");
    // "0123456789abcde°" is 17 bytes but 16 characters, so it exactly fills 16 columns.
    QTest::newRow("fits exactly") << QStringList{"0123456789abcde°", "\\0\\1"} << "16x2" << 2 << false << "";
    QTest::newRow("one character too many")
        << QStringList{"ok", "0123456789abcdef°"} << "16x2" << 0 << false
        << "line 2: column 17 does not fit: the line has 17 characters, the display 16 columns";
    QTest::newRow("more lines than the display")
        << QStringList{"a", "b", "c"} << "16x2" << 0 << false << "3 lines of text on a display of 2 lines";
    QTest::newRow("a missing character names its line") << QStringList{"ok", "ab~"} << "16x2" << 0 << false
                                                        << "line 2: column 3: '~' (U+007E) is not in ROM A00";
    // Going by the expected message, code 10 names custom character 3 (10 − 8 = 2, the third
    // slot). That slot is beyond the 2 glyphs loaded.
    QTest::newRow("a slot with no glyph") << QStringList{"\\0 \\x0a"} << "16x2" << 2 << false
                                          << "line 1: column 3: code 10 names custom character 3, but 2 "
                                             "glyphs are loaded";
    // In 5 x 10 mode code 2 names the second glyph. The next row's message gives the valid codes
    // as 0, 2, 4 and 6.
    QTest::newRow("5 x 10: the second of two") << QStringList{"\\0\\2"} << "16x1" << 2 << true << "";
    QTest::newRow("5 x 10: an odd code") << QStringList{"\\1"} << "16x1" << 2 << true
                                         << "line 1: column 1: code 1 shows the lower half of a 5 x 10 "
                                            "character: their codes are 0, 2, 4 and 6";
}

void TestCharacterRom::screenText() {
    QFETCH(QStringList, lines);
    QFETCH(QString, size);
    QFETCH(int, glyphs);
    QFETCH(bool, tall);
    QFETCH(QString, error);
    std::vector<std::string> text;
    for (const auto& line : lines)
        text.push_back(line.toStdString());
    const int columns = size.section('x', 0, 0).toInt();
    const int displayLines = size.section('x', 1, 1).toInt();
    // ScreenText's error is checked first, and CheckCustomCodes runs only when ScreenText
    // succeeded. The reported error is whichever step fails first.
    auto screen = ScreenText(text, TCharacterRom::A00, columns, displayLines);
    std::string message = screen.Error;
    if (message.empty())
        message = CheckCustomCodes(screen, static_cast<std::size_t>(glyphs), tall);
    // A missing character's message goes on with what comes nearest (textToCodes checks that part).
    QVERIFY2(QString::fromStdString(message).startsWith(error) && (error.isEmpty() == message.empty()),
             message.c_str());
    // The line count is compared only for rows expected to succeed.
    if (error.isEmpty())
        QCOMPARE(screen.Lines.size(), text.size());
}

QTEST_APPLESS_MAIN(TestCharacterRom)
#include "tst_characterrom.moc"
