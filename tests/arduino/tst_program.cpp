// Which files are one program: PlatformIO projects and their folders, local includes followed once each
// (cycles, other names of one file, #if 0 and comments), an LCD library's own files left out, and files
// given together.
#include "arduino/Program.h"
#include "tests/support/Files.h"

#include <QtTest/QtTest>

#include <unistd.h>

// Each _data slot declares named columns and adds rows; QtTest then runs the slot of the same name
// once per row, and that slot reads the columns with QFETCH.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void folder_data();
    void folder();
    void programs_data();
    void programs();
    void fileOfAProjectGivenAlone();
};

namespace {

QStringList Under(const QString& root, const std::vector<std::string>& paths) {
    QStringList found;
    for (const auto& path : paths) {
        const QString text = QString::fromStdString(path);
        found << (text.startsWith(root + '/') ? text.mid(root.size() + 1) : text);
    }
    return found;
}

// A minimal project file for rows to share; it sits at the tree's top, so the first row rewrites
// its path to put it under p.
const QString kIni = "platformio.ini: [env:uno]\\nplatform = atmelavr\\nframework = arduino";

} // namespace

// In each row, order is the expected list of files in order, and error is text that the message
// must contain.
void TestProgram::folder_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("order"); // under the temporary folder
    QTest::addColumn<QString>("error");     // a part of it; empty: none
    // Expected: src's sources, with app.ino before main.cpp and then ui/screen.cpp, followed only
    // by what they include: icons.h, the Ui library's sources, and the LiquidCrystal_I2C header
    // without its .cpp. The files unused.h, Other, the library's examples, test and notes.txt stay
    // out.
    QTest::newRow("a PlatformIO project: sources, then what they include")
        << QStringList{kIni,
                       "p/src/main.cpp: #include \"icons.h\"\\n#include <Ui.h>\\n#include "
                       "<LiquidCrystal_I2C.h>",
                       "p/src/app.ino",
                       "p/src/ui/screen.cpp",
                       "p/src/notes.txt",
                       "p/include/icons.h",
                       "p/include/unused.h",
                       "p/lib/Ui/src/Ui.h",
                       "p/lib/Ui/src/Ui.cpp",
                       "p/lib/Ui/examples/demo/demo.ino",
                       "p/lib/Other/Other.cpp",
                       "p/lib/LiquidCrystal_I2C/LiquidCrystal_I2C.h",
                       "p/lib/LiquidCrystal_I2C/LiquidCrystal_I2C.cpp",
                       "p/test/test_main.cpp"}
               .replaceInStrings(QRegularExpression("^platformio"), "p/platformio")
        << "p"
        << QStringList{"p/src/app.ino",
                       "p/src/main.cpp",
                       "p/src/ui/screen.cpp",
                       "p/include/icons.h",
                       "p/lib/Ui/src/Ui.cpp",
                       "p/lib/Ui/src/Ui.h",
                       "p/lib/LiquidCrystal_I2C/LiquidCrystal_I2C.h"}
        << "";
    // Only the [platformio] section sets the folders: src_dir drops its ; comment, include_dir
    // expands ${PROJECT_DIR}, and lib_dir expands ${platformio.src_dir}. The env's src_dir and the
    // default src folder are ignored.
    QTest::newRow("folders platformio.ini names, with a comment and the project's own name")
        << QStringList{"p/platformio.ini: [platformio]\\nsrc_dir = firmware ; the code\\n"
                       "include_dir = ${PROJECT_DIR}/headers\\nlib_dir = ${platformio.src_dir}/../vendor\\n"
                       "[env:uno]\\nsrc_dir = ignored",
                       "p/firmware/main.cpp: #include <glyphs.h>\\n#include \"Bar.h\"",
                       "p/headers/glyphs.h",
                       "p/vendor/Bar/Bar.h",
                       "p/vendor/Bar/Bar.cpp",
                       "p/src/old.cpp"}
        << "p"
        << QStringList{"p/firmware/main.cpp", "p/headers/glyphs.h", "p/vendor/Bar/Bar.cpp",
                       "p/vendor/Bar/Bar.h"}
        << "";
    // Includes are resolved from the including file's folder, and ./a.h names the same a.h. The
    // cycle from s.ino to font.ino and back ends because each file is kept once, and the
    // uninvolved shared/other.h stays out.
    QTest::newRow("a sketch including a file of another folder, and a cycle")
        << QStringList{"s/s.ino: #include \"../shared/font.ino\"\\n#include \"a.h\"",
                       "s/a.h: #include \"b.h\"\\n#include \"./a.h\"", "s/b.h: #include \"a.h\"",
                       "shared/font.ino: #include \"../s/s.ino\"", "shared/other.h"}
        << "s" << QStringList{"s/s.ino", "s/a.h", "s/b.h", "shared/font.ino"} << "";
    // The folder given is the example's own, yet its angle-bracket include is found from the
    // library's root lib; hd44780.h is not among the expected files.
    QTest::newRow("an example of a library including the library's shared example")
        << QStringList{"lib/examples/io/demo/demo.ino: #include <examples/shared/demo.ino>\n#include "
                       "<hd44780.h>",
                       "lib/examples/shared/demo.ino", "lib/hd44780.h"}
        << "lib/examples/io/demo"
        << QStringList{"lib/examples/io/demo/demo.ino", "lib/examples/shared/demo.ino"} << "";
    // Only f.h is expected: c.h and d.h sit in comments, e.h sits in the #if 0 branch while the
    // #else branch is taken, and the <../x/g.h> form is not followed.
    QTest::newRow("includes that the preprocessor leaves out")
        << QStringList{"s/s.ino: // #include \"../x/c.h\"\\n/* #include \"../x/d.h\"\\n*/\\n#if 0\\n"
                       "#include \"../x/e.h\"\\n#else\\n#include \"../x/f.h\"\\n#endif\\n#include <../x/g.h>",
                       "x/c.h",
                       "x/d.h",
                       "x/e.h",
                       "x/f.h",
                       "x/g.h"}
        << "s" << QStringList{"s/s.ino", "x/f.h"} << "";
    // The .cpp beside the sketch counts as the LCD library and is dropped, while the header the
    // sketch includes stays; icons.h is kept as a file of the sketch folder although nothing
    // includes it.
    QTest::newRow("an LCD library's source in the sketch folder is the library; its header the program's")
        << QStringList{"s/s.ino: #include \"LiquidCrystal_I2C.h\"", "s/LiquidCrystal_I2C.h",
                       "s/LiquidCrystal_I2C.cpp", "s/icons.h"}
        << "s" << QStringList{"s/s.ino", "s/LiquidCrystal_I2C.h", "s/icons.h"} << "";
    // Given src itself, the project at its parent is still found, so its include folder supplies
    // icons.h.
    QTest::newRow("the source folder of a PlatformIO project")
        << QStringList{kIni, "src/main.cpp: #include <icons.h>", "include/icons.h"} << "src"
        << QStringList{"src/main.cpp", "include/icons.h"} << "";
    QTest::newRow("a link back up is followed once")
        << QStringList{kIni, "src/main.cpp", "src/loop -> ..", "src/deeper/x.cpp"} << "."
        << QStringList{"src/deeper/x.cpp", "src/main.cpp"} << "";
    // A platformio.ini without src yields no files and an error.
    QTest::newRow("a project without its source folder")
        << QStringList{kIni, "lib/x.cpp"} << "." << QStringList{}
        << "is a PlatformIO project without its source folder";
    // lib has neither lib.ino nor platformio.ini, so it yields an error.
    QTest::newRow("neither a sketch nor a project")
        << QStringList{"lib/lib.cpp"} << "lib" << QStringList{} << "/lib' is a folder with no sketch in it";
}

// Joining with ", " makes a wrong order show in the failure message; an error is expected exactly
// when the row names one, and it must then contain the row's text.
void TestProgram::folder() {
    QFETCH(QStringList, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, order);
    QFETCH(QString, error);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    MakeTree(root.path(), files);
    std::string why;
    const auto found = ProgramFolderFiles((root.path() + '/' + folder).toStdString(), &why);
    QCOMPARE(Under(root.path(), found).join(", "), order.join(", "));
    QCOMPARE(why.empty(), error.isEmpty());
    QVERIFY2(QString::fromStdString(why).contains(error), why.c_str());
}

// given paths are placed under the temporary folder, except "-", which stands for standard input;
// each entry in programs lists one program's files separated by spaces.
void TestProgram::programs_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("given");    // under the temporary folder, or "-"
    QTest::addColumn<QStringList>("programs"); // each "FILE FILE ...", in order
    const QString setup = "void setup() {}\\nvoid loop() {}";
    // icons.h joins the program through main.cpp's include and follows the given files, while
    // ui.cpp is in it only because it was given.
    QTest::newRow("files given together are one program, with what they include")
        << QStringList{"a/main.cpp: #include \"icons.h\"\\n" + setup, "a/ui.cpp", "a/icons.h"}
        << QStringList{"a/main.cpp", "a/ui.cpp"} << QStringList{"a/main.cpp a/ui.cpp a/icons.h"};
    // A setup() definition starts its own program: one.ino, and two.ino with its setup spread over
    // lines and a commented one before it. helpers.h and note.ino, whose setup is only a comment,
    // form one program listed last.
    QTest::newRow("two files that each define setup() are two programs")
        << QStringList{"one.ino: " + setup, "two.ino: /* void setup() {} */\\nvoid\\nsetup (void)\\n{ }",
                       "helpers.h", "note.ino: // void setup() {}"}
        << QStringList{"one.ino", "helpers.h", "two.ino", "note.ino"}
        << QStringList{"one.ino", "two.ino", "helpers.h note.ino"};
    // Each group takes the place of its first given file: b.ino brings in k.ino from its sketch
    // folder, main.cpp brings in its project's x.cpp, "-" stays alone, and loose.h is its own
    // program. The later k.ino and x.cpp add no new program.
    QTest::newRow("tabs of one sketch folder, a project's files, and standard input, in the given order")
        << QStringList{"k/k.ino", "k/b.ino", "p/platformio.ini", "p/src/main.cpp", "p/src/x.cpp", "loose.h"}
        << QStringList{"k/b.ino", "p/src/main.cpp", "-", "loose.h", "k/k.ino", "p/src/x.cpp"}
        << QStringList{"k/b.ino k/k.ino", "p/src/main.cpp p/src/x.cpp", "-", "loose.h"};
    // shared.ino defines setup() but joins wrap.ino's program because wrap.ino includes it, so it
    // does not start a second one.
    QTest::newRow("a shared sketch given beside the wrapper that includes it")
        << QStringList{"wrap/wrap.ino: #include \"../shared/shared.ino\"", "shared/shared.ino: " + setup}
        << QStringList{"wrap/wrap.ino", "shared/shared.ino"}
        << QStringList{"wrap/wrap.ino shared/shared.ino"};
    // ./a.h names a.h again and b.h is reached through a.h's include, so three given names make
    // one program of two files.
    QTest::newRow("one file by two names") << QStringList{"a.h: #include \"./b.h\"", "b.h"}
                                           << QStringList{"a.h", "b.h", "./a.h"} << QStringList{"a.h b.h"};
}

// Every row expects ProgramsOf to report no errors, besides returning the programs in the row's
// order.
void TestProgram::programs() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, given);
    QFETCH(QStringList, programs);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    MakeTree(root.path(), files);
    std::vector<std::string> paths;
    for (const auto& path : given)
        paths.push_back(path == "-" ? "-" : (root.path() + '/' + path).toStdString());
    std::vector<std::string> errors;
    QStringList found;
    for (const auto& program : ProgramsOf(paths, errors))
        found << Under(root.path(), program.Files).join(' ');
    QCOMPARE(found, programs);
    QVERIFY(errors.empty());
}

// Named as the file is: a relative path stays relative, so messages read as the user typed.
void TestProgram::fileOfAProjectGivenAlone() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    MakeTree(root.path(), {"p/platformio.ini", "p/src/main.cpp: #include <icons.h>", "p/include/icons.h"});
    const QString before = QDir::currentPath();
    // Run from p/src so that main.cpp is given as a relative path; the project found above it
    // still supplies the header, named relative as ../include/icons.h, which Under leaves
    // untouched.
    QVERIFY(QDir::setCurrent(root.path() + "/p/src"));
    std::vector<std::string> errors;
    const auto programs = ProgramsOf({"main.cpp"}, errors);
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave later
    // tests in another directory.
    QDir::setCurrent(before);
    QCOMPARE(programs.size(), std::size_t(1));
    QCOMPARE(Under(root.path(), programs[0].Files), (QStringList{"main.cpp", "../include/icons.h"}));
}

// Runs the test slots without creating a QApplication.
QTEST_APPLESS_MAIN(TestProgram)
#include "tst_program.moc"
