// glyphkiln-cli plan as a user runs it: the screens file's mistakes at their line and column, screens that
// do not fit with their way out, and what a plan says about its slots.
#include "tests/support/CliRun.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Two glyphs, each a name line and 8 rows of 5 dots with '#' set; the bell's rows read as bits are
// 4, 14, 14, 14, 31, 0, 4, 0, which is the 040e0e0e1f000400 and the sketch array that the later
// tests look for.
const QByteArray kIcons = "glyph bell\n..#..\n.###.\n.###.\n.###.\n#####\n.....\n..#..\n.....\n"
                          "glyph heart\n.....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n.....\n";

// A failed QVERIFY or QCOMPARE here returns from this helper only; the test is still marked
// failed, but the caller goes on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the count written with the size catches a short write as well as a failed one.
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestPlanCommand : public QObject {
    Q_OBJECT

private slots:
    void mistakes_data();
    void mistakes();
    void sharedCharactersKeepTheirSlots();
    void outputs();
};

void TestPlanCommand::mistakes_data() {
    QTest::addColumn<QByteArray>("screens");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    // Only a prefix: mistakes() checks it with startsWith, so wording after it, such as a list of
    // expected lines or the way out, may change freely.
    QTest::addColumn<QByteArray>("err"); // the start of standard error

    QTest::newRow("an unknown line") << QByteArray("display 16x2\nscren one\n") << QStringList() << 1
                                     << QByteArray(
                                            "s.screens:2:1: error: unknown line 'scren one' (expected");
    // Column 3 because two spaces come before the '|'.
    QTest::newRow("text before any screen")
        << QByteArray("  |Hello\n") << QStringList() << 1
        << QByteArray("s.screens:1:3: error: a line of text before the first 'screen NAME'\n");
    QTest::newRow("two screens of one name")
        << QByteArray("screen a\n|x\nscreen a\n|y\n") << QStringList() << 1
        << QByteArray("s.screens:3:1: error: a second screen named 'a' (the first is on line 1)\n");
    QTest::newRow("a setting after the screens")
        << QByteArray("screen a\n|x\ndisplay 20x4\n") << QStringList() << 1
        << QByteArray("s.screens:3:1: error: 'display' stands before the first screen\n");
    QTest::newRow("no screens") << QByteArray("# nothing yet\n") << QStringList() << 1
                                << QByteArray(
                                       "s.screens: error: no screens (a screen starts with 'screen NAME')\n");
    QTest::newRow("a size the controller does not drive")
        << QByteArray("display 80x2\nscreen a\n|x\n") << QStringList() << 1
        << QByteArray("s.screens: error: display size '80x2' is not one the controller drives");
    // Column 5 points at the backslash in "|ok \{bel}", after '|', 'o', 'k' and the space.
    QTest::newRow("a character of a name no glyph has")
        << QByteArray("glyphs icons.glyphs\nscreen a\n|ok \\{bel}\n") << QStringList() << 1
        << QByteArray("s.screens:3:5: error: no character named 'bel' among your glyphs (bell, heart)\n");
    QTest::newRow("a slot named by its code")
        << QByteArray("screen a\n|ok \\1\n") << QStringList() << 1
        << QByteArray("s.screens:2:5: error: a screen names its own characters, \\{name}, not their slots");
    // The fault is reported at the screen's own line, 2:1, while the message names the line of
    // text and the first column past the 8 the display has.
    QTest::newRow("a line longer than the display")
        << QByteArray("display 8x1\nscreen wide\n|123456789\n") << QStringList() << 1
        << QByteArray("s.screens:2:1: error: screen 'wide': line 1: column 9 does not fit");
    QTest::newRow("a screen that needs 9 slots, with the way out")
        << QByteArray("glyphs icons.glyphs\nscreen pl\n|Zażółć gęślą\n|jaźń \\{bell}\n") << QStringList() << 1
        << QByteArray(
               "s.screens:2:1: error: screen 'pl': 9 characters the ROM lacks need a slot each, 7 of 8");
    // Only the start is fixed, since the path that follows depends on the temporary folder.
    QTest::newRow("a glyph file that is not there")
        << QByteArray("glyphs missing.glyphs\nscreen a\n|x\n") << QStringList() << 1
        << QByteArray("glyphkiln-cli: error: cannot read '");
    // Bad use of options exits with 2, while faults in the screens file exit with 1.
    QTest::newRow("--sketch without --library")
        << QByteArray("screen a\n|x\n") << QStringList{"--sketch", "x.ino"} << 2
        << QByteArray("glyphkiln-cli: error: --sketch needs --library\n");
}

void TestPlanCommand::mistakes() {
    QFETCH(QByteArray, screens);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Write(folder.filePath("icons.glyphs"), kIcons);
    Write(folder.filePath("s.screens"), screens);
    // The temporary folder is the working directory, so the relative names in the screens file and
    // the options resolve inside it.
    const TRun run = RunCli(QStringList{"plan", "s.screens"} + options, {}, folder.path());
    QCOMPARE(run.ExitCode, exitCode);
    QVERIFY2(run.Err.startsWith(err), run.Err.constData());
    // On every mistake nothing reaches standard output and no file is created: the folder holds
    // only the two inputs afterwards.
    QCOMPARE(run.Out, QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"icons.glyphs", "s.screens"}));
}

// Two screens share the bell: it keeps its slot, and going back and forth loads only the others.
void TestPlanCommand::sharedCharactersKeepTheirSlots() {
    QTemporaryDir folder;
    Write(folder.filePath("icons.glyphs"), kIcons);
    Write(folder.filePath("s.screens"), "glyphs icons.glyphs\n"
                                        "screen a\n|\\{bell} Größe\n"
                                        "screen b\n|\\{heart}\\{bell} Dziś\n");
    const TRun run = RunCli({"plan", "s.screens", "--format", "cells"}, {}, folder.path());
    QCOMPARE(run.ExitCode, 0);
    // Each screen's slots: the bell's is the same on both, and each line shows it there.
    QMap<QByteArray, QByteArray> bellSlot;
    QMap<QByteArray, QByteArray> firstLine;
    QByteArray screen;
    // Only the first line of each screen is kept; a slot line is known by its rows ending in the
    // bell's pattern, and mid(5, 1) takes the single slot digit after "slot ".
    for (const QByteArray& line : run.Out.split('\n')) {
        if (line.startsWith("screen "))
            screen = line.mid(7);
        else if (line.startsWith("line ") && !firstLine.contains(screen))
            firstLine[screen] = line.mid(5);
        else if (line.endsWith(" 040e0e0e1f000400"))
            bellSlot[screen] = line.mid(5, 1);
    }
    QCOMPARE(bellSlot.keys(), (QList<QByteArray>{"a", "b"}));
    QCOMPARE(bellSlot["a"], bellSlot["b"]);
    // ß has no ROM code, so its cell must begin with "0", a slot code below 8, right after the
    // ROM's ö at 0xef.
    QVERIFY(firstLine["a"].startsWith("0" + bellSlot["a"] + "204772ef0")); // bell, ' ', G, r, ö, then ß
    // mid(2, 2) is the second cell, since the heart fills the first two hex digits.
    QVERIFY(firstLine["b"].mid(2, 2) == "0" + bellSlot["b"]);
    // Going round, a loads nothing (ß stays in its slot) and b loads nothing either: 4 characters fit.
    const TRun table = RunCli({"plan", "s.screens"}, {}, folder.path());
    QCOMPARE(table.ExitCode, 0);
    // The columns are matched with their exact spacing, so any change to the table's layout fails
    // here; on failure the whole table is printed.
    QVERIFY2(table.Out.contains("\na           2  0 (-)"), table.Out.constData());
    QVERIFY2(table.Out.contains("\nb           3  0 (-)"), table.Out.constData());
}

// The sketch and the picture are written whole, and only they: standard output keeps the table.
void TestPlanCommand::outputs() {
    QTemporaryDir folder;
    Write(folder.filePath("icons.glyphs"), kIcons);
    Write(folder.filePath("s.screens"), "glyphs icons.glyphs\nscreen a\n|\\{bell} Größe\n");
    // -l gives the library that --sketch needs; without it the run would stop as in the mistakes
    // row above.
    const TRun run =
        RunCli({"plan", "s.screens", "--sketch", "out.ino", "-l", "liquidcrystal-i2c", "--render", "out.png"},
               {}, folder.path());
    QCOMPARE(run.ExitCode, 0);
    // 16 x 2 is the size used when the screens file has no display line.
    QVERIFY(run.Out.startsWith("1 screens on a 16 x 2 display"));
    QFile sketch(folder.filePath("out.ino"));
    QVERIFY(sketch.open(QIODevice::ReadOnly));
    const QByteArray text = sketch.readAll();
    QVERIFY(text.contains("#include <LiquidCrystal_I2C.h>"));
    QVERIFY(text.contains("void showScreen(uint8_t screen) {"));
    // The bell's rows from kIcons as decimals, followed by its name.
    QVERIFY(text.contains("{4, 14, 14, 14, 31, 0, 4, 0}, // bell"));
    QImage picture(folder.filePath("out.png"));
    // isNull covers both a missing file and one QImage cannot read as an image.
    QVERIFY(!picture.isNull());
}

// No GUI application is started: the tests only run the command and read back files and an image.
QTEST_GUILESS_MAIN(TestPlanCommand)
#include "tst_plancommand.moc"
