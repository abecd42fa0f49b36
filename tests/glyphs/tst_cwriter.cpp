// C output and transforms: the main window's line by default, every notation, type and storage, the header.
#include "glyphs/CWriter.h"
#include "glyphs/Transforms.h"

#include <QtTest/QtTest>

namespace {

// The rows are 5-bit patterns, one per dot row, so each expected declaration is these same numbers
// in another notation: 10 is 0x0A in hex and 0b01010 or B01010 in binary, padded to five digits.
TGlyph Heart() {
    TGlyph glyph;
    glyph.Name = "heart";
    glyph.Rows = {0, 10, 31, 31, 14, 4, 0, 0};
    return glyph;
}

} // namespace

class TestCWriter : public QObject {
    Q_OBJECT
private slots:
    void declarations_data();
    void declarations();
    void header();
    void headerNameClash_data();
    void headerNameClash();
    void transforms_data();
    void transforms();
    void badTransformsAreRefused();
};

// The enums travel through the table as int and are cast back in declarations(). Each row is one
// notation, type and storage combination, with the one-line declaration of Heart() that it must
// produce.
void TestCWriter::declarations_data() {
    using O = TCOptions;
    QTest::addColumn<int>("notation");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("storage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default is the main window's line")
        << int(O::TNotation::Decimal) << int(O::TType::Byte) << int(O::TStorage::Plain)
        << "byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};\n";
    QTest::newRow("hex const uint8_t")
        << int(O::TNotation::Hex) << int(O::TType::Uint8) << int(O::TStorage::Const)
        << "const uint8_t heart[8] = {0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00};\n";
    // Progmem storage adds const in front even with the Byte type, and PROGMEM comes after the
    // array size.
    QTest::newRow("binary PROGMEM")
        << int(O::TNotation::Binary) << int(O::TType::Byte) << int(O::TStorage::Progmem)
        << "const byte heart[8] PROGMEM = {0b00000, 0b01010, 0b11111, 0b11111, 0b01110, "
           "0b00100, 0b00000, 0b00000};\n";
    QTest::newRow("Arduino B")
        << int(O::TNotation::Arduino) << int(O::TType::Byte) << int(O::TStorage::Plain)
        << "byte heart[8] = {B00000, B01010, B11111, B11111, B01110, B00100, B00000, B00000};\n";
}

void TestCWriter::declarations() {
    QFETCH(int, notation);
    QFETCH(int, type);
    QFETCH(int, storage);
    QFETCH(QString, expected);
    TCOptions options;
    options.Notation = static_cast<TCOptions::TNotation>(notation);
    options.Type = static_cast<TCOptions::TType>(type);
    options.Storage = static_cast<TCOptions::TStorage>(storage);
    QCOMPARE(QString::fromStdString(Declaration(Heart(), options)), expected);
}

// Two glyphs check the table's order and its count. With OnePerLine and Hex, each value gets its
// own line with a dot picture. The last value has no comma but two spaces, so its comment lines up
// with the others. The guard drops the directory, upper-cases the name and turns '-' and '.' into
// '_'.
void TestCWriter::header() {
    TGlyphSet set;
    set.Glyphs = {Heart(), Heart()};
    set.Glyphs[1].Name = "bar";
    TCOptions options;
    options.OnePerLine = true;
    options.Notation = TCOptions::TNotation::Hex;
    THeaderOptions header;
    header.Guard = GuardFromFileName("out/my-glyphs.h");
    header.Command = "glyphkiln-cli convert a.glyphs --to header";
    const QString text = QString::fromStdString(WriteHeader(set, options, header));
    QVERIFY2(text.contains("glyphkiln-cli convert a.glyphs --to header\n"), qPrintable(text));
    QVERIFY(text.contains("#ifndef MY_GLYPHS_H\n#define MY_GLYPHS_H\n"));
    QVERIFY(text.contains("#include <Arduino.h>\n"));
    QVERIFY(text.contains("byte heart[8] = {\n    0x00, // .....\n    0x0A, // .#.#.\n"));
    QVERIFY(text.contains("    0x00  // .....\n};\n"));
    QVERIFY(text.contains("#define GLYPHS_COUNT 2\nbyte* const glyphs[GLYPHS_COUNT] = {heart, bar};\n"));
    QVERIFY(text.endsWith("#endif\n"));

    // The same options are reused, still one per line and in hex. Only type and storage change,
    // and they switch the include to stdint.h and the table's element type to const uint8_t*.
    options.Type = TCOptions::TType::Uint8;
    options.Storage = TCOptions::TStorage::Const;
    const QString plainC = QString::fromStdString(WriteHeader(set, options, header));
    QVERIFY(plainC.contains("#include <stdint.h>\n"));
    QVERIFY(plainC.contains("const uint8_t* const glyphs[GLYPHS_COUNT]"));
}

// The header's own names (the table, its count, the include guard) against each other, the glyphs' names and
// the Arduino core's: a clash would not compile, so it is refused with the option that mends it.
void TestCWriter::headerNameClash_data() {
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QString>("guard");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refusal"); // a part of it; empty: no clash
    QTest::newRow("own names apart") << "heart"
                                     << "GLYPHS_H"
                                     << "glyphs"
                                     << "";
    QTest::newRow("guard is the table") << "heart"
                                        << "icons"
                                        << "icons"
                                        << "the include guard 'icons' is also the name of the table 'icons'";
    QTest::newRow("guard is the count") << "heart"
                                        << "ICONS_COUNT"
                                        << "icons"
                                        << "guard 'ICONS_COUNT' is also the name of the count 'ICONS_COUNT'";
    QTest::newRow("guard the core defines") << "heart"
                                            << "Arduino_h"
                                            << "glyphs"
                                            << "'Arduino_h' is a name the Arduino core defines";
    QTest::newRow("glyph is the table") << "glyphs"
                                        << "GLYPHS_H"
                                        << "glyphs"
                                        << "a glyph named 'glyphs' would collide with the header's table";
    QTest::newRow("glyph is the count") << "GLYPHS_COUNT"
                                        << "GLYPHS_H"
                                        << "glyphs"
                                        << "would collide with the header's count 'GLYPHS_COUNT'";
    QTest::newRow("glyph is the guard") << "GLYPHS_H"
                                        << "GLYPHS_H"
                                        << "glyphs"
                                        << "would be erased by the header's include guard 'GLYPHS_H'";
    // GLYPHS_COUNT only clashes while the table is "glyphs". With the table "icons" the count is
    // ICONS_COUNT, so the glyph's name is free.
    QTest::newRow("count of another table") << "GLYPHS_COUNT"
                                            << "ICONS_H"
                                            << "icons"
                                            << "";
}

// The first glyph is renamed "first" so that the only name under test is the row's, given to the
// second glyph.
void TestCWriter::headerNameClash() {
    QFETCH(QString, glyph);
    QFETCH(QString, guard);
    QFETCH(QString, table);
    QFETCH(QString, refusal);
    TGlyphSet set;
    set.Glyphs = {Heart(), Heart()};
    set.Glyphs[1].Name = glyph.toStdString();
    set.Glyphs[0].Name = "first";
    THeaderOptions header;
    header.Guard = guard.toStdString();
    header.TableName = table.toStdString();
    const QString clash = QString::fromStdString(HeaderNameClash(set, header));
    // An empty refusal demands that no clash is reported. QString::contains of an empty string is
    // true, so the second check only bites on rows that expect a refusal.
    QCOMPARE(clash.isEmpty(), refusal.isEmpty());
    QVERIFY2(clash.contains(refusal), qPrintable(clash));
}

// Rows are compared as comma-joined numbers of the arrow set in transforms(). For example, mirror
// turns 8 (01000) into 2 (00010) and 1 into 16. A shift-left pushes 31's top dot out, leaving 30,
// while a roll-left carries it back to the bottom, keeping 31.
void TestCWriter::transforms_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("rows");
    // From 4, 8, 31, 8, 4, 0, 0, 1: an arrow pointing left and a dot in the corner.
    QTest::newRow("invert") << QStringList{"invert"} << "27,23,0,23,27,31,31,30";
    QTest::newRow("mirror") << QStringList{"mirror"} << "4,2,31,2,4,0,0,16";
    QTest::newRow("flip") << QStringList{"flip"} << "1,0,0,4,8,31,8,4";
    QTest::newRow("shift left loses a column") << QStringList{"shift-left"} << "8,16,30,16,8,0,0,2";
    QTest::newRow("roll left brings it back") << QStringList{"roll-left=1"} << "8,16,31,16,8,0,0,2";
    QTest::newRow("shift right by 2") << QStringList{"shift-right=2"} << "1,2,7,2,1,0,0,0";
    // Rolling up by 3 starts at the fourth row and wraps around: 8,4,0,0,1 followed by the first
    // three rows, 4,8,31.
    QTest::newRow("roll up by 3") << QStringList{"roll-up=3"} << "8,4,0,0,1,4,8,31";
    QTest::newRow("shift down") << QStringList{"shift-down=2"} << "0,0,4,8,31,8,4,0";
    // Flip gives 1,0,0,4,8,31,8,4, and then shift-up drops the first row and fills the bottom with
    // 0. The other order shifts first, giving 8,31,8,4,0,0,1,0, and then flips that.
    QTest::newRow("order matters: flip then shift") << QStringList{"flip", "shift-up"} << "0,0,4,8,31,8,4,0";
    QTest::newRow("order matters: shift then flip") << QStringList{"shift-up", "flip"} << "0,1,0,0,4,8,31,8";
    // A glyph is 5 dots wide, so rolling by 5 brings every dot back to its place.
    QTest::newRow("roll by the width is no change") << QStringList{"roll-right=5"} << "4,8,31,8,4,0,0,1";
}

// Steps are parsed and applied in list order, which is what the two "order matters" rows depend
// on. QVERIFY returns from the test on failure, so *t is only reached for a parsed step.
void TestCWriter::transforms() {
    QFETCH(QStringList, steps);
    QFETCH(QString, rows);
    TGlyphSet set;
    set.Glyphs = {Heart()};
    set.Glyphs[0].Rows = {4, 8, 31, 8, 4, 0, 0, 1}; // an arrow: no symmetry hides a wrong transform
    std::vector<TTransform> transforms;
    for (const auto& step : steps) {
        const auto t = ParseTransform(step.toStdString());
        QVERIFY(t);
        transforms.push_back(*t);
    }
    ApplyTransforms(set, transforms);
    QStringList values;
    for (const auto value : set.Glyphs[0].Rows)
        values << QString::number(value);
    QCOMPARE(values.join(','), rows);
}

// Each text must be refused. The list covers a direction left out or empty, unknown directions, a
// missing, negative or non-numeric count, junk after the count, the wrong case, and a count on a
// step that takes none. The text itself is printed as the failure message.
void TestCWriter::badTransformsAreRefused() {
    for (const char* text : {"", "shift", "shift-", "shift-sideways", "roll-up=", "roll-up=-1", "roll-up=x",
                             "shift-left=1x", "Invert", "flip=2"})
        QVERIFY2(!ParseTransform(text), text);
}

QTEST_APPLESS_MAIN(TestCWriter)
#include "tst_cwriter.moc"
