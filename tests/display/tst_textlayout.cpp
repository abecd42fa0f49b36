// Text in the user's language: letters composed from base and mark against the data sheet's own, the
// supplement's files, and texts laid out into codes, slots and patterns.
#include "display/CharacterRom.h"
#include "display/Supplement.h"
#include "display/TextLayout.h"
#include "glyphs/GlyphFile.h"

#include <QtTest/QtTest>

#include <set>

Q_DECLARE_METATYPE(TCharacterRom)

namespace {

// "row 2 column 3 lit, row 5 column 1 unlit" for the dots where a differs from b.
QString DotsDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    QStringList dots;
    for (std::size_t r = 0; r < a.size(); ++r) {
        for (int c = 0; c < kGlyphCols; ++c) {
            const int bit = 1 << (kGlyphCols - 1 - c);
            if ((a[r] & bit) != (b[r] & bit))
                dots
                    << QString("row %1 column %2 %3").arg(r + 1).arg(c + 1).arg(a[r] & bit ? "lit" : "unlit");
        }
    }
    return dots.join(", ");
}

QString RowsText(const std::vector<std::uint8_t>& rows) {
    QStringList values;
    for (const auto row : rows)
        values << QString::number(row);
    return values.join(',');
}

// A glyph set from a glyph file's text.
TGlyphSet Set(const QString& text) {
    const auto read = ReadGlyphFile(text.toStdString(), "mine.glyphs");
    return read.Set;
}

} // namespace

class TestTextLayout : public QObject {
    Q_OBJECT
private slots:
    void supplementFilesRead();
    void everyRomPatternIsFound();
    void everyLetterHasAPattern();
    void composedAsTheDataSheetDraws();
    void layout_data();
    void layout();
    void errors_data();
    void errors();
    void userGlyphsSayWhatTheyDraw();
};

// Every glyph of the supplement reads cleanly and says which character it draws; no character is drawn by
// two files.
void TestTextLayout::supplementFilesRead() {
    std::set<char32_t> seen;
    for (const auto part : kSupplementParts) {
        const auto read = ReadGlyphFile(SupplementFileText(part), std::string(part));
        QVERIFY2(read.Diagnostics.empty(),
                 qPrintable(QString::fromStdString(
                     read.Diagnostics.empty() ? "" : FormatDiagnostic(read.Diagnostics[0]))));
        QVERIFY(!read.Set.Glyphs.empty());
        for (const auto& glyph : read.Set.Glyphs) {
            QVERIFY2(glyph.Draws != 0, glyph.Name.c_str());
            if (part != "marks")
                QVERIFY2(seen.insert(glyph.Draws).second, glyph.Name.c_str());
        }
    }
}

// A pattern equal to one of the ROM's is shown by its code: every pattern each ROM fills, at both heights,
// is found again (by a code that shows the same dots, since some patterns repeat).
void TestTextLayout::everyRomPatternIsFound() {
    for (const auto rom : {TCharacterRom::A00, TCharacterRom::A02}) {
        for (const int height : {kShortGlyphRows, kTallGlyphRows}) {
            for (int code = 0x10; code <= 0xFF; ++code) {
                const auto c = static_cast<std::uint8_t>(code);
                if (!RomHasCode(rom, c))
                    continue;
                const auto rows = RomGlyph(rom, c, height).Rows;
                const int found = RomCodeOfPattern(rows, rom, height);
                QVERIFY2(
                    found >= 0 && RomGlyph(rom, static_cast<std::uint8_t>(found), height).Rows == rows,
                    qPrintable(QString::asprintf("%s 0x%02x, height %d",
                                                 rom == TCharacterRom::A00 ? "A00" : "A02", code, height)));
            }
        }
    }
}

// Every letter of Latin-1 and Latin Extended-A (and Romanian's comma letters), modern Greek and the Cyrillic
// of Russian, Ukrainian, Belarusian, Bulgarian, Serbian and Macedonian, and the signs printed beside numbers,
// has a pattern on either ROM: the ROM's own, or the supplement's, 8 rows.
void TestTextLayout::everyLetterHasAPattern() {
    std::u32string characters;
    const auto range = [&](char32_t first, char32_t last) {
        for (char32_t c = first; c <= last; ++c)
            characters += c;
    };
    range(U'\u00C0', U'\u017F');
    range(U'\u0218', U'\u021B'); // Romanian's Ș ș Ț ț, with the comma below
    characters += U"ẞ";
    range(U'\u0386', U'\u0386');
    range(U'\u0388', U'\u038A');
    range(U'\u038C', U'\u038C');
    range(U'\u038E', U'\u03A1');
    range(U'\u03A3', U'\u03CE');
    range(U'\u0400', U'\u045F');
    range(U'\u0490', U'\u0491');
    characters += U"°±µ²³€£¥¢§©®™½¼¾×÷•…‰←↑→↓↔♥♪✓✗⏎«»„“”‘’¡¿≤≥≠≈℃";
    QStringList missing;
    for (const char32_t c : characters) {
        for (const auto rom : {TCharacterRom::A00, TCharacterRom::A02}) {
            if (RomCodeOf(c, rom) >= 0)
                continue;
            const auto pattern = SupplementPattern(c, rom);
            if (!pattern || pattern->Rows.size() != std::size_t(kShortGlyphRows))
                missing << QString::fromUcs4(&c, 1) + (rom == TCharacterRom::A00 ? " (A00)" : " (A02)");
        }
    }
    QCOMPARE(missing.join(", "), QString());
}

// ROM A02's own letters with marks, composed from its base letters and the supplement's marks by Unicode's
// decomposition, against the data sheet's patterns. Five differ, as the data sheet draws them unlike its
// other letters: Ç's cedilla sits a column right of ç's; Ý's Y is redrawn (one fork row, four of stem) where
// Á's A and Ó's O only lose a row; ô and õ lower their mark a row and draw o four rows tall, unlike â ê û;
// ý's acute is a row lower than é's and á's.
void TestTextLayout::composedAsTheDataSheetDraws() {
    const std::u32string letters = U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
    const std::u32string drawnOtherwise = U"ÇÝôõý";
    QStringList differing;
    for (const char32_t c : letters) {
        const auto composed = SupplementPattern(c, TCharacterRom::A02);
        QVERIFY(composed.has_value());
        const auto sheet = RomGlyph(TCharacterRom::A02, static_cast<std::uint8_t>(c), kShortGlyphRows);
        if (composed->Rows == sheet.Rows)
            continue;
        const QString name = QString::fromUcs4(&c, 1);
        qInfo().noquote() << name
                          << "differs from the data sheet:" << DotsDiffering(composed->Rows, sheet.Rows);
        differing << name;
    }
    QCOMPARE(differing.join(""), QString::fromUcs4(drawnOtherwise.data(), drawnOtherwise.size()));
}

namespace {

const char* const kHeart = "glyph heart\n.....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n.....\n";
const char* const kMyZDot = "glyph mine ż\n#...#\n.....\n#####\n...#.\n..#..\n.#...\n#####\n.....\n";
const char* const kTallBar =
    "glyph bar\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n";

QString CodesText(const std::vector<std::vector<std::uint8_t>>& lines) {
    QStringList texts;
    for (const auto& line : lines) {
        QStringList codes;
        for (const auto code : line)
            codes << QString::asprintf("%02x", code);
        texts << codes.join(' ');
    }
    return texts.join(" | ");
}

} // namespace

void TestTextLayout::layout_data() {
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TCharacterRom>("rom");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("letters");  // the characters that took slots, in slot order
    QTest::addColumn<QString>("patterns"); // the rows of those slots, glyph after glyph
    QTest::addColumn<int>("replaced");
    const auto a00 = TCharacterRom::A00;
    const auto a02 = TCharacterRom::A02;
    const QString zDot = "4,0,31,2,4,8,31,0"; // A00's z, the dot above a blank row
    QTest::newRow("a letter twice takes one slot, after the user's glyph")
        << kHeart << QStringList{"żaż", "ż"} << a00 << "16x2" << false << "01 61 01 | 01"
        << "ż" << zDot << 0;
    QTest::newRow("é needs no slot where the ROM has it")
        << kHeart << QStringList{"café"} << a02 << "16x2" << false << "63 61 66 e9"
        << ""
        << "" << 0;
    QTest::newRow("é takes a slot where the ROM lacks it")
        << kHeart << QStringList{"é"} << a00 << "16x2" << false << "01"
        << "é"
        << "2,4,14,17,31,16,14,0" << 0;
    QTest::newRow("Cyrillic and Greek letters shaped as Latin ones are the ROM's")
        << kHeart << QStringList{"АрСео ΑΟΤ"} << a00 << "16x2" << false << "41 70 43 65 6f 20 41 4f 54"
        << ""
        << "" << 0;
    QTest::newRow("the same on A02, whose A is drawn otherwise")
        << kHeart << QStringList{"Ар"} << a02 << "16x2" << false << "41 70"
        << ""
        << "" << 0;
    QTest::newRow("the user's own ż wins")
        << kMyZDot << QStringList{"żółw"} << a00 << "16x2" << false << "00 01 02 77"
        << "ół"
        << "2,4,14,17,17,17,14,0 12,4,6,12,4,4,14,0" << 0;
    QTest::newRow("two characters drawn alike share a slot")
        << kHeart << QStringList{"ÐĐ"} << a00 << "16x2" << false << "01 01"
        << "Ð"
        << "14,9,9,29,9,9,14,0" << 0;
    QTest::newRow("escapes keep the user's slots")
        << kHeart << QStringList{"\\0ł\\0"} << a00 << "16x2" << false << "00 01 00"
        << "ł"
        << "12,4,6,12,4,4,14,0" << 0;
    QTest::newRow("exactly 8 letters in 8 slots")
        << "" << QStringList{"ąćęłńóśź"} << a00 << "16x2" << false << "00 01 02 03 04 05 06 07"
        << "ąćęłńóśź"
        << "" << 0;
    QTest::newRow("9 letters: the last of the least frequent falls back")
        << "" << QStringList{"ąćęłńóśźż", "ą"} << a00 << "16x2" << true << "00 01 02 03 04 05 06 07 7a | 00"
        << "ąćęłńóśź"
        << "" << 1;
    QTest::newRow("5 x 10: 4 slots, codes 0 2 4 6")
        << kTallBar << QStringList{"żół"} << a00 << "16x1" << false << "02 04 06"
        << "żół"
        << "" << 0;
    QTest::newRow("5 x 10 with one letter too many")
        << kTallBar << QStringList{"żółć"} << a00 << "16x1" << true << "02 04 06 63"
        << "żół"
        << "" << 1;
    QTest::newRow("a sign beside a number")
        << kHeart << QStringList{"21°C ±1"} << a00 << "16x2" << false << "32 31 df 43 20 01 31"
        << "±"
        << "4,4,31,4,4,0,31,0" << 0;
}

void TestTextLayout::layout() {
    QFETCH(QString, glyphs);
    QFETCH(QStringList, lines);
    QFETCH(TCharacterRom, rom);
    QFETCH(QString, size);
    QFETCH(bool, fallback);
    QFETCH(QString, codes);
    QFETCH(QString, letters);
    QFETCH(QString, patterns);
    QFETCH(int, replaced);
    const TGlyphSet set = Set(glyphs);
    TTextLayoutOptions options;
    options.Rom = rom;
    options.Columns = size.section('x', 0, 0).toInt();
    options.Lines = size.section('x', 1, 1).toInt();
    options.Fallback = fallback;
    std::vector<std::string> text;
    for (const auto& line : lines)
        text.push_back(line.toStdString());
    const auto layout = LayOutText(text, set, options);
    QCOMPARE(QString::fromStdString(layout.Error), QString());
    QCOMPARE(CodesText(layout.Lines), codes);
    QCOMPARE(layout.Set.Height, set.Height);
    QVERIFY(layout.Set.Glyphs.size() >= set.Glyphs.size());
    QString drawn;
    QStringList rows;
    for (std::size_t i = 0; i < layout.Set.Glyphs.size(); ++i) {
        const auto& glyph = layout.Set.Glyphs[i];
        if (i < set.Glyphs.size()) {
            QVERIFY(SameGlyph(glyph, set.Glyphs[i])); // the user's glyphs stay as and where they were
            continue;
        }
        QCOMPARE(static_cast<int>(glyph.Rows.size()), set.Height);
        drawn += QString::fromUcs4(&glyph.Draws, 1);
        rows << RowsText(glyph.Rows);
    }
    QCOMPARE(drawn, letters);
    if (!patterns.isEmpty())
        QCOMPARE(rows.join(' '), patterns);
    QCOMPARE(static_cast<int>(layout.Replaced.size()), replaced);
    // The same text gives the same slots.
    const auto again = LayOutText(text, set, options);
    QCOMPARE(CodesText(again.Lines), codes);
}

void TestTextLayout::errors_data() {
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("message");
    QTest::newRow("broken UTF-8") << kHeart << QStringList{"ok", "a\uFFFF"} << "16x2"
                                  << "line 2: column 2: byte 0xFF is not UTF-8";
    QTest::newRow("unknown escape") << kHeart << QStringList{"ż\\q"} << "16x2"
                                    << "line 1: column 2: unknown escape '\\q'";
    QTest::newRow("longer than the display") << kHeart << QStringList{"Zażółć gęślą jaźń"} << "16x2"
                                             << "line 1: column 17 does not fit: the line has 17 characters";
    QTest::newRow("more lines than the display") << kHeart << QStringList{"a", "b", "c"} << "16x2"
                                                 << "3 lines of text on a display of 2 lines";
    QTest::newRow("an emoji")
        << kHeart << QStringList{"ok 😀"} << "16x2"
        << "line 1: column 4: '😀' (U+1F600) is not in ROM A00, in no glyph of yours and "
           "not among the built-in letters: draw it in a glyph file as 'glyph NAME 😀'";
    QTest::newRow("an ideograph A00 lacks") << kHeart << QStringList{"中"} << "16x2"
                                            << "'中' (U+4E2D) is not in ROM A00, in no glyph of yours";
    QTest::newRow("9 letters in 8 slots")
        << "" << QStringList{"ąćęłńóśźż"} << "16x2"
        << "9 characters the ROM lacks need a slot each, 8 of 8 slots are free: ą ć ę ł ń ó ś ź ż; each "
           "could be "
           "shown as a ROM character: ą as a, ć as c, ę as e, ł as l (2 dots differ), ń as n, ó as o, ś as "
           "s, ź "
           "as z, ż as z; --fallback does so for the least frequent until the rest fit";
    QTest::newRow("a letter with no base in the ROM falls back to the nearest pattern")
        << QString(kHeart).repeated(1) + QString(kHeart).replace("heart", "h2") +
               QString(kHeart).replace("heart", "h3") + QString(kHeart).replace("heart", "h4") +
               QString(kHeart).replace("heart", "h5") + QString(kHeart).replace("heart", "h6") +
               QString(kHeart).replace("heart", "h7")
        << QStringList{"ЖЯ"} << "16x2"
        << "2 characters the ROM lacks need a slot each, 1 of 8 slots are free (your glyphs hold 7): Ж Я; "
           "each "
           "could be shown as a ROM character: Ж as";
    QTest::newRow("5 x 10: four letters in three free slots")
        << kTallBar << QStringList{"żółć"} << "16x1"
        << "4 characters the ROM lacks need a slot each, 3 of 4";
    QTest::newRow("a custom character's code with no glyph")
        << kHeart << QStringList{"ż\\1"} << "16x2"
        << "code 1 names custom character 2, but 1 glyph is";
    QTest::newRow("two glyphs draw one character")
        << QString(kMyZDot) + QString(kHeart).replace("heart", "z_u017c") << QStringList{"ż"} << "16x2"
        << "'ż' (U+017C) is drawn by two glyphs, 'mine' and 'z_u017c'";
}

void TestTextLayout::errors() {
    QFETCH(QString, glyphs);
    QFETCH(QStringList, lines);
    QFETCH(QString, size);
    QFETCH(QString, message);
    TTextLayoutOptions options;
    options.Columns = size.section('x', 0, 0).toInt();
    options.Lines = size.section('x', 1, 1).toInt();
    std::vector<std::string> text;
    for (const auto& line : lines) {
        // U+FFFF stands for a byte that is not UTF-8.
        text.push_back(QString(line).replace(QChar(0xFFFF), "\x01").toStdString());
        std::replace(text.back().begin(), text.back().end(), '\x01', '\xff');
    }
    const auto layout = LayOutText(text, Set(glyphs), options);
    const QString error = QString::fromStdString(layout.Error);
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(layout.Lines.empty());
}

// A glyph says what it draws in its file, or a sketch's array by its name.
void TestTextLayout::userGlyphsSayWhatTheyDraw() {
    TGlyph glyph;
    const auto drawn = [&](const std::string& name, char32_t draws = 0) {
        glyph.Name = name;
        glyph.Draws = draws;
        return GlyphCharacter(glyph);
    };
    QCOMPARE(drawn("u017c"), U'ż');
    QCOMPARE(drawn("z_dot_U017C"), U'ż');
    QCOMPARE(drawn("smile_u1F600"), U'\U0001F600');
    QCOMPARE(drawn("mine", U'ż'), U'ż');
    QCOMPARE(drawn("menu"), char32_t(0));
    QCOMPARE(drawn("bu017c"), char32_t(0));
    QCOMPARE(drawn("u017"), char32_t(0));
    QCOMPARE(drawn("u0zzz"), char32_t(0));
    QCOMPARE(drawn("u0000"), char32_t(0));
}

QTEST_APPLESS_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
