// How an Arduino program's files are found: a sketch folder's files in the order the Arduino build joins
// them, folders that hold no sketch, and the sketch folder a file is part of.
#include "arduino/SketchFolder.h"
#include "tests/support/Files.h"

#include <QtTest/QtTest>

// The slots follow the same QtTest pattern: each _data slot supplies rows for the slot of the same
// name.
class TestSketchFolder : public QObject {
    Q_OBJECT
private slots:
    void files_data();
    void files();
    void folderOf_data();
    void folderOf();
};

void TestSketchFolder::files_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("folder");    // as given, under the temporary folder
    QTest::addColumn<QStringList>("order"); // the files found, under the temporary folder
    QTest::addColumn<QString>("error");     // a part of it; empty: none
    // Expected order: the .ino named after the folder, the other .ino tabs, the folder's remaining
    // C/C++ files, and then those under src at any depth; notes.txt and readme.md are dropped.
    QTest::newRow("the build's order")
        << QStringList{"blink/b.ino",     "blink/blink.ino",   "blink/z.cpp",   "blink/a.h",
                       "blink/notes.txt", "blink/src/x/y.cpp", "blink/src/a.c", "blink/src/readme.md"}
        << "blink" << QStringList{"blink/blink.ino", "blink/b.ino",   "blink/a.h",
                                  "blink/z.cpp",     "blink/src/a.c", "blink/src/x/y.cpp"}
        << "";
    // Byte order puts C (0x43) before a (0x61), so C.h comes before a.hpp and b.h.
    QTest::newRow("sorted as bytes: capitals first")
        << QStringList{"s/s.ino", "s/b.h", "s/C.h", "s/a.hpp"} << "s"
        << QStringList{"s/s.ino", "s/C.h", "s/a.hpp", "s/b.h"} << "";
    // old.pde, named after its folder, is the main file and comes before a.ino.
    QTest::newRow("a .pde named after the folder")
        << QStringList{"old/a.ino", "old/old.pde"} << "old" << QStringList{"old/old.pde", "old/a.ino"} << "";
    // The folder has no t.ino, yet its files are still listed without an error.
    QTest::newRow("tabs without the main one")
        << QStringList{"t/other.ino", "t/x.h"} << "t" << QStringList{"t/other.ino", "t/x.h"} << "";
    // Names beginning with a dot are skipped, and so is every subfolder other than src.
    QTest::newRow("hidden files and other folders left out")
        << QStringList{"h/h.ino", "h/.h.ino.swp", "h/.tab.ino", "h/lib/x.cpp", "h/.git/a.cpp"} << "h"
        << QStringList{"h/h.ino"} << "";
    // The result still reads w/w.ino once the root is cut off, so the trailing slashes are not
    // carried into the paths.
    QTest::newRow("given with slashes after it")
        << QStringList{"w/w.ino"} << "w//" << QStringList{"w/w.ino"} << "";
    // A folder with no .ino gives no files and an error naming the main file it expected.
    QTest::newRow("no sketch in it") << QStringList{"lib/lib.cpp", "lib/lib.h"} << "lib" << QStringList{}
                                     << "/lib' is a folder with no sketch in it: expected lib.ino";
    // A folder that does not exist gives the system's error text.
    QTest::newRow("no folder at all")
        << QStringList{} << "missing" << QStringList{} << "/missing': No such file or directory";
}

// Cuts off the root by length alone, so every path found must lie under the root.
void TestSketchFolder::files() {
    QFETCH(QStringList, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, order);
    QFETCH(QString, error);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    MakeTree(root.path(), files);
    std::string why;
    QStringList found;
    for (const auto& path : SketchFolderFiles((root.path() + '/' + folder).toStdString(), &why))
        found << QString::fromStdString(path).mid(root.path().size() + 1);
    QCOMPARE(found, order);
    QCOMPARE(why.empty(), error.isEmpty());
    QVERIFY2(QString::fromStdString(why).contains(error), why.c_str());
}

void TestSketchFolder::folderOf_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("file");   // under the temporary folder, or "-"
    QTest::addColumn<QString>("folder"); // under the temporary folder; empty: none
    QTest::newRow("a tab of a sketch") << QStringList{"clock/clock.ino", "clock/face.h"} << "clock/face.h"
                                       << "clock";
    QTest::newRow("the main file itself") << QStringList{"clock/clock.ino"} << "clock/clock.ino"
                                          << "clock";
    // A path that goes through .. still finds the clock folder.
    QTest::newRow("named through ..")
        << QStringList{"clock/clock.ino", "clock/face.h", "other/x.h"} << "other/../clock/face.h"
        << "clock";
    // A folder whose main file is old.pde counts as a sketch folder for its tab b.ino.
    QTest::newRow("a .pde sketch") << QStringList{"old/old.pde", "old/b.ino"} << "old/b.ino"
                                   << "old";
    // a.ino is not named after misc, so misc is not a sketch folder and nothing is found.
    QTest::newRow("a folder of no sketch") << QStringList{"misc/a.ino", "misc/b.h"} << "misc/b.h"
                                           << "";
    // x/x.ino is a folder, not a file, so x holds no sketch.
    QTest::newRow("a folder named like a sketch file") << QStringList{"x/x.ino/keep.txt", "x/y.h"} << "x/y.h"
                                                       << "";
    // Standard input has no folder.
    QTest::newRow("standard input") << QStringList{} << "-"
                                    << "";
}

// The result is compared with QDir's absolute form of the expected folder, so it must be an
// absolute path spelled from the same root.
void TestSketchFolder::folderOf() {
    QFETCH(QStringList, files);
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    MakeTree(root.path(), files);
    const std::string path = file == "-" ? "-" : (root.path() + '/' + file).toStdString();
    const auto found = SketchFolderOf(path);
    QCOMPARE(found.has_value(), !folder.isEmpty());
    if (found)
        QCOMPARE(QString::fromStdString(*found), QDir(root.path()).absoluteFilePath(folder));
}

QTEST_APPLESS_MAIN(TestSketchFolder)
#include "tst_sketchfolder.moc"
