// Settings files in folders the user cannot write: where the per-user copy lives, and which file
// TIniFile reads and writes, for folders and files that can or cannot be written.
#include "base/Exceptions.h"
#include "platform/IniFiles.h"
#include "platform/VirtualStore.h"
#include "tests/support/Files.h"

#include <QtTest/QtTest>

#include <optional>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests how VirtualStorePath derives the per-user settings path from XDG_CONFIG_HOME, HOME or the
// account's home folder, and which file TIniFile reads and writes for each mix of writable and
// unwritable folders, files and links. Environment and RestoreModes change process state for one
// test and undo it in their destructors, so later rows and QTemporaryDir cleanup see the old
// state. perUserPath compares computed paths with table rows. iniFile builds bin/, config/ and
// optionally data/ in a temporary folder, writes the beside file and maybe a copy, sets
// permissions last, points XDG_CONFIG_HOME at config/, then reads, writes and checks both files
// and the folder mode.
int ModeOf(const QString& path) {
    struct stat status {};
    // Masks to the permission bits, setuid, setgid and sticky included, so a directory with
    // st_mode 040700 gives 0700 and compares equal to the octal literal; a failed stat, such as on
    // a missing path, gives -1.
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? static_cast<int>(status.st_mode & 07777)
                                                                   : -1;
}

void SetMode(const QString& path, int mode) {
    // A failing chmod is recorded as a test failure; QCOMPARE returns only from this helper, so
    // the calling test carries on.
    QCOMPARE(chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
}

// Gives folders back their write permission on every path out of a test, so QTemporaryDir can remove them.
struct RestoreModes {
    // Every folder listed here is set to 0755 on destruction, whether or not its mode was changed.
    QStringList folders;
    ~RestoreModes() {
        for (const QString& folder : folders) {
            // 0755 gives the owner write access back whatever mode the folder had; the result is
            // not checked because nothing can be reported from a destructor.
            chmod(QFile::encodeName(folder).constData(), 0755);
        }
    }
};

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    // Saves the current state before changing it; a null optional unsets the variable. Each call
    // appends, so setting one name twice saves two entries.
    void Set(const char* name, std::optional<QByteArray> value) {
        // qgetenv returns an empty array both for unset and for set-but-empty, so
        // qEnvironmentVariableIsSet decides which of the two gets saved.
        saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~Environment() {
        // Restores newest first, so when a name was set twice the value saved by the first call is
        // put back last and wins.
        for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
            if (it->second) {
                qputenv(it->first, *it->second);
            } else {
                qunsetenv(it->first);
            }
        }
    }

private:
    // Names are kept as pointers, not copied, so they must outlive the object; the tests pass
    // string literals.
    QList<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Marker for "leave the variable unset" in QByteArray columns, because an empty QByteArray is a
// case of its own (set but empty).
const QByteArray kUnset("<unset>");
// The beside file and the copy differ in both keys: clBack tells which file was read, and White
// shows which file a write started from.
const QByteArray kBeside("[CGRAM]\nWhite=0\nclBack=beside\n");
const QByteArray kCopy("[CGRAM]\nWhite=1\nclBack=user\n");

// Turns the kUnset marker into an empty optional, which Environment::Set treats as unset; any
// other value, the empty one included, is set as given.
std::optional<QByteArray> EnvValue(const QByteArray& value) {
    return value == kUnset ? std::nullopt : std::optional(value);
}

QString AccountHome() {
    // getpwuid gives null when the uid has no entry in the user database; an empty string then
    // tells perUserPath to skip.
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

} // namespace

class TestVirtualStore : public QObject {
    Q_OBJECT

private slots:
    void perUserPath_data();
    void perUserPath();
    void iniFile_data();
    void iniFile();
};

void TestVirtualStore::perUserPath_data() {
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<QString>("expected"); // "~" stands for the account's home folder

    // The trailing slash in XDG_CONFIG_HOME must not lead to a doubled slash in the result.
    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/x/config/") << QByteArray("/home/ann")
                                     << "/usr/bin/glyphkiln.ini"
                                     << "/x/config/glyphkiln/glyphkiln.ini";
    QTest::newRow("no XDG_CONFIG_HOME: HOME/.config")
        << kUnset << QByteArray("/home/ann") << "/usr/bin/glyphkiln.ini"
        << "/home/ann/.config/glyphkiln/glyphkiln.ini";
    // An empty value must behave as if the variable were unset, falling back to HOME/.config.
    QTest::newRow("empty XDG_CONFIG_HOME is not set")
        << QByteArray("") << QByteArray("/home/ann") << "/usr/bin/glyphkiln.ini"
        << "/home/ann/.config/glyphkiln/glyphkiln.ini";
    QTest::newRow("relative XDG_CONFIG_HOME is ignored")
        << QByteArray("config") << QByteArray("/home/ann") << "/usr/bin/glyphkiln.ini"
        << "/home/ann/.config/glyphkiln/glyphkiln.ini";
    // Both variables unset, so the path must come from the user database; perUserPath puts the
    // real home folder in place of "~".
    QTest::newRow("no HOME: the account's home") << kUnset << kUnset << "/usr/bin/glyphkiln.ini"
                                                 << "~/.config/glyphkiln/glyphkiln.ini";
    // Only ".ini" is cut: "a.b.ini" gives the folder "a.b". The dot in the folder part "old.tools"
    // plays no part.
    QTest::newRow("only the last extension goes")
        << kUnset << QByteArray("/home/ann") << "/opt/old.tools/a.b.ini"
        << "/home/ann/.config/a.b/a.b.ini";
    QTest::newRow("no extension") << kUnset << QByteArray("/home/ann") << "/opt/tools/glyphkiln"
                                  << "/home/ann/.config/glyphkiln/glyphkiln";
}

void TestVirtualStore::perUserPath() {
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, settingsFile);
    QFETCH(QString, expected);

    // The account's home is known only at run time, so the leading "~" is replaced here; without a
    // user database entry the expected path cannot be formed and the row is skipped.
    if (expected.startsWith('~')) {
        const QString accountHome = AccountHome();
        if (accountHome.isEmpty()) {
            QSKIP("this account has no home folder in the user database");
        }
        // Replaces just the first character, so "~/.config/..." becomes "<home>/.config/...".
        expected.replace(0, 1, accountHome);
    }
    // Declared before the calls so its destructor puts both variables back when the row ends,
    // before the next row sets them again.
    Environment environment;
    environment.Set("XDG_CONFIG_HOME", EnvValue(xdgConfigHome));
    environment.Set("HOME", EnvValue(home));
    QCOMPARE(QString::fromStdString(VirtualStorePath(settingsFile.toStdString())), expected);
}

// A settings file beside the "executable" in bin/, its per-user copy under config/ (XDG_CONFIG_HOME).
// Each row reads clBack, writes clBack=new, and looks at both files afterwards.
void TestVirtualStore::iniFile_data() {
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("linkToWritableFolder"); // bin/glyphkiln.ini links to a file in data/
    QTest::addColumn<bool>("copyBefore");
    QTest::addColumn<bool>("configWritable");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<QByteArray>("besideAfter");
    QTest::addColumn<QByteArray>("copyAfter"); // null: no copy

    const QByteArray besideNew("[CGRAM]\nWhite=0\nclBack=new\n");
    const QByteArray copyNew("[CGRAM]\nWhite=1\nclBack=new\n");
    const QByteArray none;

    // Columns in order: folderWritable, fileWritable, linkToWritableFolder, copyBefore,
    // configWritable, read, writeFails, besideAfter, copyAfter.
    QTest::newRow("writable folder: beside, the copy is not looked at")
        << true << true << false << true << true << "beside" << false << besideNew << kCopy;
    // The new copy is expected to hold only the written key, without White=0 from the beside file
    // that was read.
    QTest::newRow("unwritable folder, no copy: read beside, write a new copy")
        << false << true << false << false << true << "beside" << false << kBeside
        << QByteArray("[CGRAM]\nclBack=new\n");
    QTest::newRow("unwritable folder, copy: read and write the copy")
        << false << true << false << true << true << "user" << false << kBeside << copyNew;
    // bin/ is unwritable but the link's target in data/ is writable, so the write goes through the
    // link and the existing copy stays as it was.
    QTest::newRow("unwritable folder, link into a writable one: the link's file")
        << false << true << true << true << true << "beside" << false << besideNew << kCopy;
    // The folder can be written, so no copy is made even though the file itself refuses the write.
    QTest::newRow("read-only file in a writable folder: failed write, no copy")
        << true << false << false << false << true << "beside" << true << kBeside << none;
    QTest::newRow("the copy cannot be written either: failed write")
        << false << true << false << false << false << "beside" << true << kBeside << none;
}

void TestVirtualStore::iniFile() {
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileWritable);
    QFETCH(bool, linkToWritableFolder);
    QFETCH(bool, copyBefore);
    QFETCH(bool, configWritable);
    QFETCH(QString, read);
    QFETCH(bool, writeFails);
    QFETCH(QByteArray, besideAfter);
    QFETCH(QByteArray, copyAfter);

    // Removed when the function returns, after restore has run, since locals are destroyed in
    // reverse order.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath("bin");
    const QString config = dir.filePath("config");
    const QString iniFileName = bin + "/glyphkiln.ini";
    const QString copy = config + "/glyphkiln/glyphkiln.ini";
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(config));
    // Declared after dir so it is destroyed first: the folders get write permission back before
    // QTemporaryDir tries to delete their contents.
    RestoreModes restore{{bin, config}};

    QString beside = iniFileName;
    if (linkToWritableFolder) {
        QVERIFY(QDir().mkpath(dir.filePath("data")));
        beside = dir.filePath("data/glyphkiln.ini");
        // The link target is relative to bin/, so it resolves to data/glyphkiln.ini inside the
        // temporary folder.
        QVERIFY(QFile::link("../data/glyphkiln.ini", iniFileName));
    }
    WriteBytes(beside, kBeside);
    if (!fileWritable) {
        SetMode(beside, 0444);
    }
    // The copy is created before config/ may lose write permission; mkpath and WriteBytes would
    // fail afterwards.
    if (copyBefore) {
        QVERIFY(QDir().mkpath(config + "/glyphkiln"));
        WriteBytes(copy, kCopy);
    }
    // Folder modes are changed last, after every file that setup needs has been written.
    if (!folderWritable) {
        SetMode(bin, 0555);
    }
    if (!configWritable) {
        SetMode(config, 0555);
    }
    Environment environment;
    // encodeName gives the path in the local 8-bit encoding, the form the environment holds.
    environment.Set("XDG_CONFIG_HOME", QFile::encodeName(config));

    {
        // The inner block ends the TIniFile's lifetime before the files are checked on disk.
        TIniFile ini(iniFileName.toStdString());
        // The default "clBlue" would only show if neither file had clBack; no row expects it.
        QCOMPARE(QString::fromStdString(ini.ReadString("CGRAM", "clBack", "clBlue")), read);
        try {
            ini.WriteString("CGRAM", "clBack", "new");
            ini.UpdateFile();
            QVERIFY2(!writeFails, "the write succeeded");
        } catch (const EIniFileException& e) {
            QVERIFY2(writeFails, e.what());
            // The message names the path given to TIniFile, not the link's target or the per-user
            // copy.
            QCOMPARE(QString::fromStdString(e.Message()), "Unable to write to " + iniFileName);
        }
    }

    QCOMPARE(ReadBytes(beside), besideAfter);
    QCOMPARE(ReadBytes(copy), copyAfter);
    // Only when this run created the copy: its new glyphkiln folder must be private to the owner
    // (0700).
    if (!copyBefore && !copyAfter.isNull()) {
        QCOMPARE(ModeOf(config + "/glyphkiln"), 0700);
    }
    if (!writeFails) {
        // The next run reads what this one wrote, wherever it went.
        QCOMPARE(TIniFile(iniFileName.toStdString()).ReadString("CGRAM", "clBack", "clBlue"),
                 std::string("new"));
    }
}

// No QApplication is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestVirtualStore)
#include "tst_virtualstore.moc"
