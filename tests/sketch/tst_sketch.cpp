// The sketch generator: the order of the steps in setup() for every library, storage and height, how each
// library is handed its characters, the controller's limits, and the option parsers. That the sketches
// compile and run is shown on the AVR toolchain (avr_sketches.sh).
#include "arduino/LcdLibraries.h"
#include "model/Character.h"
#include "sketch/Sketch.h"

#include <QtTest/QtTest>

#include <string>
#include <vector>

// Registers these three types with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry them as columns of the data tables below.
Q_DECLARE_METATYPE(TLcdLibraryId)
Q_DECLARE_METATYPE(TSketchStorage)
Q_DECLARE_METATYPE(TGlyphSet)

namespace {

// Height is taken from the row count before the vector is moved into Rows, because a moved-from
// vector may be empty; for example, eight rows give Height 8 and ten rows give Height 10.
TGlyph MakeGlyph(const std::string& name, std::vector<std::uint8_t> rows) {
    TGlyph glyph;
    glyph.Name = name;
    glyph.Height = static_cast<int>(rows.size());
    glyph.Rows = std::move(rows);
    return glyph;
}

// Builds glyphs g0, g1, and so on with eight rows each, and leaves the set's Height at its
// default. The first row is i + 1, so the glyphs differ: ShortSet(3) starts its glyphs with rows
// 1, 2 and 3.
TGlyphSet ShortSet(int count) {
    TGlyphSet set;
    for (int i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint8_t>(i + 1);
        set.Glyphs.push_back(MakeGlyph("g" + std::to_string(i), {v, 0, 10, 31, 31, 14, 4, 31}));
    }
    return set;
}

// Builds glyphs t0, t1, and so on with ten rows each, in a set marked kTallGlyphRows high. Its
// first glyph is the one handOver expects to be declared as sixteen bytes, padded with zeros.
TGlyphSet TallSet(int count) {
    TGlyphSet set;
    set.Height = kTallGlyphRows;
    for (int i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint8_t>(i + 1);
        set.Glyphs.push_back(MakeGlyph("t" + std::to_string(i), {v, 4, 14, 21, 4, 4, 4, 4, 17, 31}));
    }
    return set;
}

// Lines of the sketch's setup() without blanks and comments, trimmed.
QStringList SetupStatements(const std::string& text) {
    // The statements run from the line after "void setup() {" to the first "\n}\n" after it, which
    // is the first closing brace at the start of a line. Braces of nested blocks stay as
    // statements of their own, which is why the status check is expected as three lines.
    const QString sketch = QString::fromStdString(text);
    const auto start = sketch.indexOf("void setup() {");
    const auto end = sketch.indexOf("\n}\n", start);
    QStringList statements;
    for (const auto& line : sketch.mid(start, end - start).split('\n').mid(1)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith("//"))
            statements << trimmed;
    }
    return statements;
}

// Matches a prefix, unlike QStringList::indexOf, because starts such as "lcd.begin(" stop in the
// middle of a statement. Gives -1 when no line matches.
int IndexOfFirst(const QStringList& lines, const QString& prefix) {
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(prefix))
            return i;
    }
    return -1;
}

} // namespace

// QtTest runs each slot once for every row that its _data namesake adds.
class TestSketch : public QObject {
    Q_OBJECT

private slots:
    void stepsInOrder_data();
    void stepsInOrder();
    void handOver_data();
    void handOver();
    void plainArraysAreTheMainWindowsLines();
    void displayObject_data();
    void displayObject();
    void writesWrapOntoTheNextLine();
    void textIsPrintedAndWritten();
    void refused_data();
    void refused();
    void parsers_data();
    void parsers();
};

// Each of the four libraries is crossed with every storage in kSketchStorageNames and with both
// glyph heights, giving rows named like "liquidcrystal-i2c <storage> <height>".
void TestSketch::stepsInOrder_data() {
    QTest::addColumn<TLcdLibraryId>("library");
    QTest::addColumn<TSketchStorage>("storage");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("afterStart");
    QTest::addColumn<QStringList>("tallStart"); // the statements that select the 5 x 10 font on one line
    QTest::addColumn<QString>("backlight");     // empty where the start turns it on
    // Start is a prefix of the first start statement, while AfterStart and TallStart are exact
    // statements that must follow one another. An empty Backlight means that no separate backlight
    // statement is looked for.
    struct TLibrary {
        const char* Name;
        TLcdLibraryId Id;
        QString Start;
        QStringList AfterStart;
        QStringList TallStart;
        QString Backlight;
    };
    const TLibrary libraries[] = {
        {"liquidcrystal",
         TLcdLibraryId::LiquidCrystal,
         "lcd.begin(",
         {},
         {"lcd.begin(16, 1, LCD_5x10DOTS);"},
         {}},
        {"liquidcrystal-i2c",
         TLcdLibraryId::LiquidCrystalI2C,
         "lcd.init();",
         {},
         {"lcd.begin(16, 1, LCD_5x10DOTS);"},
         "lcd.backlight();"},
        {"hd44780-i2cexp",
         TLcdLibraryId::Hd44780,
         "int status = lcd.begin(",
         {"if (status) {", "hd44780::fatalError(status);", "}"},
         {"int status = lcd.begin(16, 1, hd44780::HD44780_5x10DOTS);"},
         {}},
        // No font argument to begin(): one line, then the function set for one line and 5 x 10 in 4 bits.
        {"liquidcrystal-pcf8574",
         TLcdLibraryId::LiquidCrystalPcf8574V2,
         "lcd.begin(",
         {},
         {"lcd.begin(16, 1);", "lcd.command(0x24);"},
         "lcd.setBacklight(255);"},
    };
    // Every library gets the same checks for each storage and height, so any library or storage
    // missing from the table goes unchecked.
    for (const auto& library : libraries) {
        for (const auto& [storage, storageName] : kSketchStorageNames) {
            for (int height : {kShortGlyphRows, kTallGlyphRows}) {
                const std::string row =
                    std::string(library.Name) + " " + std::string(storageName) + " " + std::to_string(height);
                QTest::newRow(row.c_str()) << library.Id << storage << height << library.Start
                                           << library.AfterStart << library.TallStart << library.Backlight;
            }
        }
    }
}

// Start (and its status check, and the backlight), then every createChar into its slots, then the cursor,
// then one write per glyph with its code, whatever the library and storage.
void TestSketch::stepsInOrder() {
    QFETCH(TLcdLibraryId, library);
    QFETCH(TSketchStorage, storage);
    QFETCH(int, height);
    QFETCH(QString, start);
    QFETCH(QStringList, afterStart);
    QFETCH(QStringList, tallStart);
    QFETCH(QString, backlight);
    // Four tall glyphs or eight short ones both fill all eight slots, because a 5 x 10 glyph takes
    // two slots. This lets the createChar check below expect slots 0 to 7 in either case.
    const bool tall = height == kTallGlyphRows;
    const TGlyphSet set = tall ? TallSet(4) : ShortSet(8);
    TSketchOptions options;
    options.Library = library;
    options.Storage = storage;
    // Tall glyphs go on a single line of 16, because a 5 x 10 set on two lines is refused, as the
    // refused rows show.
    options.Size = {16, tall ? 1 : 2};
    const TSketch sketch = MakeSketch(set, options);
    QVERIFY2(sketch.Ok(), sketch.Error.c_str());
    const QStringList steps = SetupStatements(sketch.Text);

    // Finds the start by prefix, then compares the statements right after it with AfterStart, such
    // as hd44780's three-line status check.
    const int started = IndexOfFirst(steps, start);
    QVERIFY2(started >= 0, qPrintable(steps.join('\n')));
    if (!afterStart.isEmpty())
        QCOMPARE(steps.mid(started + 1, afterStart.size()), afterStart);
    // The font statements may come at or after the start, but they must appear in TallStart's
    // order with nothing between them. Where they select the font by a command rather than a
    // constant, the sketch must not name 5x10DOTS anywhere.
    if (tall) {
        const int at = steps.indexOf(tallStart.front());
        QVERIFY2(at >= started && steps.mid(at, tallStart.size()) == tallStart, qPrintable(steps.join('\n')));
        if (!tallStart.front().contains("5x10DOTS"))
            QVERIFY(sketch.Text.find("5x10DOTS") == std::string::npos);
    }
    // With no backlight statement to find, light falls back to started, so the later check
    // compares createChar against the start alone.
    const int light = backlight.isEmpty() ? started : steps.indexOf(backlight);
    QVERIFY(light >= started);

    // Keeps only the first argument, e.g. "lcd.createChar(3", so the storage-dependent second
    // argument does not matter. The loop also remembers the last load, for the cursor check.
    QStringList loads;
    int lastLoad = -1;
    for (int i = 0; i < steps.size(); ++i) {
        if (steps[i].startsWith("lcd.createChar(")) {
            loads << steps[i].section(',', 0, 0);
            lastLoad = i;
        }
    }
    QStringList allSlots;
    for (int slot = 0; slot < 8; ++slot)
        allSlots << "lcd.createChar(" + QString::number(slot);
    // The list must be exactly slots 0 to 7 in ascending order, so a repeated, skipped or
    // reordered slot fails.
    QCOMPARE(loads, allSlots); // the whole character RAM, each slot once
    QVERIFY(IndexOfFirst(steps, "lcd.createChar(") > qMax(started, light));

    // The cursor is placed only after the last character is loaded.
    const int cursor = steps.indexOf("lcd.setCursor(0, 0);");
    QVERIFY(cursor > lastLoad);
    QStringList writes;
    // Everything after the cursor must be a write: no other statement may follow in setup().
    for (int i = cursor + 1; i < steps.size(); ++i)
        writes << steps[i];
    QStringList expected;
    for (std::size_t i = 0; i < set.Glyphs.size(); ++i) {
        // A tall glyph i takes slots 2i and 2i + 1 and is shown by its first code, so t3 is
        // written as byte(6), while a short g3 is written as byte(3).
        const int code = static_cast<int>(i) * (tall ? 2 : 1);
        expected << QString("lcd.write(byte(%1)); // %2")
                        .arg(code)
                        .arg(QString::fromStdString(set.Glyphs[i].Name));
    }
    QCOMPARE(writes, expected);
}

// Each row gives the first glyph's declaration, the exact run of statements that loads it, and a
// text that must not appear anywhere in the sketch.
void TestSketch::handOver_data() {
    QTest::addColumn<TLcdLibraryId>("library");
    QTest::addColumn<TSketchStorage>("storage");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("declaration"); // of the first glyph
    QTest::addColumn<QStringList>("load");    // its statements, up to its last createChar
    QTest::addColumn<QString>("absent");

    // Row 1 comes from glyph 0 in ShortSet and TallSet. The tall array is the ten rows plus six
    // zeros, filling two eight-byte slots whose second half is passed as t0 + 8.
    const QString shortRows = "{1, 0, 10, 31, 31, 14, 4, 31}";
    const QString tallRows = "{1, 4, 14, 21, 4, 4, 4, 4, 17, 31, 0, 0, 0, 0, 0, 0}";
    // Libraries that read RAM get a copy of a const or PROGMEM array in a buffer.
    QTest::newRow("liquidcrystal plain")
        << TLcdLibraryId::LiquidCrystal << TSketchStorage::Plain << 8 << "byte g0[8] = " + shortRows
        << QStringList{"lcd.createChar(0, g0);"} << "rowBuffer";
    QTest::newRow("liquidcrystal const")
        << TLcdLibraryId::LiquidCrystal << TSketchStorage::Const << 8 << "const byte g0[8] = " + shortRows
        << QStringList{"byte rowBuffer[8];", "memcpy(rowBuffer, g0, 8);", "lcd.createChar(0, rowBuffer);"}
        << "PROGMEM";
    QTest::newRow("liquidcrystal progmem")
        << TLcdLibraryId::LiquidCrystal << TSketchStorage::Progmem << 8
        << "const byte g0[8] PROGMEM = " + shortRows
        << QStringList{"byte rowBuffer[8];", "memcpy_P(rowBuffer, g0, 8);", "lcd.createChar(0, rowBuffer);"}
        << "lcd.createChar(0, g0";
    // LiquidCrystal_PCF8574 reads a const uint8_t array from program memory from 2.0 on, 1.x from RAM only:
    // a copy serves both.
    QTest::newRow("pcf8574 progmem tall")
        << TLcdLibraryId::LiquidCrystalPcf8574V2 << TSketchStorage::Progmem << 10
        << "const byte t0[16] PROGMEM = " + tallRows
        << QStringList{"byte rowBuffer[8];", "memcpy_P(rowBuffer, t0, 8);", "lcd.createChar(0, rowBuffer);",
                       "memcpy_P(rowBuffer, t0 + 8, 8);", "lcd.createChar(1, rowBuffer);"}
        << "lcd.createChar(0, t0";
    QTest::newRow("pcf8574 const") << TLcdLibraryId::LiquidCrystalPcf8574V2 << TSketchStorage::Const << 8
                                   << "const byte g0[8] = " + shortRows
                                   << QStringList{"byte rowBuffer[8];", "memcpy(rowBuffer, g0, 8);",
                                                  "lcd.createChar(0, rowBuffer);"}
                                   << "lcd.createChar(0, g0";
    // LiquidCrystal_I2C's const char * overload is in no release (1.1.2 reads RAM only): copy from flash.
    QTest::newRow("i2c progmem") << TLcdLibraryId::LiquidCrystalI2C << TSketchStorage::Progmem << 8
                                 << "const byte g0[8] PROGMEM = " + shortRows
                                 << QStringList{"byte rowBuffer[8];", "memcpy_P(rowBuffer, g0, 8);",
                                                "lcd.createChar(0, rowBuffer);"}
                                 << "const char *";
    QTest::newRow("i2c progmem tall")
        << TLcdLibraryId::LiquidCrystalI2C << TSketchStorage::Progmem << 10
        << "const byte t0[16] PROGMEM = " + tallRows
        << QStringList{"byte rowBuffer[8];", "memcpy_P(rowBuffer, t0, 8);", "lcd.createChar(0, rowBuffer);",
                       "memcpy_P(rowBuffer, t0 + 8, 8);", "lcd.createChar(1, rowBuffer);"}
        << "const char *";
    // hd44780 reads any const array from program memory: PROGMEM goes straight in, a const RAM array is
    // copied into a buffer that is not const.
    QTest::newRow("hd44780 progmem") << TLcdLibraryId::Hd44780 << TSketchStorage::Progmem << 8
                                     << "const byte g0[8] PROGMEM = " + shortRows
                                     << QStringList{"lcd.createChar(0, g0);"} << "rowBuffer";
    QTest::newRow("hd44780 const") << TLcdLibraryId::Hd44780 << TSketchStorage::Const << 8
                                   << "const byte g0[8] = " + shortRows
                                   << QStringList{"byte rowBuffer[8];", "memcpy(rowBuffer, g0, 8);",
                                                  "lcd.createChar(0, rowBuffer);"}
                                   << "PROGMEM";
    QTest::newRow("hd44780 plain tall")
        << TLcdLibraryId::Hd44780 << TSketchStorage::Plain << 10 << "byte t0[16] = " + tallRows
        << QStringList{"lcd.createChar(0, t0);", "lcd.createChar(1, t0 + 8);"} << "rowBuffer";
}

void TestSketch::handOver() {
    QFETCH(TLcdLibraryId, library);
    QFETCH(TSketchStorage, storage);
    QFETCH(int, height);
    QFETCH(QString, declaration);
    QFETCH(QStringList, load);
    QFETCH(QString, absent);
    TSketchOptions options;
    options.Library = library;
    options.Storage = storage;
    options.Size = {16, height == kTallGlyphRows ? 1 : 2};
    // Two glyphs are enough to show the declaration and loading pattern of the first one, and the
    // size follows the same one-line rule for tall glyphs as in stepsInOrder.
    const TSketch sketch = MakeSketch(height == kTallGlyphRows ? TallSet(2) : ShortSet(2), options);
    QVERIFY2(sketch.Ok(), sketch.Error.c_str());
    const QString text = QString::fromStdString(sketch.Text);
    // Surrounding the declaration with a newline and ";\n" makes it match a whole statement rather
    // than part of a longer declaration.
    QVERIFY2(text.contains("\n" + declaration + ";\n"), qPrintable(text));
    const QStringList steps = SetupStatements(sketch.Text);
    // Anchors on the first load statement and compares the run that follows. For tall glyphs, both
    // halves go through the same rowBuffer, each copied just before its createChar.
    const int first = steps.indexOf(load.first());
    QVERIFY2(first >= 0, qPrintable(steps.join('\n')));
    QCOMPARE(steps.mid(first, load.size()), load);
    QVERIFY2(!text.contains(absent), qPrintable(text));
}

// A plain 5 x 8 set is declared exactly as the main window prints each character.
void TestSketch::plainArraysAreTheMainWindowsLines() {
    const TGlyphSet set = ShortSet(3);
    const TSketch sketch = MakeSketch(set, TSketchOptions{});
    QVERIFY(sketch.Ok());
    for (const auto& glyph : set.Glyphs) {
        TRowValues values{};
        for (int r = 0; r < kRows; ++r)
            values[static_cast<std::size_t>(r)] = glyph.Rows[static_cast<std::size_t>(r)];
        const std::string line = DeclarationLine(glyph.Name, values);
        QVERIFY2(sketch.Text.find("\n" + line + "\n") != std::string::npos, line.c_str());
    }
}

// An address of -1 leaves options.Address unset, so the row shows the library's own default, or
// for hd44780 no argument at all.
void TestSketch::displayObject_data() {
    QTest::addColumn<TLcdLibraryId>("library");
    QTest::addColumn<int>("address"); // -1: none given
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("includes");

    QTest::newRow("liquidcrystal") << TLcdLibraryId::LiquidCrystal << -1
                                   << "LiquidCrystal lcd(7, 8, 9, 10, 11, 12);"
                                   << QStringList{"LiquidCrystal.h"};
    QTest::newRow("i2c default address")
        << TLcdLibraryId::LiquidCrystalI2C << -1 << "LiquidCrystal_I2C lcd(0x27, 20, 4);"
        << QStringList{"Wire.h", "LiquidCrystal_I2C.h"};
    QTest::newRow("i2c 0x3F") << TLcdLibraryId::LiquidCrystalI2C << 0x3f
                              << "LiquidCrystal_I2C lcd(0x3F, 20, 4);"
                              << QStringList{"Wire.h", "LiquidCrystal_I2C.h"};
    QTest::newRow("hd44780 finds its address")
        << TLcdLibraryId::Hd44780 << -1 << "hd44780_I2Cexp lcd;"
        << QStringList{"Wire.h", "hd44780.h", "hd44780ioClass/hd44780_I2Cexp.h"};
    QTest::newRow("hd44780 given one")
        << TLcdLibraryId::Hd44780 << 0x20 << "hd44780_I2Cexp lcd(0x20);"
        << QStringList{"Wire.h", "hd44780.h", "hd44780ioClass/hd44780_I2Cexp.h"};
    QTest::newRow("pcf8574") << TLcdLibraryId::LiquidCrystalPcf8574V2 << -1
                             << "LiquidCrystal_PCF8574 lcd(0x27);"
                             << QStringList{"Wire.h", "LiquidCrystal_PCF8574.h"};
}

void TestSketch::displayObject() {
    QFETCH(TLcdLibraryId, library);
    QFETCH(int, address);
    QFETCH(QString, object);
    QFETCH(QStringList, includes);
    TSketchOptions options;
    options.Library = library;
    options.Size = {20, 4};
    // Every library is given the same six pins, but only the parallel LiquidCrystal object is
    // expected to show them.
    options.Pins = {7, 8, 9, 10, 11, 12};
    if (address >= 0)
        options.Address = address;
    const TSketch sketch = MakeSketch(ShortSet(1), options);
    QVERIFY(sketch.Ok());
    const QString text = QString::fromStdString(sketch.Text);
    QVERIFY2(text.contains("\n" + object + "\n"), qPrintable(text));
    QStringList found;
    // mid(10) drops the ten characters of "#include <" and chopped(1) drops the ">", so "#include
    // <Wire.h>" gives "Wire.h". The list is compared in order.
    for (const auto& line : text.split('\n')) {
        if (line.startsWith("#include <"))
            found << line.mid(10).chopped(1);
    }
    QCOMPARE(found, includes);
    // LiquidCrystal takes its size in begin(); the other libraries only need "20, 4" somewhere,
    // such as in the LiquidCrystal_I2C constructor.
    QVERIFY(text.contains(library == TLcdLibraryId::LiquidCrystal ? "lcd.begin(20, 4);" : "20, 4"));
}

// More glyphs than columns continue at the start of the next line.
void TestSketch::writesWrapOntoTheNextLine() {
    TSketchOptions options;
    options.Size = {5, 2};
    const TSketch sketch = MakeSketch(ShortSet(7), options);
    QVERIFY(sketch.Ok());
    const QStringList steps = SetupStatements(sketch.Text);
    const int cursor = steps.indexOf("lcd.setCursor(0, 0);");
    QCOMPARE(steps.mid(cursor + 5, 4),
             QStringList({"lcd.write(byte(4)); // g4", "lcd.setCursor(0, 1);", "lcd.write(byte(5)); // g5",
                          "lcd.write(byte(6)); // g6"}));
}

// --text: runs of ASCII in one print() each, every other code by write(byte(n)), each line from its start.
void TestSketch::textIsPrintedAndWritten() {
    TSketchOptions options;
    // Codes 0 and 1 are glyph slots and are written with their glyph's name. 0x7E, 0xDF and 0x5C
    // are written as decimal bytes 126, 223 and 92, and the second line begins with its own
    // setCursor.
    options.Text = {{'T', ' ', 0, 1, 0x7E, 'a', '"', '?', '?', '?', 0xDF, 0x5C}, {0x10, 'x'}};
    const TSketch sketch = MakeSketch(ShortSet(2), options);
    QVERIFY(sketch.Ok());
    const QStringList steps = SetupStatements(sketch.Text);
    const int cursor = steps.indexOf("lcd.setCursor(0, 0);");
    // The quote is escaped, and each question mark after the first is written as \? so that no two
    // stand side by side, which C would read as a trigraph.
    QCOMPARE(steps.mid(cursor + 1),
             QStringList({"lcd.print(\"T \");", "lcd.write(byte(0)); // g0", "lcd.write(byte(1)); // g1",
                          "lcd.write(byte(126));", "lcd.print(\"a\\\"?\\?\\?\");", "lcd.write(byte(223));",
                          "lcd.write(byte(92));", "lcd.setCursor(0, 1);", "lcd.write(byte(16));",
                          "lcd.print(\"x\");"}));
}

// Each row is a set and display size that MakeSketch must refuse, along with a part of the message
// it must give.
void TestSketch::refused_data() {
    QTest::addColumn<TGlyphSet>("set");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("message");

    QTest::newRow("nine 5 x 8") << ShortSet(9) << 16 << 2 << "9 glyphs, but the controller holds 8";
    QTest::newRow("five 5 x 10") << TallSet(5) << 16 << 1 << "5 glyphs of 5 x 10, but the controller holds 4";
    QTest::newRow("5 x 10 on two lines")
        << TallSet(1) << 16 << 2 << "5 x 10 characters need a display driven as one line";
    QTest::newRow("none") << TGlyphSet{} << 16 << 2 << "no glyphs";
    // The same two-glyph set is reused with its second name changed: first to the display object's
    // name, then to a name the expected message says would collide.
    TGlyphSet taken = ShortSet(2);
    taken.Glyphs[1].Name = "lcd";
    QTest::newRow("named lcd") << taken << 16 << 2 << "a glyph named 'lcd' would collide";
    taken.Glyphs[1].Name = "B101";
    QTest::newRow("named like a binary constant") << taken << 16 << 2 << "a glyph named 'B101' would collide";
    // Eight glyphs need eight cells, but a 4 x 1 display has only four.
    QTest::newRow("more than the display shows")
        << ShortSet(8) << 4 << 1 << "8 glyphs do not fit on a 4 x 1 display";
}

// A refusal must leave Text empty and put the reason in Error; the message only has to be
// contained in Error.
void TestSketch::refused() {
    QFETCH(TGlyphSet, set);
    QFETCH(int, columns);
    QFETCH(int, lines);
    QFETCH(QString, message);
    TSketchOptions options;
    options.Size = {columns, lines};
    const TSketch sketch = MakeSketch(set, options);
    QVERIFY(!sketch.Ok());
    QVERIFY(sketch.Text.empty());
    QVERIFY2(QString::fromStdString(sketch.Error).contains(message), sketch.Error.c_str());
}

// Value is what parsers prints: an address in decimal ("0x27" gives 39), pins joined by spaces, a
// library's record key, and a storage as its enum number.
void TestSketch::parsers_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // as the test prints it; empty: refused
    QTest::addColumn<QString>("message");

    QTest::newRow("address") << "address"
                             << "0x27"
                             << "39"
                             << "";
    QTest::newRow("address upper case") << "address"
                                        << "0X3F"
                                        << "63"
                                        << "";
    // An address is accepted only in hexadecimal with a 0x or 0X prefix, so decimal "39" is
    // refused even though it equals 0x27.
    QTest::newRow("address decimal") << "address"
                                     << "39"
                                     << ""
                                     << "in hexadecimal";
    QTest::newRow("address reserved low") << "address"
                                          << "0x07"
                                          << ""
                                          << "reserved";
    QTest::newRow("address reserved high") << "address"
                                           << "0x78"
                                           << ""
                                           << "reserved";
    QTest::newRow("address not hex") << "address"
                                     << "0x2G"
                                     << ""
                                     << "malformed I2C address '0x2G'";
    QTest::newRow("address empty digits") << "address"
                                          << "0x"
                                          << ""
                                          << "malformed";

    QTest::newRow("pins") << "pins"
                          << "12,11,5,4,3,2"
                          << "12 11 5 4 3 2"
                          << "";
    QTest::newRow("pins with blanks") << "pins"
                                      << "8, 9, 4, 5, 6, 7"
                                      << "8 9 4 5 6 7"
                                      << "";
    QTest::newRow("pins five") << "pins"
                               << "12,11,5,4,3"
                               << ""
                               << "expected six pin numbers";
    QTest::newRow("pins seven") << "pins"
                                << "12,11,5,4,3,2,1"
                                << ""
                                << "expected six pin numbers";
    QTest::newRow("pins twice") << "pins"
                                << "12,11,5,4,3,12"
                                << ""
                                << "pin 12 is given twice";
    QTest::newRow("pins empty item") << "pins"
                                     << "12,,5,4,3,2"
                                     << ""
                                     << "malformed pin list";
    QTest::newRow("pins too big") << "pins"
                                  << "12,11,5,4,3,256"
                                  << ""
                                  << "malformed pin list";
    QTest::newRow("pins negative") << "pins"
                                   << "12,11,5,4,3,-2"
                                   << ""
                                   << "malformed pin list";

    // The option name "hd44780-i2cexp" resolves to the record whose key is "hd44780", so the name
    // and the key need not be the same.
    QTest::newRow("library") << "library"
                             << "hd44780-i2cexp"
                             << "hd44780"
                             << "";
    QTest::newRow("library unknown")
        << "library"
        << "u8glib"
        << ""
        << "unknown library 'u8glib' (expected liquidcrystal, liquidcrystal-i2c, "
           "hd44780-i2cexp, liquidcrystal-pcf8574)";
    QTest::newRow("library case") << "library"
                                  << "LiquidCrystal"
                                  << ""
                                  << "unknown library";
    QTest::newRow("storage") << "storage"
                             << "progmem"
                             << "2"
                             << "";
    QTest::newRow("storage unknown") << "storage"
                                     << "flash"
                                     << ""
                                     << "unknown storage 'flash'";
}

// Any kind other than address, pins or library goes to ParseSketchStorage.
void TestSketch::parsers() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const std::string input = text.toStdString();
    QString got;
    std::string error;
    if (kind == "address") {
        const auto parsed = ParseI2cAddress(input);
        if (parsed.Value)
            got = QString::number(*parsed.Value);
        error = parsed.Error;
    } else if (kind == "pins") {
        const auto parsed = ParseParallelPins(input);
        if (parsed.Value) {
            QStringList pins;
            for (int pin : *parsed.Value)
                pins << QString::number(pin);
            got = pins.join(' ');
        }
        error = parsed.Error;
    } else if (kind == "library") {
        const auto parsed = ParseLcdLibrary(input);
        if (parsed.Value)
            got = QString::fromStdString(std::string(LcdLibrary(*parsed.Value).Key));
        error = parsed.Error;
    } else {
        const auto parsed = ParseSketchStorage(input);
        if (parsed.Value)
            got = QString::number(static_cast<int>(*parsed.Value));
        error = parsed.Error;
    }
    // Got stays empty on refusal. Error must be empty exactly when no message is expected, and for
    // accepted rows the contains check with an empty message always passes.
    QCOMPARE(got, value);
    QCOMPARE(error.empty(), message.isEmpty());
    QVERIFY2(QString::fromStdString(error).contains(message), error.c_str());
}

// Runs every slot without creating a QApplication. The moc include supplies the meta-object code
// for this Q_OBJECT class, which is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestSketch)
#include "tst_sketch.moc"
