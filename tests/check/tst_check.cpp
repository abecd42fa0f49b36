// The sketch checker: the corpus of sketches with their exact findings, the rules' finer cases on small
// fixtures, and input that is not C++ at all. tst_checkcommand checks the generated sketches.
#include "arduino/Program.h"
#include "check/Check.h"
#include "glyphs/SourceReader.h"
#include "index/IndexedGlyphs.h"

#include <QtTest/QtTest>

namespace {

const QString kSketches = QStringLiteral(GLYPHKILN_CHECK_SKETCHES);

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty one look alike. A sketch with no .expected file is therefore expected to give no findings.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Checks one in-memory file. The string_view borrows source's buffer without copying, so source
// must outlive the call. The name is t.ino unless a caller passes another.
std::vector<TFinding> Check(const QByteArray& source, const std::string& name = "t.ino",
                            const TCheckOptions& options = {}) {
    return CheckSource(std::string_view(source.constData(), static_cast<std::size_t>(source.size())), name,
                       options);
}

// Writes one FormatFinding line per finding, each ending in a newline. No findings gives an empty
// string, which equals an empty or absent .expected file.
QString Formatted(const std::vector<TFinding>& findings) {
    QString text;
    for (const auto& finding : findings)
        text += QString::fromStdString(FormatFinding(finding)) + '\n';
    return text;
}

// "LINE:COLUMN rule" per finding, " (note)" added to notes.
QStringList Brief(const std::vector<TFinding>& findings) {
    QStringList list;
    for (const auto& f : findings) {
        list << QStringLiteral("%1:%2 %3%4")
                    .arg(f.Where.Line)
                    .arg(f.Where.Column)
                    .arg(QString::fromUtf8(CheckRuleName(f.Rule).data(),
                                           static_cast<qsizetype>(CheckRuleName(f.Rule).size())))
                    .arg(f.Severity == TFinding::TSeverity::Note ? QStringLiteral(" (note)") : QString());
    }
    return list;
}

// Lists only plain files in the corpus folder itself, .ino and .cpp, sorted by name so rows come
// in a stable order. Subfolders such as folders/ are left to programs_data.
QStringList CorpusFiles() {
    return QDir(kSketches).entryList({QStringLiteral("*.ino"), QStringLiteral("*.cpp")}, QDir::Files,
                                     QDir::Name);
}

} // namespace

// Qt runs each slot once for every row that its xxx_data slot of the same name adds; each column
// is read back with QFETCH.
class TestCheck : public QObject {
    Q_OBJECT
private slots:
    void corpus_data();
    void corpus();
    void programs_data();
    void programs();
    void eachRuleSwitchesOffAlone();
    void rules_data();
    void rules();
    void indexedGlyphs_data();
    void indexedGlyphs();
    void ruleExamples_data();
    void ruleExamples();
    void ruleNamesRoundTrip();
    void readmeRuleTableIsTheRegistry();
    void jsonEscapesText();
    void anyInputEndsWithoutFailure_data();
    void anyInputEndsWithoutFailure();
};

// Each sketch of the corpus gives exactly the findings of the .expected file beside it; the fixed
// counterparts have none.
void TestCheck::corpus_data() {
    QTest::addColumn<QString>("sketch");
    const QStringList files = CorpusFiles();
    // A wrong corpus path would add no rows and pass without testing anything; this fails instead
    // and prints the path.
    QVERIFY2(!files.isEmpty(), qPrintable(kSketches));
    for (const auto& file : files)
        QTest::newRow(file.toUtf8().constData()) << file;
}

void TestCheck::corpus() {
    QFETCH(QString, sketch);
    const QByteArray source = ReadAll(kSketches + '/' + sketch);
    // A sketch that reads as empty fails here, instead of being compared with an expectation of no
    // findings.
    QVERIFY(!source.isEmpty());
    const QString expected = QString::fromUtf8(
        ReadAll(kSketches + '/' + QFileInfo(sketch).completeBaseName() + QStringLiteral(".expected")));
    // The sketch's real file name is passed, so the file part of each formatted finding matches
    // what its .expected file holds.
    QCOMPARE(Formatted(Check(source, sketch.toStdString())), expected);
}

// The files of one program are read together: the display started in one tab and loaded by a helper of
// another, arrays declared in a header, a display defined in one file and used in others through extern
// and a parameter. Each folder of folders/ is a program, its main file (named after the folder) first.
void TestCheck::programs_data() {
    QTest::addColumn<QString>("folder");
    const QStringList folders =
        QDir(kSketches + QStringLiteral("/folders")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Without this check, an empty folders/ directory would leave programs with no rows.
    QVERIFY(!folders.isEmpty());
    for (const auto& folder : folders)
        QTest::newRow(folder.toUtf8().constData()) << folder;
}

void TestCheck::programs() {
    QFETCH(QString, folder);
    // The files as the build takes them (a sketch folder, a PlatformIO project), named from the sketches.
    const QString base = kSketches + QStringLiteral("/");
    std::string error;
    // When the result is empty, the error text that ProgramFolderFiles fills in becomes the
    // failure message.
    const auto paths = ProgramFolderFiles((base + QStringLiteral("folders/") + folder).toStdString(), &error);
    QVERIFY2(!paths.empty(), error.c_str());
    std::vector<QByteArray> texts;
    std::vector<std::string> names;
    for (const auto& path : paths) {
        texts.push_back(ReadAll(QString::fromStdString(path)));
        // Each name is the path with the corpus folder and its slash cut off, for example
        // folders/thermostat/src/main.cpp, so the names in findings do not depend on where the
        // corpus lives.
        names.push_back(path.substr(static_cast<std::size_t>(base.toStdString().size())));
        QVERIFY(!texts.back().isEmpty());
    }
    std::vector<TSketchSource> files;
    // The views into texts are made in this second pass, once texts has stopped growing. texts
    // stays alive through the CheckSketch call that reads them.
    for (std::size_t i = 0; i < names.size(); ++i)
        files.push_back(
            {names[i], std::string_view(texts[i].constData(), static_cast<std::size_t>(texts[i].size()))});
    // A program's expectations sit beside its folder, as folders/<name>.expected, not inside it.
    QCOMPARE(Formatted(CheckSketch(files)), QString::fromUtf8(ReadAll(base + QStringLiteral("folders/") +
                                                                      folder + QStringLiteral(".expected"))));
}

// Switching one rule off removes that rule's findings and no other.
void TestCheck::eachRuleSwitchesOffAlone() {
    // For every corpus file and every rule, the file is checked once more with that rule disabled,
    // which makes files times rules runs in all.
    for (const auto& file : CorpusFiles()) {
        const QByteArray source = ReadAll(kSketches + '/' + file);
        // The full run and the runs below use the same default name and differ only in options, so
        // any change in Brief's lines comes from the disabled rule.
        const auto all = Check(source);
        for (const auto rule : CheckRules()) {
            TCheckOptions options;
            options.Disable(rule);
            QStringList expected;
            for (const auto& finding : all) {
                if (finding.Rule != rule)
                    expected << Brief({finding});
            }
            // Brief keeps position, rule and note mark but not the message, so message wording
            // does not take part in the comparison.
            QCOMPARE(Brief(Check(source, "t.ino", options)), expected);
        }
    }
}

void TestCheck::rules_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("findings");

    const QByteArray lc = "#include <LiquidCrystal.h>\nLiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n";
    // Started where no rule looks: the display is started, and the rows need no setup() of their own.
    const QByteArray lcs = lc + "void start() { lcd.begin(16, 2); }\n";
    const QByteArray hd = "#include <hd44780.h>\nhd44780_I2Cexp lcd;\n";
    const QByteArray i2c = "#include <LiquidCrystal_I2C.h>\nLiquidCrystal_I2C lcd(0x27, 16, 2);\n";
    const QByteArray pcf = "#include <LiquidCrystal_PCF8574.h>\nLiquidCrystal_PCF8574 lcd(0x27);\n";
    // Only 2.x has a constructor without arguments.
    const QByteArray pcf2 = "#include <LiquidCrystal_PCF8574.h>\nLiquidCrystal_PCF8574 lcd;\n";

    // write(0): only an integer literal zero, and only where the library makes it ambiguous.
    QTest::newRow("write zero forms")
        << lc + "void f() { lcd.write(0); lcd.write(0b0); lcd.write(00);\n"
                "lcd.write(B0); lcd.write('\\0'); lcd.write(byte(0)); lcd.write(0.0); }\n"
        << QStringList{"3:12 write-zero", "3:26 write-zero", "3:42 write-zero", "4:1 write-zero"};
    QTest::newRow("write zero compiles on hd44780") << hd + "void f() { lcd.write(0); }\n" << QStringList{};
    QTest::newRow("write zero compiles on LiquidCrystal_I2C")
        << i2c + "void f() { lcd.init(); lcd.write(0); }\n"
        << QStringList{};
    QTest::newRow("write zero compiles on LiquidCrystal_PCF8574 2.x")
        << pcf2 + "void f() { lcd.begin(16, 2); lcd.write(0); }\n"
        << QStringList{};
    // pcf's address-only constructor does not tell the version, so the write gets an
    // unknown-library note at 3:30, where lcd starts after "void f() { lcd.begin(16, 2); ".
    QTest::newRow("write zero on LiquidCrystal_PCF8574 of either version")
        << pcf + "void f() { lcd.begin(16, 2); lcd.write(0); }\n"
        << QStringList{"3:30 unknown-library (note)"};
    // The extra lcd.init() call is all that separates this row from the one above; with it, the
    // write is held to be 1.x's and reported as write-zero.
    QTest::newRow("write zero on LiquidCrystal_PCF8574 1.x")
        << pcf + "void f() { lcd.begin(16, 2); lcd.init(); lcd.write(0); }\n"
        << QStringList{"3:42 write-zero"};
    // Only display objects count: Serial.write(0) gives no finding here.
    QTest::newRow("write zero on Serial") << lc + "void f() { Serial.write(0); }\n" << QStringList{};

    // A zero byte ends a printed string; other escapes that look like it do not. \x takes every hex digit.
    QTest::newRow("zero escapes")
        << lc + "void f() {\nlcd.print(\"a\\000\");\nlcd.print(\"\\u0000\");\nlcd.print(\"b\" \"\\0001\");\n"
                "lcd.println(\"\\x0\");\n}\n"
        << QStringList{"4:13 nul-in-string", "5:12 nul-in-string", "6:16 nul-in-string",
                       "7:14 nul-in-string"};
    // None of these is a zero byte: \x0A and \01 are other values, \\0 is an escaped backslash
    // followed by a digit, and the raw string holds no escape. The two-byte write is given its
    // length, and a bare \x has no digits.
    QTest::newRow("not zero bytes")
        << lc + "void f() { lcd.print(\"\\x0A\\01\\\\0\"); lcd.print(R\"(\\0)\"); lcd.write(\"\\0\\1\", 2);\n"
                "lcd.print(\"\\x\"); lcd.print(u8\"\\1\"); }\n"
        << QStringList{};
    // The backslash-newline splice carries the string onto the next line, and the finding is
    // placed on that physical line: 4:3 is the \0 after "cd".
    QTest::newRow("zero byte after a spliced line") << lc + "void f() { lcd.print(\"ab\\\ncd\\0\"); }\n"
                                                    << QStringList{"4:3 nul-in-string"};
    // \x00C is a single escape, because C is a hex digit; 3:23 is its backslash, just after
    // lcd.print(". "\x01" "Fan" is split and \x0C has only two digits, so neither is reported,
    // while F("ab\x01Fa") is.
    QTest::newRow("hex escapes that swallow")
        << lc + "void f() { lcd.print(\"\\x00C\"); lcd.print(\"\\x01\" \"Fan\"); lcd.print(\"\\x0C\"); "
                "lcd.print(F(\"ab\\x01Fa\")); }\n"
        << QStringList{"3:23 hex-escape", "3:91 hex-escape"};
    // The escape takes every digit: a mistake when the value does not fit a char, or when the digits are
    // not a byte zero-padded to an even width (the odd third digit was meant as text).
    QTest::newRow("hex escapes: padding and range")
        << lc + "void f() "
                "{\nlcd.print(\"\\x0001THR\");\nlcd.print(\"\\x0001CFG\");\nlcd.print(\"\\x01Fan\");\n"
                "lcd.print(\"\\x000C\");\nlcd.print(\"\\x0A5\");\nlcd.print(\"\\x00000000000000000041\");\n"
                "lcd.print(\"\\x10000000000000000041\");\n}\n"
        << QStringList{"5:12 hex-escape", "6:12 hex-escape", "8:12 hex-escape", "10:12 hex-escape"};
    // Strings that reach a display: one declared in another file, through the sketch's own functions.
    QTest::newRow("strings on a display declared elsewhere")
        << QByteArray(
               "File log;\nvoid f() { lcd.print(\"\\009\"); Serial.print(\"a\\0b\"); log.print(\"\\0\"); }\n")
        << QStringList{"2:23 nul-in-string"};
    // A string counts only where it reaches the print: the ternary's \x01Fan and the String built
    // from \009 are reported. The one passed to strcmp and the one used as an index are not.
    QTest::newRow("strings inside a printed expression")
        << lc + "void f() { lcd.print(on ? \"\\x01Fan\" : \"off\");\nlcd.print(String(\"\\009\") + n);\n"
                "lcd.print(strcmp(s, \"\\x00C\") == 0); lcd.print(names[\"\\x00C\"[0]]); }\n"
        << QStringList{"3:28 hex-escape", "4:19 nul-in-string"};
    // The sketch's own functions are followed. A string returned through String(s) and one passed
    // to show(), which prints its parameter, are reported. note() only sends to Serial and gives
    // nothing.
    QTest::newRow("strings through the sketch's own functions")
        << lc +
               "String fix(const char* s) { return String(s); }\nvoid show(int n, const char* text = \"\") { "
               "lcd.print(text); }\nvoid note(const char* s) { Serial.print(s); }\n"
               "void f() { lcd.print(fix(\"\\x0001CFG\")); show(1, \"\\x01Fan\"); note(\"\\x00C\"); }\n"
        << QStringList{"6:27 hex-escape", "6:50 hex-escape"};

    // Slots are kept to their low 3 bits: 8 is slot 0. A clash is a replaced character's code written
    // afterwards, or the same slot number loaded again before its first character was shown.
    QTest::newRow("slot 8 alone") << lcs + "void f() { lcd.createChar(8, a); lcd.home(); lcd.write(8); }\n"
                                  << QStringList{};
    // 9 is slot 1 again, and it replaces the character loaded there before that character is ever
    // shown. The finding is at 5:16, the slot argument of the second createChar.
    QTest::newRow("slot 9 over slot 1")
        << lcs + "void f() { lcd.createChar(1, a);\nlcd.createChar(9, b); lcd.home(); lcd.write(1); }\n"
        << QStringList{"5:16 slot-clash"};
    // Reloading is no clash here, because the first character was already written with
    // write(byte(0)) after home().
    QTest::newRow("one slot reloaded on purpose")
        << lcs + "void f() { lcd.createChar(0, a); lcd.home(); lcd.write(byte(0));\n"
                 "lcd.createChar(0, b); lcd.home(); lcd.write(byte(0)); }\n"
        << QStringList{};
    QTest::newRow("shown before the slot is reused")
        << lcs + "void f() { lcd.createChar(1, a); lcd.home(); lcd.write(1);\nlcd.createChar(9, b); }\n"
        << QStringList{};
    // Both hex literals have 7 in their low three bits, so each replaces slot 7 before it is
    // written, and each gives its own finding at its slot argument.
    QTest::newRow("slot literals past 64 bits")
        << lcs + "void f() { lcd.createChar(7, a);\nlcd.createChar(0xFFFFFFFFFFFFFFFF, b);\n"
                 "lcd.createChar(0x7fffffffffffffff, c); lcd.home(); lcd.write(7); }\n"
        << QStringList{"5:16 slot-clash", "6:16 slot-clash"};
    QTest::newRow("slot constants") << lcs +
                                           "#define SLOT 9\nconst int kFirst = 1;\nvoid f() { "
                                           "lcd.createChar(kFirst, x);\nlcd.createChar(SLOT, y); lcd.home(); "
                                           "lcd.write(kFirst); }\n"
                                    << QStringList{"7:16 slot-clash"};
    // i <= 8 makes nine passes; the ninth, slot 8, replaces slot 0. It is reported once, at 4:42,
    // where the createChar call begins.
    QTest::newRow("loop up to 8 inclusive")
        << lcs + "void f() { for (byte i = 0; i <= 8; ++i) lcd.createChar(i, g[i]); lcd.home(); "
                 "lcd.write(byte(0)); }\n"
        << QStringList{"4:42 slot-clash"};
    // Loads nine characters in setup(). The last, i = 8, lands in slot 0, so afterwards code 0 and
    // code 8 both show it.
    const QByteArray nine =
        lc + "void setup() { lcd.begin(16, 2); for (int i = 0; i < 9; i++) lcd.createChar(i, g[i]); }\n";
    QTest::newRow("nine loaded, the ninth shown as code 8")
        << nine + "void loop() { lcd.setCursor(0, 0); lcd.write(8); lcd.write(1); lcd.print(\"\\x07\"); }\n"
        << QStringList{};
    QTest::newRow("nine loaded, the first one's code written in loop()")
        << nine + "void loop() { lcd.setCursor(0, 0); lcd.write(8); lcd.print(\"a\\x08\"); "
                  "lcd.write(byte(0)); }\n"
        << QStringList{"3:62 slot-clash"};
    // clear() shows no character, so the first slot 6 character is replaced without ever being
    // seen.
    QTest::newRow("one slot number loaded again, unseen")
        << lcs + "void f() { lcd.createChar(6, one); lcd.clear();\nlcd.createChar(6, blank); lcd.home(); "
                 "lcd.write(6); }\n"
        << QStringList{"5:16 slot-clash"};
    // A global object's constructor runs before setup(), so its slot 6 load comes first and
    // setup()'s reload clashes. That load also comes before begin(), which on lc's LiquidCrystal
    // gives only a note.
    QTest::newRow("one slot number loaded by a global object, then in setup()")
        << lc + "struct Digits { Digits() { lcd.createChar(6, flippedOne); } };\nDigits digits;\n"
                "void setup() { lcd.begin(16, 2);\nlcd.createChar(6, blank); lcd.home(); lcd.write(6); }\n"
        << QStringList{"3:28 unknown-library (note)", "6:16 slot-clash"};
    QTest::newRow("one slot number loaded in setup(), then in loop()")
        << lc + "void setup() { lcd.begin(16, 2); lcd.createChar(0, full); }\n"
                "void loop() { lcd.createChar(0, level); lcd.home(); lcd.write(byte(0)); }\n"
        << QStringList{};
    // Only loads that surely follow one another clash. After print(text) the first character may
    // already be on screen, and a load under an if or inside a loop of n passes may never run.
    QTest::newRow("one slot number loaded again, maybe shown or maybe not loaded")
        << lcs + "void f() { lcd.createChar(6, a); lcd.home(); lcd.print(text); lcd.createChar(6, b); }\n"
                 "void g() { lcd.createChar(5, a); if (ready) { lcd.createChar(5, b); } }\n"
                 "void h() { lcd.createChar(4, a); for (int i = 0; i < n; i++) lcd.createChar(4, b); }\n"
        << QStringList{};
    // The same pattern is no clash, however it is written; known rows that differ are.
    const QByteArray rows = lcs + "byte a[8] = {1, 2, 3};\nbyte b[] = {1, 2, 3, 0, 0, 0, 0, 0};\n"
                                  "byte c[8] = {1, 2, 4};\nbyte t[2][8] = {{1, 2, 3}, {1, 2, 4}};\n";
    // In the rows preamble, a is zero-filled to 8 values and holds the same rows as b and t[0]; c
    // and t[1] differ from them only in the third row. The same rows in one slot are no clash,
    // whatever array they come from.
    QTest::newRow("the same rows in another array")
        << rows +
               "void f() { lcd.createChar(0, a); lcd.createChar(8, b); lcd.createChar(8, t[0]); "
               "lcd.createChar(1, c);\nlcd.createChar(1, t[1]); lcd.createChar(6, a); lcd.createChar(6, b); "
               "lcd.home(); lcd.write(byte(0)); lcd.write(6); }\n"
        << QStringList{};
    QTest::newRow("other rows in the same slot number")
        << rows + "void f() { lcd.createChar(6, a);\nlcd.createChar(6, c); lcd.home(); lcd.write(6); }\n"
        << QStringList{"9:16 slot-clash"};
    // Loops that load all eight slots in two different functions are not compared with each other.
    QTest::newRow("the same slots in two functions")
        << lcs + "void f() { for (int i = 0; i < 8; i++) lcd.createChar(i, a[i]); }\n"
                 "void g() { for (int i = 0; i < 8; i++) lcd.createChar(i, b[i]); }\n"
        << QStringList{};

    // The LiquidCrystal_I2C with the 3-argument createChar clamps the slot: 8 and above are slot 7, 9 is
    // not 1.
    const QByteArray clamps =
        "#include <LiquidCrystal_I2C.h>\nLiquidCrystal_I2C lcd(PCF8574_ADDR_A21_A11_A01);\n"
        "void start() { lcd.begin(16, 2); }\n";
    // The clamps preamble names this variant through its constructor argument. Here 9 lands on
    // slot 7 and replaces the character loaded there.
    QTest::newRow("clamped: slot 9 over slot 7")
        << clamps + "void f() { lcd.createChar(7, a);\nlcd.createChar(9, b); lcd.home(); lcd.write(7); }\n"
        << QStringList{"5:16 slot-clash"};
    QTest::newRow("clamped: slot 9 beside slot 1")
        << clamps + "void f() { lcd.createChar(1, a);\nlcd.createChar(9, b); lcd.home(); lcd.write(1); }\n"
        << QStringList{};
    // i runs from 5 to 12, and 8 through 12 all clamp to 7, so slot 7 is loaded again inside the
    // loop; the finding is on the call at 4:42.
    QTest::newRow("clamped: a loop of 8 slots from 5")
        << clamps + "void f() { for (byte i = 5; i < 13; ++i) lcd.createChar(i, g[i]); lcd.home(); "
                    "lcd.write(7); }\n"
        << QStringList{"4:42 slot-clash"};
    // An extern declaration has no constructor arguments to tell clamping from masking, so the
    // reload of 9 gets a note, not a clash.
    QTest::newRow("clamped or masked: which slot 9 is cannot be told")
        << QByteArray("#include <LiquidCrystal_I2C.h>\nextern LiquidCrystal_I2C lcd;\nvoid start() { "
                      "lcd.begin(16, 2); }\nvoid f() { lcd.createChar(1, a);\nlcd.createChar(9, b); }\n")
        << QStringList{"5:16 unknown-library (note)"};

    // Tables loaded in a loop: the loop must stop at the table's end.
    QTest::newRow("loop bounded by sizeof")
        << lcs + "byte g[3][8];\nvoid f() { for (byte i = 0; i < sizeof(g); i++) lcd.createChar(i, g[i]); }\n"
        << QStringList{"5:49 table-overrun"};
    // sizeof(g) / sizeof(g[0]) is 24 / 8 = 3, the table's row count, so the loop stays inside it.
    // Plain sizeof(g), in the row above, is 24 and runs 21 passes past the end.
    QTest::newRow("loop bounded by the count")
        << lcs + "byte g[3][8];\nvoid f() { for (byte i = 0; i < sizeof(g) / sizeof(g[0]); i++) "
                 "lcd.createChar(i, g[i]); }\n"
        << QStringList{};
    // t holds 24 bytes, three glyphs; on the last pass i < 4 passes t + 24, which is one glyph
    // past the end.
    QTest::newRow("flat table past its end")
        << lcs + "byte t[24] = {0};\nvoid f() { for (int i = 0; i < 4; i++) lcd.createChar(i, t + i * 8); }\n"
        << QStringList{"5:40 table-overrun"};
    // const int N makes both the table size N * 8 and the loop bound N known, so &t[i * 8] stays
    // inside the table.
    QTest::newRow("flat table within")
        << lcs + "const int N = 3;\nbyte t[N * 8] = {0};\n"
                 "void f() { for (int i = 0; i < N; i++) lcd.createChar(i, &t[i * 8]); }\n"
        << QStringList{};

    // Order: begin, createChar, then a position before printing; through the sketch's own functions.
    // Arduino's LiquidCrystal starts the display in its constructor, New-LiquidCrystal's of the same name
    // does not: without a sign of which it is, a note.
    QTest::newRow("createChar before begin on LiquidCrystal")
        << lc + "void setup() { lcd.createChar(0, a); lcd.begin(16, 2); lcd.clear(); }\n"
        << QStringList{"3:16 unknown-library (note)"};
    // Each createChar before init() gets its own finding: 3:16 on the first, and 4:1 on the
    // second, at the start of its line.
    QTest::newRow("each createChar before init")
        << i2c + "void setup() { lcd.createChar(0, a);\nlcd.createChar(1, b);\nlcd.init(); lcd.clear(); }\n"
        << QStringList{"3:16 create-before-begin", "4:1 create-before-begin"};
    // Order is followed into helpers: load() runs after init() in setup(), so nothing is reported.
    QTest::newRow("init, then a helper loads")
        << i2c + "void load() { lcd.createChar(0, a); }\nvoid setup() { lcd.init(); load(); lcd.home(); }\n"
        << QStringList{};
    QTest::newRow("helpers: start, then load")
        << i2c + "void start() { lcd.init(); }\nvoid load() { lcd.createChar(0, a); }\n"
                 "void setup() { start(); load(); lcd.home(); }\n"
        << QStringList{};
    // The same helpers called in the other order. The finding is on load()'s createChar at 4:15,
    // not on the call in setup().
    QTest::newRow("helpers: load, then start")
        << i2c + "void start() { lcd.init(); }\nvoid load() { lcd.createChar(0, a); }\n"
                 "void setup() { load(); start(); lcd.home(); }\n"
        << QStringList{"4:15 create-before-begin"};
    // Two levels of calls are followed down to load()'s createChar at 3:15.
    QTest::newRow("a helper two levels down")
        << i2c + "void load() { lcd.createChar(0, a); }\nvoid prepare() { load(); }\n"
                 "void setup() { prepare(); lcd.init(); }\n"
        << QStringList{"3:15 create-before-begin"};
    // A helper is judged where it is called: one that loads and then starts, called from setup().
    QTest::newRow("a helper that loads, then starts")
        << pcf + "void initDisplay() { lcd.createChar(0, a); lcd.begin(16, 2); }\n"
                 "void setup() { initDisplay(); lcd.home(); }\n"
        << QStringList{"3:22 create-before-begin"};
    // The same helper on lc's LiquidCrystal gives only an unknown-library note, since that class
    // may already be started by its constructor.
    QTest::newRow("a helper that loads, then starts, on a library not told")
        << lc + "void initDisplay() { lcd.createChar(0, a); lcd.begin(16, 2); }\n"
                "void setup() { initDisplay(); lcd.home(); }\n"
        << QStringList{"3:22 unknown-library (note)"};
    // Constructors of the sketch's own classes: a global object's runs before setup().
    QTest::newRow("a global object's constructor loads")
        << pcf + "struct Icons { Icons() { lcd.createChar(0, a); } };\nIcons icons;\n"
                 "void setup() { lcd.begin(16, 2); }\n"
        << QStringList{"3:26 create-before-begin"};
    // The member initialisers count_ and first_ are passed over to reach the constructor body. The
    // object is built in setup() before begin(), so the body's createChar is reported at 4:46.
    QTest::newRow("a constructor with member initialisers, called in setup")
        << pcf + "class Icons { public: Icons(int n); int count_, first_; };\n"
                 "Icons::Icons(int n) : count_(n), first_{0} { lcd.createChar(0, a); }\n"
                 "void setup() { Icons icons(3); lcd.begin(16, 2); }\n"
        << QStringList{"4:46 create-before-begin"};
    // Built after begin(), the object loads its character in order, and nothing is reported.
    QTest::newRow("constructed after begin")
        << pcf + "struct Icons { Icons() { lcd.createChar(0, a); } };\n"
                 "void setup() { lcd.begin(16, 2); Icons icons; lcd.home(); }\n"
        << QStringList{};
    // Icons make(int n); declares a function, and extern Icons icons; declares without defining,
    // so neither runs the constructor before setup().
    QTest::newRow("no object: a declaration of a function, an extern object")
        << pcf + "struct Icons { Icons() { lcd.createChar(0, a); } };\nIcons make(int n);\n"
                 "extern Icons icons;\nvoid setup() { lcd.begin(16, 2); }\n"
        << QStringList{};
    // Nothing in this sketch starts the LiquidCrystal_I2C display, so never-started lands on the
    // createChar at 3:16.
    QTest::newRow("never started") << i2c + "void setup() { lcd.createChar(0, a); lcd.home(); }\n"
                                   << QStringList{"3:16 never-started"};
    // On lc's LiquidCrystal the constructor may already have started the display, so the same code
    // gives only a note.
    QTest::newRow("started by its constructor, maybe")
        << lc + "void setup() { lcd.createChar(0, a); lcd.home(); }\n"
        << QStringList{"3:16 unknown-library (note)"};
    // start(lcd) is followed through the reference parameter d, so d.init() counts as lcd's start.
    QTest::newRow("started through a reference")
        << i2c + "void start(LiquidCrystal_I2C& d) { d.init(); }\nvoid setup() { start(lcd); "
                 "lcd.createChar(0, a); lcd.home(); }\n"
        << QStringList{};
    // load()'s createChar leaves the display's address changed, setup() sets no position after it,
    // and loop() runs after setup(). So loop()'s print at 5:15 is reported.
    QTest::newRow("a helper's createChar carried from setup into loop")
        << lc + "void load() { lcd.createChar(0, a); }\nvoid setup() { lcd.begin(16, 2); load(); }\n"
                "void loop() { lcd.print(\"x\"); }\n"
        << QStringList{"5:15 print-after-create"};
    // f() calls itself, and the check still ends; the print after the createChar is reported at
    // 4:39.
    QTest::newRow("a function calling itself")
        << lcs + "void f() { lcd.createChar(1, a); f(); lcd.print(\"x\"); }\n"
        << QStringList{"4:39 print-after-create"};
    // A second begin() after createChar resets the address, so the print needs no setCursor()
    // first.
    QTest::newRow("begin again resets the address")
        << lc + "void f() { lcd.begin(16, 2); lcd.createChar(0, a); lcd.begin(16, 2); lcd.print(\"x\"); }\n"
        << QStringList{};
    // Two prints in a row give one finding, on the first one, at 4:34.
    QTest::newRow("one finding for a run of prints")
        << lcs + "void f() { lcd.createChar(0, a); lcd.print(\"x\"); lcd.print(\"y\"); }\n"
        << QStringList{"4:34 print-after-create"};
    // On hd44780, createChar restores the cursor itself, so printing right after it is not
    // reported.
    QTest::newRow("hd44780 restores the cursor")
        << hd + "void f() { lcd.begin(16, 2); lcd.createChar(0, a); lcd.print(\"x\"); }\n"
        << QStringList{};

    // A slot reloaded while a cell shows it, then shown at another cell: setup()'s cells carried into
    // loop(), only what surely runs, and any cell a print may have reached taken as overwritten.
    const QByteArray loaded =
        lc + "byte a[8], b[8];\nvoid setup() { lcd.begin(20, 4); lcd.createChar(0, a); lcd.setCursor(0, 0);";
    const QByteArray shown = loaded + " lcd.write(byte(0)); }\n";
    // Reloading slot 0 changes what (0, 0) shows too, and the new character is then written at
    // another cell; the finding is on the createChar at 5:15.
    QTest::newRow("rewrite-shown: shown again at another cell")
        << shown + "void loop() { lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{"5:15 rewrite-shown"};
    QTest::newRow("rewrite-shown: code 8 in a helper")
        << shown + "void icon() { lcd.setCursor(5, 1); lcd.write(8); }\n"
                   "void loop() { lcd.createChar(0, b); icon(); }\n"
        << QStringList{"6:15 rewrite-shown"};
    // The \x08 inside the printed string shows slot 0 as well.
    QTest::newRow("rewrite-shown: code in a string")
        << shown + "void loop() { lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.print(F(\"ab\\x08\")); }\n"
        << QStringList{"5:15 rewrite-shown"};
    // clear() before the reload blanks (0, 0), so no cell still shows the old character.
    QTest::newRow("rewrite-shown: cleared first")
        << shown +
               "void loop() { lcd.clear(); lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{};
    // Two spaces printed from home() cover (0, 0), so that cell no longer shows slot 0.
    QTest::newRow("rewrite-shown: overwritten by a string")
        << shown + "void loop() { lcd.home(); lcd.print(\"  \"); lcd.createChar(0, b); lcd.setCursor(5, 1); "
                   "lcd.write(byte(0)); }\n"
        << QStringList{};
    // millis() printed at home() may be any width and may reach (0, 0), so that cell is taken as
    // overwritten and nothing is reported.
    QTest::newRow("rewrite-shown: maybe overwritten by a number")
        << shown + "void loop() { lcd.home(); lcd.print(millis()); lcd.print(\"s\"); lcd.createChar(0, b); "
                   "lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{};
    // Writing slot 0 again at (0, 0) only redraws the cell that already changed.
    QTest::newRow("rewrite-shown: the same cell again")
        << shown + "void loop() { lcd.createChar(0, b); lcd.setCursor(0, 0); lcd.write(byte(0)); }\n"
        << QStringList{};
    QTest::newRow("rewrite-shown: rows 1 and 2, one row on a two-line display")
        << loaded + " }\nvoid loop() { lcd.setCursor(3, 1); lcd.write(byte(0)); lcd.createChar(0, b); "
                    "lcd.setCursor(3, 2); lcd.write(byte(0)); }\n"
        << QStringList{};
    // On this 20-column display, column 20 of row 0 and column 0 of row 2 are the same cell, so
    // the second write is not at another cell.
    QTest::newRow("rewrite-shown: the same cell by another row's name")
        << loaded + " }\nvoid loop() { lcd.setCursor(20, 0); lcd.write(byte(0)); lcd.createChar(0, b); "
                    "lcd.setCursor(0, 2); lcd.write(byte(0)); }\n"
        << QStringList{};
    // (uint8_t*)&a[0] is a itself, so the reload changes nothing on screen.
    QTest::newRow("rewrite-shown: the same character again")
        << shown + "void loop() { lcd.createChar(0, (uint8_t*)&a[0]); lcd.setCursor(5, 1); "
                   "lcd.write(byte(0)); }\n"
        << QStringList{};
    // Slot 0 is reloaded while (0, 0) shows it, but afterwards only slot 1 is written.
    QTest::newRow("rewrite-shown: reloaded, not shown again")
        << shown + "void loop() { lcd.createChar(0, b); lcd.createChar(1, b); lcd.setCursor(5, 1);\n"
                   "lcd.write(byte(1)); }\n"
        << QStringList{};
    // The write under the if may not run, so no cell is held to show slot 0.
    QTest::newRow("rewrite-shown: shown under an if")
        << loaded + " }\nvoid loop() { if (digitalRead(2)) { lcd.setCursor(0, 0); lcd.write(byte(0)); }\n"
                    "lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{};
    // The lambda is never called in loop(), so its write shows nothing.
    QTest::newRow("rewrite-shown: shown in a lambda")
        << loaded + " }\nvoid loop() { auto show = [] { lcd.setCursor(0, 0); lcd.write(byte(0)); };\n"
                    "lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{};
    QTest::newRow("rewrite-shown: loaded in a loop")
        << shown + "void loop() { for (int i = 0; i < 2; i++) lcd.createChar(0, b); lcd.setCursor(5, 1); "
                   "lcd.write(byte(0)); }\n"
        << QStringList{};
    // wipe(lcd) is followed through its reference parameter, and its clear() blanks the cell.
    QTest::newRow("rewrite-shown: cleared through a reference")
        << shown +
               "void wipe(LiquidCrystal& d) { d.clear(); }\n"
               "void loop() { wipe(lcd); lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{};
    // The raw command is not followed, so the rule stays silent rather than assume the cell still
    // shows slot 0.
    QTest::newRow("rewrite-shown: cleared by a command not followed")
        << shown + "void loop() { lcd.command(0x01); lcd.createChar(0, b); lcd.setCursor(5, 1); "
                   "lcd.write(byte(0)); }\n"
        << QStringList{};
    // The zero-argument wipe() reaches the clear() through wipe(0), so nothing is reported.
    QTest::newRow("rewrite-shown: a function defined twice")
        << shown + "void wipe(int) { lcd.clear(); }\nvoid wipe() { wipe(0); }\n"
                   "void loop() { wipe(); lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{};
    QTest::newRow("rewrite-shown: the 5 x 10 font")
        << lc + "byte a[8], b[8];\nvoid setup() { lcd.begin(16, 1, LCD_5x10DOTS); lcd.createChar(0, a); "
                "lcd.setCursor(0, 0); lcd.write(byte(0)); }\n"
                "void loop() { lcd.createChar(0, b); lcd.setCursor(5, 0); lcd.write(byte(0)); }\n"
        << QStringList{};
    // onMenu() is never called, so its clear() plays no part in how loop() is judged.
    QTest::newRow("rewrite-shown: display calls from a function nothing calls")
        << shown + "void onMenu() { lcd.clear(); }\n"
                   "void loop() { lcd.createChar(0, b); lcd.setCursor(5, 1); lcd.write(byte(0)); }\n"
        << QStringList{};

    // Character arrays: C fills a sized array; an unsized one is as long as its values; buffers are not
    // character constants.
    QTest::newRow("sized array with fewer values")
        << lcs + "byte bell[8] = {4, 14, 14, 14, 31, 0, 4};\nvoid f() { lcd.createChar(0, bell); }\n"
        << QStringList{};
    // The sized array above is filled to 8 by C. This unsized one has 7 values, so createChar
    // would read one byte past it; bad-glyph is reported at 5:30, the array argument.
    QTest::newRow("unsized array with fewer values")
        << lcs + "byte bell[] = {4, 14, 14, 14, 31, 0, 4};\nvoid f() { lcd.createChar(0, bell); }\n"
        << QStringList{"5:30 bad-glyph"};
    // A brace list without = is read the same way: seven values, no size.
    QTest::newRow("braces without =") << lcs + "byte drop[]{4, 4, 10, 10, 17, 17, 14};\n"
                                               "void f() { lcd.createChar(0, drop); }\n"
                                      << QStringList{"5:30 bad-glyph"};
    // buf gets its rows from the loop at run time, so its source values are not checked as a
    // character.
    QTest::newRow("buffer filled at run time")
        << lcs + "char buf[8] = {0};\nvoid f() { for (int r = 0; r < 8; r++) buf[r] = r;\n"
                 "lcd.createChar(0, (uint8_t*)buf); }\n"
        << QStringList{};
    // Rows of 7 are too short. Both loads use g[0], and only one finding is given, on the first
    // load.
    QTest::newRow("short rows of a table") << lcs + "byte g[][7] = {{1, 2, 3, 4, 5, 6, 7}};\nvoid f() { "
                                                    "lcd.createChar(0, g[0]); lcd.createChar(1, g[0]); }\n"
                                           << QStringList{"5:30 bad-glyph"};
    // The last row, 32, is above 31 and gives a note; its position, 5:31, is g itself, just after
    // the &.
    QTest::newRow("address of the first value")
        << lcs + "byte g[8] = {1, 2, 3, 4, 5, 6, 7, 32};\nvoid f() { lcd.createChar(0, &g[0]); }\n"
        << QStringList{"5:31 bad-glyph (note)"};
    // -1 is out of range as well, and gives a note rather than a finding.
    QTest::newRow("negative value")
        << lcs + "byte g[8] = {1, 2, 3, 4, 5, 6, 7, -1};\nvoid f() { lcd.createChar(0, g); }\n"
        << QStringList{"5:30 bad-glyph (note)"};
    QTest::newRow("a static member defined with its class name")
        << lcs + "struct Icons { static uint8_t bell[]; };\nuint8_t Icons::bell[] = {4, 14, 14};\n"
                 "void f() { lcd.createChar(0, Icons::bell); }\n"
        << QStringList{};

    // Which memory the picked overload reads, by the library's own overloads.
    QTest::newRow("a cast does not move PROGMEM")
        << lcs + "const byte b[8] PROGMEM = {0, 0, 0, 0, 0, 0, 0, 0};\n"
                 "void f() { lcd.createChar(1, (uint8_t*)b); }\n"
        << QStringList{"5:40 const-to-ram"};
    // A const array without PROGMEM lives in RAM, and handing it to a non-const parameter is left
    // to the compiler to report.
    QTest::newRow("a const array in RAM is the compiler's to report")
        << lcs + "const byte a[8] = {0};\nvoid f() { lcd.createChar(0, a); }\n"
        << QStringList{};
    // On LiquidCrystal_I2C a PROGMEM char array gets a note, since only some versions read it from
    // flash. The PROGMEM unsigned char array is reported as const-to-ram at 6:86, and the RAM
    // array b is fine.
    QTest::newRow("LiquidCrystal_I2C reads PROGMEM char arrays only in some versions")
        << i2c +
               "const char a[8] PROGMEM = {0, 0, 0, 0, 0, 0, 0, 0};\nchar b[8] = {0, 0, 0, 0, 0, 0, 0, 0};\n"
               "const unsigned char c[8] PROGMEM = {0, 0, 0, 0, 0, 0, 0, 0};\n"
               "void f() { lcd.init(); lcd.createChar(0, a); lcd.createChar(1, b); lcd.createChar(2, c); }\n"
        << QStringList{"6:42 unknown-library (note)", "6:86 const-to-ram"};
    // Here the finding is on a, at 6:48: this library reads const arrays from flash, and a is
    // const but not PROGMEM. b is in flash, and c is not const.
    QTest::newRow("LiquidCrystal_PCF8574 2.x reads const arrays from flash")
        << pcf2 +
               "const byte a[8] = {0};\nconst byte b[8] PROGMEM = {0};\nbyte c[8] = {0};\n"
               "void f() { lcd.begin(16, 2); lcd.createChar(0, a); lcd.createChar(1, b); lcd.createChar(2, "
               "c); }\n"
        << QStringList{"6:48 ram-to-progmem"};
    // A cast picks the overload: on hd44780, (uint8_t*)a goes to the RAM one and (const uint8_t*)a
    // to the flash one. The later #include brings a second display, i2c, which is judged by its
    // own library.
    QTest::newRow("casts choose the overload")
        << hd + "const uint8_t a[8] PROGMEM = {0, 0, 0, 0, 0, 0, 0, 0};\n"
                "void f() { lcd.begin(16, 2); lcd.createChar(0, (uint8_t*)a); lcd.createChar(1, (const "
                "uint8_t*)a); }\n"
                "#include <LiquidCrystal_I2C.h>\nLiquidCrystal_I2C i2c(0x27, 16, 2);\n"
                "void g() { i2c.init(); i2c.createChar(0, (const unsigned char*)a); i2c.createChar(1, (const "
                "char*)a); }\n"
        << QStringList{"4:58 const-to-ram", "7:64 const-to-ram", "7:99 unknown-library (note)"};

    // The ten-argument constructor ending in POSITIVE marks New-LiquidCrystal's LiquidCrystal_I2C,
    // on which write(0) is ambiguous.
    QTest::newRow("New-LiquidCrystal's pin map: write zero is ambiguous")
        << QByteArray("#include <LiquidCrystal_I2C.h>\nLiquidCrystal_I2C lcd(0x27, 2, 1, 0, 4, 5, 6, 7, 3, "
                      "POSITIVE);\n"
                      "void f() { lcd.begin(16, 2); lcd.write(0); }\n")
        << QStringList{"3:30 write-zero"};
    QTest::newRow("the 3-argument createChar reads const arrays from flash")
        << QByteArray("#include <LiquidCrystal_I2C.h>\nLiquidCrystal_I2C lcd(PCF8574_ADDR_A21_A11_A01);\n"
                      "const uint8_t a[8] PROGMEM = {0};\nconst uint8_t b[8] = {0};\n"
                      "void f() { lcd.begin(16, 2); lcd.createChar(0, a, 8); lcd.createChar(1, b); }\n")
        << QStringList{"5:73 ram-to-progmem"};

    // Which library: declarations, aliases, includes, and one note where it cannot be told.
    QTest::newRow("typedef of a library class")
        << QByteArray(
               "typedef LiquidCrystal Screen;\nScreen lcd(1, 2, 3, 4, 5, 6);\nvoid f() { lcd.write(0); }\n")
        << QStringList{"3:12 write-zero"};
    // As with the typedef above, no #include is needed: LiquidCrystal reached through a pointer
    // still gives write-zero at 2:12.
    QTest::newRow("pointer to a library class")
        << QByteArray(
               "LiquidCrystal* lcd = new LiquidCrystal(1, 2, 3, 4, 5, 6);\nvoid f() { lcd->write(0); }\n")
        << QStringList{"2:12 write-zero"};
    // lcd is never declared. With only hd44780.h included it is taken as that library's object, so
    // write(0) is not reported.
    QTest::newRow("undeclared object, one library included")
        << QByteArray(
               "#include <hd44780.h>\nvoid f() { lcd.begin(16, 2); lcd.createChar(0, a); lcd.write(0); }\n")
        << QStringList{};
    // Two display headers are included and lcd is undeclared, so the library cannot be told, and a
    // single note at 3:34 is all that is reported.
    QTest::newRow("undeclared object, two libraries included")
        << QByteArray("#include <LiquidCrystal.h>\n#include <LiquidCrystal_I2C.h>\n"
                      "void f() { lcd.createChar(0, a); lcd.write(0); }\n")
        << QStringList{"3:34 unknown-library (note)"};
    // The name lcd belongs both to a global LiquidCrystal and to g's hd44780_I2Cexp parameter. One
    // note is given at 2:31, the first call on it, instead of judging the write.
    QTest::newRow("same name, two libraries")
        << QByteArray("LiquidCrystal lcd(1, 2, 3, 4, 5, 6);\nvoid g(hd44780_I2Cexp& lcd) { lcd.write(0); "
                      "lcd.createChar(0, a); }\n")
        << QStringList{"2:31 unknown-library (note)"};

    // One display under any of its names: a reference, pointer or copy parameter, a member that holds or
    // points to it, are the object the program hands them, with its library and its start.
    const QByteArray newI2c =
        "#include <LiquidCrystal_I2C.h>\nLiquidCrystal_I2C lcd(0x27, 2, 1, 0, 4, 5, 6, 7, 3, "
        "POSITIVE);\n";
    // bar is declared before setup() and defined after it. Its d is lcd, the 0x27, 16, 2
    // LiquidCrystal_I2C, so write(0) is not reported there.
    QTest::newRow("a reference parameter takes its object's library")
        << i2c + "void bar(LiquidCrystal_I2C&, int);\nvoid setup() { lcd.init(); bar(lcd, 1); }\n"
                 "void bar(LiquidCrystal_I2C& d, int) { d.write(0); }\n"
        << QStringList{};
    // Through the pointer, d is the newI2c display, New-LiquidCrystal's, so the write in bar is
    // reported at 3:34.
    QTest::newRow("a pointer parameter takes its object's library")
        << newI2c + "void bar(LiquidCrystal_I2C* d) { d->write(0); }\nvoid setup() { lcd.begin(16, 2); "
                    "bar(&lcd); }\n"
        << QStringList{"3:34 write-zero"};
    // A copy parameter is followed like a reference: 3:33 is d inside bar.
    QTest::newRow("a copy parameter takes its object's library")
        << newI2c +
               "void bar(LiquidCrystal_I2C d) { d.write(0); }\nvoid setup() { lcd.begin(16, 2); bar(lcd); }\n"
        << QStringList{"3:33 write-zero"};
    // Bar bar(lcd) sets lcd_ in the initialiser list, so lcd_.write(0) in show() is reported at
    // 6:17.
    QTest::newRow("a reference member set in the constructor")
        << newI2c + "struct Bar {\n  LiquidCrystal_I2C& lcd_;\n  Bar(LiquidCrystal_I2C& l) : lcd_(l), "
                    "cells_{0} {}\n"
                    "  void show() { lcd_.write(0); }\n  int cells_;\n};\nBar bar(lcd);\n"
                    "void setup() { lcd.begin(16, 2); bar.show(); }\n"
        << QStringList{"6:17 write-zero"};
    // display is set only in attach(), through this->display = &l, and attach(lcd) in setup()
    // gives it the display's library.
    QTest::newRow("a pointer member set through this")
        << newI2c + "class Bar {\n  LiquidCrystal_I2C* display;\npublic:\n"
                    "  void attach(LiquidCrystal_I2C& l) { this->display = &l; }\n"
                    "  void show() { display->write(0); }\n};\nBar bar;\n"
                    "void setup() { lcd.begin(16, 2); bar.attach(lcd); bar.show(); }\n"
        << QStringList{"7:17 write-zero"};
    // LCD expands to lcd, so LCD.write(0) is judged as a call on lcd.
    QTest::newRow("a macro naming the display")
        << newI2c + "#define LCD lcd\nvoid setup() { lcd.begin(16, 2); LCD.write(0); }\n"
        << QStringList{"4:34 write-zero"};
    // ui::print is the sketch's own function, called with lcd, while Serial.print and lcd.print
    // are library calls. The never-started finding is on d.createChar inside ui::print, at 4:36.
    QTest::newRow("a helper named like a library's method")
        << i2c + "namespace ui {\nvoid print(LiquidCrystal_I2C& d) { d.createChar(0, a); d.home(); }\n}\n"
                 "void setup() { Serial.print(9600); lcd.print(\"x\"); ui::print(lcd); }\n"
        << QStringList{"4:36 never-started"};
    QTest::newRow("loaded through a parameter, printed on the object")
        << i2c + "void load(LiquidCrystal_I2C& d) { d.createChar(0, a); }\n"
                 "void setup() { lcd.init(); load(lcd); lcd.print(\"x\"); }\n"
        << QStringList{"4:39 print-after-create"};
    // ShiftedLCD's LiquidCrystal is not a known library. bar's d and lcd are one display, so a
    // single note at 3:30, on d's write in bar, covers both.
    QTest::newRow("one note for a display and its parameter")
        << QByteArray(
               "#include <ShiftedLCD.h>\nLiquidCrystal lcd(10);\nvoid bar(LiquidCrystal& d) { d.write(0); }\n"
               "void setup() { lcd.begin(16, 2); bar(lcd); lcd.write(0); }\n")
        << QStringList{"3:30 unknown-library (note)"};
    // load() is never called, so d stands for no display in the program and nothing is judged.
    QTest::newRow("a helper's parameter handed nothing here: its display is not in the program")
        << i2c + "void load(LiquidCrystal_I2C& d) { d.createChar(0, a); d.home(); }\n"
        << QStringList{};
    // load() is judged once for each display passed to it. lcd was started and other never is, so
    // the finding is on d.createChar in load(), at 4:35.
    QTest::newRow("handed two displays: each is judged")
        << i2c + "LiquidCrystal_I2C other(0x26, 16, 2);\nvoid load(LiquidCrystal_I2C& d) { d.createChar(0, "
                 "a); }\n"
                 "void setup() { lcd.init(); load(lcd); load(other); }\n"
        << QStringList{"4:35 never-started"};

    // Only the display's own start counts: under any of its names, never another object's.
    QTest::newRow("Serial.begin does not start the display")
        << i2c + "void setup() { Serial.begin(9600); lcd.createChar(0, a); lcd.home(); }\n"
        << QStringList{"3:36 never-started"};
    // Wire.begin() and rtc.begin() start other objects, so the createChar at 4:43 is still
    // reported as never-started.
    QTest::newRow("Wire.begin and a clock's begin do not start the display")
        << i2c + "RTC_DS1307 rtc;\nvoid setup() { Wire.begin(); rtc.begin(); lcd.createChar(0, a); "
                 "lcd.home(); }\n"
        << QStringList{"4:43 never-started"};
    // init() on other starts only other.
    QTest::newRow("another display of the class started, not this one")
        << i2c + "LiquidCrystal_I2C other(0x26, 16, 2);\n"
                 "void setup() { other.init(); lcd.createChar(0, a); lcd.home(); }\n"
        << QStringList{"4:30 never-started"};
    // start(&lcd) is followed through the pointer, so d->init() starts lcd.
    QTest::newRow("started through a pointer parameter")
        << i2c + "void start(LiquidCrystal_I2C* d) { d->init(); }\n"
                 "void setup() { start(&lcd); lcd.createChar(0, a); lcd.home(); }\n"
        << QStringList{};
    // Calls through the function pointer starter cannot be followed, so an init() on any
    // LiquidCrystal_I2C parameter is taken as lcd's start.
    QTest::newRow("started through a reference that cannot be followed: any of its class")
        << i2c + "void start(LiquidCrystal_I2C& d) { d.init(); }\nvoid (*starter)(LiquidCrystal_I2C&) = "
                 "start;\n"
                 "void setup() { starter(lcd); lcd.createChar(0, a); lcd.home(); }\n"
        << QStringList{};

    // &lcd is handed to a MenuAdapter, whose begin() may start it, so nothing is reported.
    QTest::newRow("handed to another library's object, which may start it")
        << i2c + "int address() { return 0x20; }\nMenuAdapter adapter(address(), &lcd);\n"
                 "void setup() { adapter.begin(); lcd.createChar(0, a); lcd.home(); }\n"
        << QStringList{};

    // The header decides the library, not the class's name; begin()'s arguments tell variants apart.
    QTest::newRow("a LiquidCrystal of a header not in the table: no library rule")
        << QByteArray("#include <SPI.h>\n#include <ShiftedLCD.h>\nLiquidCrystal lcd(10);\n"
                      "void setup() { lcd.begin(16, 2); lcd.createChar(0, a); lcd.home(); lcd.write(0); }\n")
        << QStringList{"4:68 unknown-library (note)"};
    // i2c's constructor ends in 16, 2 rather than a polarity, so it is not New-LiquidCrystal's,
    // and write(0) is not reported.
    QTest::newRow("a number as the last constructor argument: not New-LiquidCrystal's, whose is a polarity")
        << i2c + "void setup() { lcd.begin(16, 2); lcd.write(0); }\n"
        << QStringList{};
    // A begin() with no arguments marks this LiquidCrystal_I2C variant, on which write(0) is not
    // reported.
    QTest::newRow("begin() without arguments is fdebrabander's LiquidCrystal_I2C")
        << i2c + "void setup() { lcd.begin(); lcd.createChar(0, a); lcd.home(); lcd.write(0); }\n"
        << QStringList{};

    // The 5 x 10 font: rows from begin or the constructor, through a named constant.
    QTest::newRow("5x10 in the constructor")
        << QByteArray("LiquidCrystal_I2C lcd(0x27, 20, 4, LCD_5x10DOTS);\n")
        << QStringList{"1:36 5x10-multiline"};
    // The tall font is read from begin()'s third argument on a four-row display. The finding is at
    // 3:38, the constant after hd44780::; in the constructor row above, 1:36 is the font argument
    // itself.
    QTest::newRow("5x10 on hd44780") << hd + "void f() { lcd.begin(20, 4, hd44780::HD44780_5x10DOTS); }\n"
                                     << QStringList{"3:38 5x10-multiline"};
    // TALL expands to the tall font, but kRows is 1, and a single row is fine.
    QTest::newRow("5x10 through macros")
        << QByteArray(
               "#define TALL LCD_5x10DOTS\nconst int kRows = 1;\nvoid f() { lcd.begin(16, kRows, TALL); }\n")
        << QStringList{};

    // A row above 31: a note, unless it is drawn wider than the display's 5 columns.
    QTest::newRow("bad glyph: a row drawn 7 dots wide, in binary or in the comment beside it")
        << lcs + "byte a[8] = {0b0100010, 0, 0, 0, 0, 0, 0, 0};\nbyte b[8] = {0x22, // 0100010\n0, 0, 0, 0, "
                 "0, 0, 0};\n"
                 "void f() { lcd.createChar(0, a); lcd.createChar(1, b); lcd.clear(); }\n"
        << QStringList{"7:30 bad-glyph", "7:52 bad-glyph"};
    // Both notes sit at the array arguments, 7:30 and 7:52, the same positions as the findings in
    // the row above.
    QTest::newRow("bad glyph: the low 5 bits meant, a comment of another value")
        << lcs + "byte a[8] = {0xCC, 0, 0, 0, 0, 0, 0, 0};\nbyte b[8] = {0x23, // 0100010\n0, 0, 0, 0, 0, 0, "
                 "0};\n"
                 "void f() { lcd.createChar(0, a); lcd.createChar(1, b); lcd.clear(); }\n"
        << QStringList{"7:30 bad-glyph (note)", "7:52 bad-glyph (note)"};
    // wifi is defined differently in each branch of the #if, and neither definition gives a
    // bad-glyph.
    QTest::newRow("bad glyph: one name, other values in another branch of an #if")
        << lcs + "#if defined(USE_OLED)\nconst byte wifi[8] = {0, 56, 68, 130, 0, 0, 0, 0};\n#else\n"
                 "const byte wifi[] = {0, 14, 17, 4, 10, 0, 4};\n#endif\n"
                 "void f() { lcd.createChar(0, (byte*)wifi); lcd.clear(); }\n"
        << QStringList{};
    // lcd may be an OledDisplay in another build, so its icon is not held to a character cell's
    // rows.
    QTest::newRow("bad glyph: a display that is an OLED in another build")
        << QByteArray("#include <LiquidCrystal.h>\n#if defined(USE_OLED)\nOledDisplay lcd(0x3c);\n#else\n"
                      "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n#endif\n"
                      "const byte icon[8] = {0, 56, 68, 130, 0, 0, 0, 0};\n"
                      "void setup() { lcd.begin(16, 2); lcd.createChar(0, (byte*)icon); lcd.clear(); }\n")
        << QStringList{};
    // Inside a class's own member, an unqualified createChar with a local array is still checked.
    // The 0x22 row, drawn seven wide in its comment, is reported at 4:17 on down.
    QTest::newRow("bad glyph: a display class's own code, its array declared in the function")
        << QByteArray("void Panel::begin() {\n  uint8_t down[8] = {0, 0, 0, 0, 0x22, // 0100010\n"
                      "    0x14, 0x08, 0};\n  createChar(1, down);\n}\n"
                      "void Panel::createChar(uint8_t slot, uint8_t rows[]) { command(0x40 | slot << 3); }\n")
        << QStringList{"4:17 bad-glyph"};

    // A code written whose slot nothing loads; silent wherever another load may be out of sight.
    const QByteArray lcl = lcs + "byte g[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n";
    // write(9) is code 9, which is slot 1, and slot 1 was loaded. write(byte(2)) names slot 2,
    // which nothing loads, and is reported at 5:61.
    QTest::newRow("unloaded slot: written directly, and as 8 + slot")
        << lcl + "void f() { lcd.createChar(1, g); lcd.clear(); lcd.write(9); lcd.write(byte(2)); }\n"
        << QStringList{"5:61 unloaded-slot"};
    // The loop loads slots 0 to 2, which covers slot 2.
    QTest::newRow("unloaded slot: loaded in a loop")
        << lcl + "void f() { for (int i = 0; i < 3; i++) lcd.createChar(i, g); lcd.clear(); lcd.write(2); }\n"
        << QStringList{};
    // A slot known only at run time may be any slot, so no slot is held to be unloaded.
    QTest::newRow("unloaded slot: a slot computed at run time")
        << lcl + "void f(int s) { lcd.createChar(s, g); lcd.clear(); lcd.write(5); }\n"
        << QStringList{};
    // BigDigits is handed the display and may load slots itself.
    QTest::newRow("unloaded slot: a display handed to a library's object")
        << lcl + "BigDigits digits(lcd);\nvoid f() { lcd.createChar(0, g); lcd.clear(); lcd.write(5); }\n"
        << QStringList{};
    QTest::newRow("unloaded slot: the 5 x 10 font")
        << lcl + "void f() { lcd.begin(16, 1, LCD_5x10DOTS); lcd.createChar(0, g); lcd.clear(); "
                 "lcd.write(1); }\n"
        << QStringList{};
    // The load inside LOAD(3, g) is macro text, not code, so the rule stays silent instead of
    // reporting slot 3.
    QTest::newRow("unloaded slot: a load inside a macro")
        << lcl + "#define LOAD(n, a) lcd.createChar(n, a)\n"
                 "void f() { lcd.createChar(0, g); LOAD(3, g); lcd.clear(); lcd.write(3); }\n"
        << QStringList{};
    // The load in the file-level lambda is out of sight, so the write of 3 is not reported.
    QTest::newRow("unloaded slot: a load in a lambda at file level")
        << lcl + "auto loadBell = [] { lcd.createChar(3, g); };\n"
                 "void f() { lcd.createChar(0, g); loadBell(); lcd.clear(); lcd.write(3); }\n"
        << QStringList{};
    // With no createChar at all, the write of 3 is not reported.
    QTest::newRow("unloaded slot: nothing loaded at all") << lcl + "void f() { lcd.write(3); }\n"
                                                          << QStringList{};

    // What the preprocessor removes or a macro holds is not code.
    QTest::newRow("else branch of #if 0 is code")
        << lc + "#if 0\nvoid f() { lcd.write(0); }\n#else\nvoid f() { lcd.write(0); }\n#endif\n"
        << QStringList{"6:12 write-zero"};
    // #if false is treated like #if 0, so the write inside it gives nothing.
    QTest::newRow("#if false is left out") << lc + "#if false\nvoid f() { lcd.write(0); }\n#endif\n"
                                           << QStringList{};
    // Bodies of member functions and of a lambda stored in a variable are checked like free
    // functions.
    QTest::newRow("class members and lambdas")
        << lc + "struct Ui { void show() { lcd.write(0); } };\nauto g = []() { lcd.write(0); };\n"
        << QStringList{"3:27 write-zero", "4:17 write-zero"};
}

void TestCheck::rules() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, findings);
    // Rows are compared through Brief, so position, rule and note mark count, while message text
    // does not.
    QCOMPARE(Brief(Check(source)), findings);
}

// What the source reader and the index read together: flat tables where the sketch loads them 8 at a time
// (under the table's name and the block), and arrays whose sizes, values or initialisers are macros or
// constant expressions (low 5 bits kept, with the reader's warning).
void TestCheck::indexedGlyphs_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("glyphs"); // "name:first row,last row@line"
    QTest::addColumn<QStringList>("said");   // "severity line: message", notes included
    const QByteArray table = "const uint8_t parts[] PROGMEM = {1, 2, 3, 4, 5, 6, 7, 8,\n"
                             "  9, 10, 11, 12, 13, 14, 15, 48};\n";
    // The last value, 48, is kept as its low 5 bits, 16, which is why parts_1 ends in 16.
    const QStringList both{"parts_0:1,8@1", "parts_1:9,16@1"};
    // parts + i * 8 inside a loop is what makes the reader split the table into two glyphs.
    QTest::newRow("flat: loaded by address")
        << table + "void f() { for (int i = 0; i < 2; i++) lcd.createChar_P(i, "
                   "parts + i * 8); }\n"
        << both << QStringList{};
    // &parts[8 * i] is the same block start, written as an element's address.
    QTest::newRow("flat: an element's address") << table + "void f() { lcd.createChar(i, &parts[8 * i]); }\n"
                                                << both << QStringList{};
    // Copying byte by byte from parts + (i * 8) + j also reads the table 8 values at a time.
    QTest::newRow("flat: copied row by row")
        << table + "void f() { byte b[8]; for (int j = 0; j < 8; j++) b[j] = "
                   "pgm_read_byte_near(parts + (i * 8) + "
                   "j); }\n"
        << both << QStringList{};
    // i << 3 is i * 8, so memcpy_P of 8 bytes from parts + (i << 3) counts as well.
    QTest::newRow("flat: copied with memcpy_P") << table + "void f() { memcpy_P(b, parts + (i << 3), 8); }\n"
                                                << both << QStringList{};
    // 2 * ROWS is 16 with ROWS at 8, and t + ROWS * 1 * 8 is a block start. {1} leaves every other
    // value 0, so t_0 runs from 1 to 0 and t_1 from 0 to 0.
    QTest::newRow("flat: a size from a macro")
        << QByteArray(
               "#define ROWS 8\nbyte t[2 * ROWS] = {1};\nvoid f() { lcd.createChar(1, t + ROWS * 1 * 8); }\n")
        << QStringList{"t_0:1,0@2", "t_1:0,0@2"} << QStringList{};
    // Fixed offsets 0 and 8 are blocks as well.
    QTest::newRow("flat: fixed blocks")
        << table + "void f() { lcd.createChar(1, parts); lcd.createChar(2, parts + 8); }\n"
        << both << QStringList{};
    // The declared 16 counts, not the 9 values given: t_1 starts at 9, and C fills the rest with
    // 0.
    QTest::newRow("flat: declared size")
        << QByteArray("byte t[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9};\nvoid f() { lcd.createChar(2, &t[8]); }\n")
        << QStringList{"t_0:1,8@1", "t_1:9,0@1"} << QStringList{};
    // parts[i] and parts + 3 never take a block of 8, so the table is left unread, with a note.
    QTest::newRow("flat: never loaded 8 at a time")
        << table + "void f() { x = parts[i]; y = parts + 3; }\n"
        << QStringList{} << QStringList{"note 1: 'parts' is not read: it has 16 values where a glyph has 8"};
    // 9 values cannot be split into glyphs of 8, however the array is indexed.
    QTest::newRow("flat: not a multiple of 8")
        << QByteArray("byte t[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};\nvoid f() { g(t + i * 8); }\n")
        << QStringList{} << QStringList{"note 1: 't' is not read: it has 9 values where a glyph has 8"};
    // An assignment into t means its rows are set while running, so its zeros are not read as
    // characters.
    QTest::newRow("flat: filled at run time")
        << QByteArray("byte t[16];\nvoid f() { t[i] = 3; lcd.createChar(0, t + i * 8); }\n") << QStringList{}
        << QStringList{"note 1: 't' is not read: it is filled at run time, so its characters are not in the "
                       "source"};

    // The backslash continues the macro onto a second line, and its brace list is read as arrows'
    // initialiser.
    QTest::newRow("macro: a brace list as the initialiser")
        << QByteArray("#define ARROWS {{4, 14, 21, 4, 4, 4, 4, 0}, \\\n"
                      "                {0, 4, 4, 4, 4, 21, 14, 4}}\n"
                      "byte arrows[2][8] = ARROWS;\n")
        << QStringList{"arrows_0:4,0@3", "arrows_1:0,4@3"} << QStringList{};
    QTest::newRow("macro: one row a macro")
        << QByteArray("#define UP {4, 14, 21, 4, 4, 4, 4, 0}\nbyte up[8] = UP;\n") << QStringList{"up:4,0@2"}
        << QStringList{};
    // ROWS gives g eight values. h's rows get one value each, and each gets a warning that C fills
    // the other seven with 0.
    QTest::newRow("macro: a size")
        << QByteArray(
               "#define ROWS 8\nbyte g[ROWS] = {1, 2, 3, 4, 5, 6, 7, 8};\nbyte h[2][ROWS] = {{1}, {2}};\n")
        << QStringList{"g:1,8@2", "h_0:1,0@3", "h_1:2,0@3"}
        << QStringList{"warning 3: 'h_0' has 1 value for [8]: the rest are 0, as C fills them",
                       "warning 3: 'h_1' has 1 value for [8]: the rest are 0, as C fills them"};
    // COUNT sizes the table, and PROGMEM written before the type is read as well.
    QTest::newRow("macro: a table's size")
        << QByteArray(
               "#define COUNT 2\nconst PROGMEM uint8_t map[COUNT][8] = {\n  {1, 0, 0, 0, 0, 0, 0, 2},\n"
               "  {3, 0, 0, 0, 0, 0, 0, 4}};\n")
        << QStringList{"map_0:1,2@2", "map_1:3,4@2"} << QStringList{};
    // ON is 31, and HALF is 31 >> 1 = 15; the first and last rows are both ON.
    QTest::newRow("macro: values")
        << QByteArray(
               "#define ON 0b11111\n#define HALF (ON >> 1)\nbyte g[8] = {ON, HALF, 0, 0, 0, 0, 0, ON};\n")
        << QStringList{"g:31,31@3"} << QStringList{};
    QTest::newRow("macro: function-like stays unread")
        << QByteArray("#define ROW(a) (a)\nbyte g[8] = {ROW(1), 0, 0, 0, 0, 0, 0, 0};\n") << QStringList{}
        << QStringList{"note 2: 'g' is not read: 'ROW' is a function-like macro"};
    // Unlike ROW above, a macro with parameters whose body is a brace list is read. (1 << 1) makes
    // g's last row 2, and each ROWS(...) in t becomes one row.
    QTest::newRow("macro: a brace list with parameters, rows of a table")
        << QByteArray(
               "#define ROWS(a, b, c, d, e, f, g, h) {a, b, c, d, e, f, g, h}\n"
               "byte g[8] = ROWS(1, 0, 0, 0, 0, 0, 0, (1 << 1));\n"
               "const byte t[][8] PROGMEM = {ROWS(3, 0, 0, 0, 0, 0, 0, 4), ROWS(5, 0, 0, 0, 0, 0, 0, 6)};\n")
        << QStringList{"g:1,2@2", "t_0:3,4@3", "t_1:5,6@3"} << QStringList{};
    // INIT_N wraps the brace list, which is still read as up's rows; fill has no initialiser and
    // gives no glyph.
    QTest::newRow("macro: the initialiser wrapped in one")
        << QByteArray("#define INIT_N(x) UNPACK x\nuint8_t up[8] INIT_N(({4, 14, 21, 4, 4, 4, 4, 4}));\n"
                      "byte fill[8] __attribute__((aligned(2)));\nvoid f() { lcd.createChar(0, up); }\n")
        << QStringList{"up:4,4@2"} << QStringList{};
    // data is set from parts or from arrows in a ternary, so data + (i * 8) makes both tables be
    // read as glyphs.
    QTest::newRow("flat tables: loaded through a pointer set from either")
        << QByteArray("const char parts[] PROGMEM = {1, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 4};\n"
                      "const char arrows[] PROGMEM = {5, 0, 0, 0, 0, 0, 0, 6, 7, 0, 0, 0, 0, 0, 0, 8};\n"
                      "void define(byte bank) {\n  for (byte i = 0; i < 2; ++i) {\n"
                      "    const char* data = (bank == 1 || i > 2) ? parts : arrows;\n"
                      "    lcd.createChar_P(i, data + (i * 8));\n  }\n}\n")
        << QStringList{"parts_0:1,2@1", "parts_1:3,4@1", "arrows_0:5,6@2", "arrows_1:7,8@2"} << QStringList{};
    // masks has 5 values and is only indexed, while createChar loads bar, not masks. So masks gets
    // a note and no glyph.
    QTest::newRow("short table: only indexed, no character")
        << QByteArray("const byte masks[] = {16, 24, 28, 30, 31};\n"
                      "void setup() { lcd.createChar(0, bar); lcd.write(masks[2] & 1); }\n")
        << QStringList{}
        << QStringList{
               "note 1: 'masks' is not read: it has 5 values and is only ever indexed, never handed to "
               "createChar"};
    // tick is handed to createChar with 5 values, so it becomes a glyph whose last 3 rows are 0,
    // with a warning.
    QTest::newRow("short table: handed to createChar")
        << QByteArray("const byte tick[] = {0, 1, 2, 20, 8};\nvoid setup() { lcd.createChar(0, tick); }\n")
        << QStringList{"tick:0,0@1"}
        << QStringList{"warning 1: 'tick' has 5 values, but createChar reads 8 bytes: the last 3 come from "
                       "whatever follows the array in memory (shown as 0)"};
    QTest::newRow("element type: numbers that are no bytes")
        << QByteArray("#define N 8\nint readings[N] = {1, 2, 3, 4, 5, 6, 7, 8};\nfloat f[N] = {1, 2, 3, 4, "
                      "5, 6, 7, 8};\n"
                      "void setup() { lcd.createChar(0, g); }\n")
        << QStringList{}
        << QStringList{"note 2: 'readings' is not read: its size 'N' is no number this reader knows",
                       "note 3: 'f' is not read: its size 'N' is no number this reader knows"};
    // ~0b00100 is -5, and its low 5 bits, 11011 in binary, are 27, the row that is kept. The
    // warning names only row 0, so the other two expressions give values within 0-31.
    QTest::newRow("expression: ~, & and |")
        << QByteArray("byte g[8] = {~0b00100, 0x1F & ~0x04, (1 << 4) | 1, 0, 0, 0, 0, 0};\n")
        << QStringList{"g:27,0@1"}
        << QStringList{"warning 1: value -5 (row 0 of 'g') is outside 0-31: the display shows bits 0-4 only, "
                       "read as 27"};
    // h's first value, 1 + 1, is read as 2, and g is read as a plain array as before.
    QTest::newRow("expression: plain arrays stay the reader's")
        << QByteArray("byte g[8] = {1, 2, 3, 4, 5, 6, 7, 8};\nbyte h[8] = {1 + 1, 2, 3, 4, 5, 6, 7, 8};\n")
        << QStringList{"g:1,8@1", "h:2,8@2"} << QStringList{};
    // The 9-value array is no glyph size, so the '|' expression gets a note instead of being
    // evaluated.
    QTest::newRow("expression: not a glyph's size")
        << QByteArray("byte g[9] = {1 | 2, 2, 3, 4, 5, 6, 7, 8, 9};\n") << QStringList{}
        << QStringList{"note 1: 'g' is not read: '|' follows a value: only plain numbers are read"};
}

// ReadSourceArrays fills read, and AddIndexedGlyphs then adds the table-split glyphs and its notes
// to that same result, so the calls must run in this order.
void TestCheck::indexedGlyphs() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, glyphs);
    QFETCH(QStringList, said);
    const std::string_view text(source.constData(), static_cast<std::size_t>(source.size()));
    TReadResult read = ReadSourceArrays(text, "t.ino", TSourceReadOptions{kShortGlyphRows, true});
    AddIndexedGlyphs(read, text, "t.ino", true);
    QStringList found;
    // Only each glyph's name, first row, last row and line are compared, written as
    // name:first,last@line.
    for (const auto& glyph : read.Set.Glyphs)
        found << QStringLiteral("%1:%2,%3@%4")
                     .arg(QString::fromStdString(glyph.Name))
                     .arg(glyph.Rows.front())
                     .arg(glyph.Rows.back())
                     .arg(glyph.Where.Line);
    QCOMPARE(found, glyphs);
    QStringList messages;
    for (const auto& d : read.Diagnostics)
        messages << QStringLiteral("%1 %2: %3")
                        .arg(d.Severity == TDiagnostic::TSeverity::Note      ? "note"
                             : d.Severity == TDiagnostic::TSeverity::Warning ? "warning"
                                                                             : "error")
                        .arg(d.Where.Line)
                        .arg(QString::fromStdString(d.Message));
    QCOMPARE(messages, said);
}

// Each rule's own examples, at the top of its file: the mistake gives that rule's finding, the fix nothing.
void TestCheck::ruleExamples_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("mistake");
    QTest::addColumn<QByteArray>("fixed");
    for (const auto* info : CheckRules()) {
        const QString name = QString::fromUtf8(info->Name.data(), static_cast<qsizetype>(info->Name.size()));
        QTest::newRow(name.toUtf8().constData())
            << name << QByteArray(info->Mistake.data(), static_cast<qsizetype>(info->Mistake.size()))
            << QByteArray(info->Fixed.data(), static_cast<qsizetype>(info->Fixed.size()));
    }
}

void TestCheck::ruleExamples() {
    QFETCH(QString, rule);
    QFETCH(QByteArray, mistake);
    QFETCH(QByteArray, fixed);
    // Every registered rule must have both samples; an empty one fails before anything is checked.
    QVERIFY(!mistake.isEmpty() && !fixed.isEmpty());
    const auto findings = Check(mistake);
    // The first sample need only give one finding of its own rule, and others may come with it. On
    // failure, every finding is printed.
    QVERIFY2(std::any_of(findings.begin(), findings.end(),
                         [&](const TFinding& f) { return CheckRuleName(f.Rule) == rule.toStdString(); }),
             qPrintable(Formatted(findings)));
    // The second sample must give no findings from any rule.
    QCOMPARE(Formatted(Check(fixed)), QString());
}

void TestCheck::ruleNamesRoundTrip() {
    for (const auto rule : CheckRules()) {
        // Looking a rule up by its own name must return the very same registry entry.
        QCOMPARE(CheckRuleByName(rule->Name), rule);
        QCOMPARE(CheckRuleName(rule), rule->Name);
    }
    // "write" is only the start of write-zero, so a lookup must match a whole name and otherwise
    // return nullptr.
    QCOMPARE(CheckRuleByName("write"), nullptr);
}

// The README's table of rules is the registry's, row for row.
void TestCheck::readmeRuleTableIsTheRegistry() {
    const QStringList readme = QString::fromUtf8(ReadAll(QStringLiteral(GLYPHKILN_README))).split('\n');
    // The header row must match exactly, spacing included.
    const qsizetype header = readme.indexOf(QStringLiteral("| rule | finds | cannot see |"));
    QVERIFY(header >= 0);
    QStringList table;
    // header + 2 skips the header and the separator row under it. The table ends at the first line
    // that does not start with '|'.
    for (qsizetype i = header + 2; i < readme.size() && readme[i].startsWith('|'); ++i)
        table << readme[i];
    QStringList registry;
    // Each registry entry is rendered the way the README writes it, with the name in backticks,
    // and the two lists must match row for row, in order.
    for (const auto* info : CheckRules())
        registry << QStringLiteral("| `%1` | %2 | %3 |")
                        .arg(QString::fromUtf8(info->Name.data(), static_cast<qsizetype>(info->Name.size())),
                             QString::fromUtf8(info->Summary.data(),
                                               static_cast<qsizetype>(info->Summary.size())),
                             QString::fromUtf8(info->CannotSee.data(),
                                               static_cast<qsizetype>(info->CannotSee.size())));
    QCOMPARE(table, registry);
}

void TestCheck::jsonEscapesText() {
    TFinding finding;
    // The finding gets a real rule so that the JSON carries a rule name. Its severity is left as
    // constructed, and it comes out as warning.
    finding.Rule = CheckRuleByName("nul-in-string");
    finding.Where = {"a \"b\"\\c.ino", 3, 4};
    finding.Message = "tab\there\x01";
    finding.Fix = "line\nbreak";
    QCOMPARE(
        QString::fromStdString(FindingsToJson({finding})),
        QStringLiteral("[\n  {\"file\": \"a \\\"b\\\"\\\\c.ino\", \"line\": 3, \"column\": 4, \"severity\": "
                       "\"warning\", \"rule\": \"nul-in-string\", \"message\": \"tab\\there\\u0001\", "
                       "\"fix\": \"line\\nbreak\"}\n]\n"));
    // An empty list is still valid JSON: an empty array followed by a newline.
    QCOMPARE(QString::fromStdString(FindingsToJson({})), QStringLiteral("[]\n"));
}

// Broken and hostile input: no crash, no hang (the sanitizer build and the fuzz target go further).
void TestCheck::anyInputEndsWithoutFailure_data() {
    QTest::addColumn<QByteArray>("source");
    // Empty input must return like any other.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("call cut off") << QByteArray("void f() { lcd.createChar(");
    QTest::newRow("loop cut off") << QByteArray("void f() { for (int i = 0; i < 99; i++) lcd.createChar(i,");
    QTest::newRow("stray closers") << QByteArray("}}) ] ) void f() { lcd.createChar(0, a)); } ] }");
    QTest::newRow("unterminated string") << QByteArray("void f() { lcd.print(\"\\0");
    // Literals far past 64 bits, used as an array size, a value and loop bounds.
    QTest::newRow("huge numbers") << QByteArray(
        "byte a[99999999999999999999] = {0xffffffffffffffffffff};\nvoid f() { for (int i = "
        "-99999999999999; i < 99999999999999; i++) lcd.createChar(i, a); lcd.createChar(0, a[0]); }");
    // 60,000 openers that are never closed, 20,000 of each kind.
    QTest::newRow("deep nesting") << QByteArray(20000, '(') + QByteArray(20000, '{') + QByteArray(20000, '[');
    // The length 10 is given because the bytes include a NUL, which would end a char-pointer
    // constructor's input.
    QTest::newRow("binary") << QByteArray("\0\xff\xfe{\x80\"\\x00", 10);
    // The outer #if 0 is never closed.
    QTest::newRow("#if 0 never closed") << QByteArray("#if 0\n#if 1\n#else\nvoid f() { lcd.write(0); }");
}

// Each input must finish. Any finding it gives must have a line and a column of at least 1,
// because positions start at 1.
void TestCheck::anyInputEndsWithoutFailure() {
    QFETCH(QByteArray, source);
    for (const auto& finding : Check(source)) {
        QVERIFY(finding.Where.Line >= 1);
        QVERIFY(finding.Where.Column >= 1);
    }
}

// APPLESS: the tests need no QApplication.
QTEST_APPLESS_MAIN(TestCheck)
#include "tst_check.moc"
