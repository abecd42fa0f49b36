// The settings file at its worst: megabytes, binary bytes, NULs, endless lines, a path that is no file, a
// disk that fills during the save. Start-up always finishes with a usable window, the close always closes
// it, every failure is a clear message, and the file on disk is never left cut short.
#include "platform/ProfileFile.h"
#include "schemes/Schemes.h"
#include "tests/support/SettingsTestBase.h"

#include <QtTest/QtTest>

#include <memory>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kNone = kNoScheme;
const QByteArray kSection = "[CGRAM]\n";

// Bytes of a literal with NULs in it.
template <std::size_t N> QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

QString NotAnInteger(const QByteArray& text) {
    return QStringLiteral("'%1' is not a valid integer value.").arg(QString::fromLatin1(text));
}

QList<QByteArray> Lines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // A last line without a line break gets the file's own, which may be a CRLF.
    for (QByteArray& line : lines)
        while (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// `before`'s lines that are not keys of the settings section are all still in `after`, in their order.
bool ForeignLinesKept(const QByteArray& before, const QByteArray& after) {
    static const QList<QByteArray> kKeys{"white", "yellow", "black",  "red",   "blkyell",
                                         "green", "lime",   "clback", "cltext"};
    const QList<QByteArray> afterLines = Lines(after);
    qsizetype at = 0;
    for (const QByteArray& line : Lines(before)) {
        const QByteArray name = line.left(line.indexOf('=')).trimmed().toLower();
        if (line.contains('=') && kKeys.contains(name))
            continue;
        while (at < afterLines.size() && afterLines[at] != line)
            ++at;
        if (at++ == afterLines.size())
            return false;
    }
    return true;
}

} // namespace

class TestSettingsAbuse : public SettingsTestBase {
    Q_OBJECT

private slots:
    void damagedFile_data();
    void damagedFile();
    void pathThatIsNoFile_data();
    void pathThatIsNoFile();
    void diskFillsDuringSave_data();
    void diskFillsDuringSave();
};

// ---- A damaged file: what it still says is restored, the rest is left in the file

void TestSettingsAbuse::damagedFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("selected");
    QTest::addColumn<TColor>("back");
    QTest::addColumn<TColor>("text");
    QTest::addColumn<QStringList>("reports");

    QByteArray megabytes;
    for (int i = 0; megabytes.size() < 2'500'000; ++i)
        megabytes += "; filler " + QByteArray::number(i) + " " + QByteArray(60, '.') + "\n[Junk" +
                     QByteArray::number(i) + "]\nkey=" + QByteArray(40, 'v') + "\n";
    QTest::newRow("several megabytes around the section")
        << megabytes + kSection + "BlkYell=1\nclBack=clYellow\nclText=clBlack\n" + megabytes << 4 << clYellow
        << clBlack << QStringList();

    std::mt19937 rng(8);
    QByteArray noise(200'000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(rng());
    QTest::newRow("binary bytes only") << noise << 0 << clBlue << clWhite << QStringList();
    QTest::newRow("binary bytes around the keys")
        << Bytes(
               "\xff\x00\xfe\x01\n[CGRAM]\nLime=1\n\x80\x81=\x82\n\x00\nclBack=clLime\nclText=clBlack\n\xc3(")
        << 6 << clLime << clBlack << QStringList();

    QTest::newRow("NUL ends a value")
        << Bytes("[CGRAM]\nLime=1\0 and more\nWhite=0\nclBack=clLime\0clRed\nclText=clBlack\n") << 6 << clLime
        << clBlack << QStringList();
    QTest::newRow("NUL in the section name")
        << Bytes("[CG\0RAM]\nLime=1\nclBack=clRed\n") << 0 << clBlue << clWhite << QStringList();
    QTest::newRow("NUL first in a colour") << Bytes("[CGRAM]\nWhite=0\nclBack=\0clRed\nclText=clYellow\n")
                                           << kNone << clBlue << clYellow << QStringList{NotAnInteger("")};

    const QByteArray endless(100'000, 'A');
    QTest::newRow("lines of 100 000 characters")
        << "; " + endless + "\n" + kSection + endless + "=1\nRed=" + QByteArray(100'000, ' ') +
               "1\nclText=" + endless
        << 3 << clBlue << clWhite << QStringList{NotAnInteger(endless.left(2047))};
}

// Start-up finishes with the window usable; the save keeps every line it does not own; the next start
// restores what was saved.
void TestSettingsAbuse::damagedFile() {
    QFETCH(QByteArray, file);
    QFETCH(int, selected);
    QFETCH(TColor, back);
    QFETCH(TColor, text);
    QFETCH(QStringList, reports);
    WriteBytes(SettingsPath(), file);

    const Restored restored = StartUp();
    QCOMPARE(restored, (Restored{selected, back, text}));
    QCOMPARE(reports_, reports);
    QCOMPARE(form_->Panel2->Color(),
             selected == kNone ? clBlue : kSchemes[static_cast<std::size_t>(selected)].Back);
    for (int number = 1; number <= 80; ++number)
        QCOMPARE(form_->ShapeNumber(number)->BrushColor(), back);
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};"));
    QCOMPARE(ReadBytes(SettingsPath()), file); // reading never writes

    reports_.clear();
    QVERIFY(Close());
    QCOMPARE(reports_, QStringList());
    QVERIFY(ForeignLinesKept(file, ReadBytes(SettingsPath())));
    QCOMPARE(Entries(folder_->path()), QStringList{"glyphkiln.ini"});

    form_.reset();
    QCOMPARE(StartUp(), restored);
    QCOMPARE(reports_, QStringList());
}

// ---- A settings path that is no file: the defaults at start-up, a message or a save at close

enum class Path { Folder, Fifo, LinkToEndlessDevice, LinkLoop, DanglingLink, LinkIntoMissingFolder };

void TestSettingsAbuse::pathThatIsNoFile_data() {
    const QString kUserCopy = QStringLiteral("config/glyphkiln/glyphkiln.ini");
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("savedTo"); // relative to the folder; empty: the save is reported

    QTest::newRow("a folder") << Path::Folder << QString();
    QTest::newRow("a FIFO nobody writes") << Path::Fifo << QString();
    // Root may write in /dev, so the save tries the device itself; anyone else gets the per-user copy.
    QTest::newRow("a link to an endless device")
        << Path::LinkToEndlessDevice << (access("/dev", W_OK) == 0 ? QString() : kUserCopy);
    QTest::newRow("a link to itself") << Path::LinkLoop << QString();
    // A dangling link gets its target created; a link into a folder that does not exist counts as a
    // folder that cannot be written: the user's own copy stands in.
    QTest::newRow("a dangling link") << Path::DanglingLink << QStringLiteral("elsewhere.ini");
    QTest::newRow("a link into a missing folder") << Path::LinkIntoMissingFolder << kUserCopy;
}

void TestSettingsAbuse::pathThatIsNoFile() {
    QFETCH(Path, path);
    QFETCH(QString, savedTo);
    const QByteArray settings = QFile::encodeName(SettingsPath());
    switch (path) {
    case Path::Folder:
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("glyphkiln.ini")));
        break;
    case Path::Fifo:
        QCOMPARE(mkfifo(settings.constData(), 0644), 0);
        break;
    case Path::LinkToEndlessDevice:
        QCOMPARE(symlink("/dev/zero", settings.constData()), 0);
        break;
    case Path::LinkLoop:
        QCOMPARE(symlink("glyphkiln.ini", settings.constData()), 0);
        break;
    case Path::DanglingLink:
        QCOMPARE(symlink("elsewhere.ini", settings.constData()), 0);
        break;
    case Path::LinkIntoMissingFolder:
        QCOMPARE(symlink("missing/glyphkiln.ini", settings.constData()), 0);
        break;
    }
    struct stat before {};
    QCOMPARE(lstat(settings.constData(), &before), 0);

    QCOMPARE(StartUp(), (Restored{0, clBlue, clWhite}));
    QCOMPARE(reports_, QStringList());

    QVERIFY(Close());
    if (savedTo.isEmpty()) {
        QCOMPARE(reports_, QStringList{QStringLiteral("Unable to write to %1.").arg(SettingsPath())});
    } else {
        QCOMPARE(reports_, QStringList());
        const std::string saved = folder_->filePath(savedTo).toStdString();
        QCOMPARE(GetPrivateProfileString("CGRAM", "clText", "", 2048, saved), std::string("clWhite"));
    }
    struct stat after {};
    QCOMPARE(lstat(settings.constData(), &after), 0);
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    QCOMPARE(after.st_ino, before.st_ino);
}

// ---- A disk that fills during the save: the save is whole or not made at all

void TestSettingsAbuse::diskFillsDuringSave_data() {
    QTest::addColumn<QByteArray>("file"); // null: no file yet
    QTest::addColumn<qint64>("room");     // bytes a file may grow to
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("reports");

    const QByteArray comment = "; " + QByteArray(64 * 1024, '#') + "\n";
    const QByteArray stored = kSection + "White=0\nBlkYell=1\nclBack=clYellow\nclText=clBlack\n";
    QTest::newRow("the first write does not fit")
        << comment + stored << qint64(16 * 1024) << comment + stored << 1;
    QTest::newRow("no room for a new file") << QByteArray() << qint64(0) << QByteArray() << 1;
    // Room for two new keys but not for all: the save is one replacement, so none of its keys get in.
    const QByteArray small = "; small\n[CGRAM]\nWhite=1\n";
    QTest::newRow("room for part of the save") << small << qint64(small.size() + 20) << small << 1;
    QTest::newRow("room enough") << stored << qint64(1024 * 1024)
                                 << stored + "Yellow=0\nBlack=0\nRed=0\nGreen=0\nLime=0\n"
                                 << 0;
}

// The save runs in a child whose files may not grow past `room`, as on a full disk. The write fails
// instead of the file-size signal killing the program, the failure is reported once, the window closes
// anyway, and the file holds whole writes only, with no temporary file left beside it.
void TestSettingsAbuse::diskFillsDuringSave() {
    QFETCH(QByteArray, file);
    QFETCH(qint64, room);
    QFETCH(QByteArray, expected);
    QFETCH(int, reports);
    if (!file.isNull())
        WriteBytes(SettingsPath(), file);
    StartUp();
    QCOMPARE(reports_, QStringList());

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const rlimit limit{static_cast<rlim_t>(room), RLIM_INFINITY};
        const bool closed = setrlimit(RLIMIT_FSIZE, &limit) == 0 && Close();
        const QString message = QStringLiteral("Unable to write to %1.").arg(SettingsPath());
        const bool reported = reports_.size() == reports && (reports == 0 || reports_.first() == message);
        _exit(closed && reported ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("killed by signal %1").arg(WTERMSIG(status))));
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the window did not close with the one message");
    QCOMPARE(ReadBytes(SettingsPath()), expected);
    QCOMPARE(Entries(folder_->path()), expected.isNull() ? QStringList() : QStringList{"glyphkiln.ini"});
}

QTEST_MAIN(TestSettingsAbuse)
#include "tst_settingsabuse.moc"
