// The profile-file functions on real files: the INI format rules, failed writes, permissions and links,
// TIniFile's held writes and error, the executable's path, and that neither a killed save nor two saves at
// once leave a broken or mixed file.
#include "base/Exceptions.h"
#include "platform/ExePath.h"
#include "platform/IniFiles.h"
#include "platform/ProfileFile.h"
#include "tests/support/Files.h"

#include <QtTest/QtTest>
#include <algorithm>

#include <chrono>
#include <random>
#include <string>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The buffer size handed to GetPrivateProfileString: the rows below expect at most kBufferSize - 1
// characters back, so a 3000-character value or default comes back as its first 2047.
constexpr std::size_t kBufferSize = 2048;

// Permission bits of the file a path names, with setuid, setgid and sticky kept by the 07777 mask;
// stat follows links, and a failed stat gives 0, which no expected mode in permissionsKept equals.
mode_t ModeOf(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Gives a folder back its write permission on every path out of a test, so QTemporaryDir can remove it.
struct RestoreMode {
    QString path;
    mode_t mode;
    // Runs on every way out of the test, including the early return of a failed QCOMPARE or
    // QVERIFY; the result of chmod is not checked, so when the folder has been removed the call
    // just fails.
    ~RestoreMode() { chmod(QFile::encodeName(path).constData(), mode); }
};

// Bytes of a literal with NULs in it.
template <std::size_t N> QByteArray Bytes(const char (&text)[N]) {
    // N counts the NUL the literal ends with, so N - 1 drops only that one; the sized constructor
    // keeps inner NULs, e.g. Bytes("a\0b") is three bytes, where a plain const char* would stop at
    // the first.
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

std::string Std(const QString& text) {
    // UTF-8 bytes of the text, the form every profile-file call in this file takes its names,
    // values and paths in.
    return text.toStdString();
}

// UTF-16 bytes (without a mark) of a text.
QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray bytes;
    // Each QChar is one UTF-16 code unit, so a character beyond U+FFFF, such as the one in
    // write_data, comes out as its two surrogates, four bytes in all.
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        // For 'A' (0x0041) this gives "\x41\x00" little-endian and "\x00\x41" big-endian: the low
        // byte goes first unless bigEndian.
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// ---- What the crash test's child saves ----

constexpr const char* kKeys[] = {"White", "Yellow", "Black",  "Red",   "BlkYell",
                                 "Green", "Lime",   "clBack", "clText"};

// Round r sets flag r % 7 and clears the others, and stores r as both colours: a file mixed from two
// rounds shows as two flags set, none, or two different colours.
QByteArray ValueFor(int key, unsigned round) {
    // Indexes 7 and 8 are clBack and clText, which both get the round number; e.g. round 9 gives
    // Black (9 % 7 = 2) "1", the other six flags "0", and both colours "9".
    if (key >= 7) {
        return QByteArray::number(round);
    }
    return static_cast<unsigned>(key) == round % 7 ? "1" : "0";
}

void Save(const std::string& path, unsigned round) {
    // The nine writes are held by the object and go to the file together at UpdateFile; on a fresh
    // file the keys land in kKeys order, and later saves update them in place, the order
    // ProblemWith checks.
    TIniFile ini(path);
    for (int key = 0; key < 9; ++key) {
        ini.WriteString("CGRAM", kKeys[key], ValueFor(key, round).toStdString());
    }
    ini.UpdateFile();
}

// Run only in a forked child and left only by SIGKILL; a failed save ends it with _exit(1), which
// the parent sees as a normal exit and reports as the child stopping on its own.
[[noreturn]] void SaveForever(const std::string& path, unsigned round) {
    try {
        for (;; ++round) {
            Save(path, round);
        }
    } catch (const Exception&) {
        _exit(1);
    }
}

// Empty when `text` is a whole settings file of one round as the child writes it: the header and the nine
// keys in order.
QString ProblemWith(const QByteArray& text) {
    // A whole file ends in a line break, so splitting it gives eleven pieces: the header, the nine
    // keys and an empty last piece; a missing final break or an extra line fails here.
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != 11 || lines[0] != "[CGRAM]" || !lines[10].isEmpty()) {
        return QStringLiteral("not a header and nine keys: ") + QString::fromLatin1(text.toPercentEncoding());
    }
    QList<QByteArray> values;
    for (int key = 0; key < 9; ++key) {
        const QByteArray prefix = QByteArray(kKeys[key]) + "=";
        if (!lines[key + 1].startsWith(prefix)) {
            return QStringLiteral("bad line: ") + QString::fromLatin1(lines[key + 1]);
        }
        values << lines[key + 1].mid(prefix.size());
    }
    // The round is taken from clBack and every value, clText included, must match ValueFor of it:
    // clBack=12 requires Green (12 % 7 = 5) set, the other flags clear and clText=12; a clBack
    // that is no number fails at the first key.
    bool isNumber = false;
    const unsigned round = values[7].toUInt(&isNumber);
    for (int key = 0; key < 9; ++key) {
        if (!isNumber || values[key] != ValueFor(key, round)) {
            return QStringLiteral("keys of different saves: ") +
                   QString::fromLatin1(text.toPercentEncoding());
        }
    }
    return {};
}

} // namespace

// Each slot named x_data fills the rows for slot x, and QTest runs x once per row with the columns
// fetched by QFETCH.
class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void write_data();
    void write();
    void failedWrite_data();
    void failedWrite();
    void permissionsKept_data();
    void permissionsKept();
    void symbolicLinks_data();
    void symbolicLinks();
    void iniFile();
    void executablePath();
    void killedSaveLeavesWholeFile();
    void twoCopiesSaveTogether();
    void runningExecutableNeverWritten();
};

void TestProfileFile::read_data() {
    // A null array means read writes no file at all, while QByteArray("") is an empty file; read
    // tells them apart with isNull.
    QTest::addColumn<QByteArray>("file"); // a null array: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray noFile;
    QTest::newRow("no file") << noFile << "CGRAM"
                             << "White"
                             << "d" << QByteArray("d");
    QTest::newRow("no section") << QByteArray("[Other]\nWhite=1\n") << "CGRAM"
                                << "White"
                                << "d" << QByteArray("d");
    QTest::newRow("no key") << QByteArray("[CGRAM]\nYellow=1\n") << "CGRAM"
                            << "White"
                            << "d" << QByteArray("d");
    QTest::newRow("empty value is not absent") << QByteArray("[CGRAM]\nWhite=\n") << "CGRAM"
                                               << "White"
                                               << "d" << QByteArray("");
    // With no file the default is returned, and its trailing blanks are dropped as a read value's
    // would be.
    QTest::newRow("default loses trailing blanks") << noFile << "CGRAM"
                                                   << "clBack"
                                                   << "clBlue  " << QByteArray("clBlue");
    QTest::newRow("names ignore case") << QByteArray("[cgram]\nWHITE=1\n") << "CGRAM"
                                       << "White"
                                       << "d" << QByteArray("1");
    QTest::newRow("blanks around names and values")
        << QByteArray("  [ CGRAM ]  \n\t White \t=  clBlue  \n") << "CGRAM"
        << "White"
        << "d" << QByteArray("clBlue");
    QTest::newRow("blanks inside a value kept") << QByteArray("[CGRAM]\nclBack= a b \n") << "CGRAM"
                                                << "clBack"
                                                << "d" << QByteArray("a b");
    QTest::newRow("value keeps later equals signs") << QByteArray("[CGRAM]\nclBack=a=b\n") << "CGRAM"
                                                    << "clBack"
                                                    << "d" << QByteArray("a=b");
    QTest::newRow("comments never match") << QByteArray("[CGRAM]\n;White=1\n# White=2\nWhite=3\n") << "CGRAM"
                                          << "White"
                                          << "d" << QByteArray("3");
    QTest::newRow("commented header starts no section")
        << QByteArray("[Other]\n;[CGRAM]\nWhite=1\n") << "CGRAM"
        << "White"
        << "d" << QByteArray("d");
    QTest::newRow("key before any section") << QByteArray("White=1\n[CGRAM]\n") << "CGRAM"
                                            << "White"
                                            << "d" << QByteArray("d");
    QTest::newRow("key of the next section") << QByteArray("[CGRAM]\n[Other]\nWhite=1\n") << "CGRAM"
                                             << "White"
                                             << "d" << QByteArray("d");
    QTest::newRow("line without equals is no key") << QByteArray("[CGRAM]\nWhite\nWhite=4\n") << "CGRAM"
                                                   << "White"
                                                   << "d" << QByteArray("4");
    QTest::newRow("first duplicate key wins") << QByteArray("[CGRAM]\nWhite=1\nwhite=0\n") << "CGRAM"
                                              << "White"
                                              << "d" << QByteArray("1");
    QTest::newRow("first duplicate section wins")
        << QByteArray("[CGRAM]\nWhite=1\n[CGRAM]\nWhite=0\n") << "CGRAM"
        << "White"
        << "d" << QByteArray("1");
    QTest::newRow("key in a repeated section")
        << QByteArray("[CGRAM]\nRed=1\n[Other]\nWhite=2\n[CGRAM]\nWhite=3\n") << "CGRAM"
        << "White"
        << "d" << QByteArray("3");
    QTest::newRow("double quotes removed") << QByteArray("[CGRAM]\nclBack=\" clRed \"\n") << "CGRAM"
                                           << "clBack"
                                           << "d" << QByteArray(" clRed ");
    QTest::newRow("single quotes removed") << QByteArray("[CGRAM]\nclBack='clRed'\n") << "CGRAM"
                                           << "clBack"
                                           << "d" << QByteArray("clRed");
    QTest::newRow("unmatched quotes kept") << QByteArray("[CGRAM]\nclBack=\"clRed'\n") << "CGRAM"
                                           << "clBack"
                                           << "d" << QByteArray("\"clRed'");
    QTest::newRow("CRLF") << QByteArray("[CGRAM]\r\nWhite=1\r\n") << "CGRAM"
                          << "White"
                          << "d" << QByteArray("1");
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[CGRAM]\nWhite=0\n") << "CGRAM"
                                << "White"
                                << "d" << QByteArray("0");
    QTest::newRow("UTF-16 with its mark")
        << "\xFF\xFE" + Utf16("[CGRAM]\r\nclBack=clRed\r\n", false) << "CGRAM"
        << "clBack"
        << "d" << QByteArray("clRed");
    QTest::newRow("CR line ends") << QByteArray("[CGRAM]\rWhite=0\rclBack=clRed\r") << "CGRAM"
                                  << "clBack"
                                  << "d" << QByteArray("clRed");
    QTest::newRow("no final line break") << QByteArray("[CGRAM]\nWhite=1") << "CGRAM"
                                         << "White"
                                         << "d" << QByteArray("1");
    // The value is longer than the buffer, so only kBufferSize - 1 = 2047 of its 3000 characters
    // come back.
    QTest::newRow("value cut to the buffer")
        << QByteArray("[CGRAM]\nclBack=" + QByteArray(3000, 'x') + "\n") << "CGRAM"
        << "clBack"
        << "d" << QByteArray(2047, 'x');
    QTest::newRow("default cut to the buffer") << noFile << "CGRAM"
                                               << "clBack" << QString(3000, 'y') << QByteArray(2047, 'y');
    QTest::newRow("value stops at NUL") << Bytes("[CGRAM]\nWhite=1\0 2\n") << "CGRAM"
                                        << "White"
                                        << "d" << QByteArray("1");
    QTest::newRow("NUL and binary bytes around")
        << Bytes("\0\xff\xfe[\0]=\x01\n[CGRAM]\nWhite=5\n\0\x80") << "CGRAM"
        << "White"
        << "d" << QByteArray("5");
    // 8 << 20 is 8 MiB of '[' with no line break anywhere: one huge line that is no header, so the
    // default comes back.
    QTest::newRow("huge line without a break") << QByteArray(8 << 20, '[') << "CGRAM"
                                               << "White"
                                               << "d" << QByteArray("d");

    // 64 KiB of bytes from a generator seeded with a fixed 5, so each run reads the same noise;
    // the cast keeps the low byte of each 32-bit draw.
    QByteArray noise(1 << 16, '\0');
    std::mt19937 rng(5);
    for (char& c : noise) {
        c = static_cast<char>(rng());
    }
    QTest::newRow("binary noise") << noise << "CGRAM"
                                  << "White"
                                  << "d" << QByteArray("d");
}

void TestProfileFile::read() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("glyphkiln.ini");
    // Rows with a null array leave the folder empty, testing the no-file case.
    if (!file.isNull()) {
        WriteBytes(path, file);
    }
    // The value is compared byte for byte, so trailing blanks, quotes or a cut length show up as a
    // mismatch.
    const std::string value =
        GetPrivateProfileString(Std(section), Std(key), Std(defaultValue), kBufferSize, Std(path));
    QCOMPARE(QByteArray::fromStdString(value), expected);
}

void TestProfileFile::write_data() {
    QTest::addColumn<QByteArray>("before"); // a null array: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // A null before means no file; the write creates it with LF line ends.
    QTest::newRow("new file uses LF") << QByteArray() << "CGRAM"
                                      << "White"
                                      << "1" << QByteArray("[CGRAM]\nWhite=1\n");
    QTest::newRow("empty file") << QByteArray("") << "CGRAM"
                                << "White"
                                << "1" << QByteArray("[CGRAM]\nWhite=1\n");
    // The line keeps its spelling and the blanks before '=', while what follows '=' is replaced
    // whole, blanks included.
    QTest::newRow("update in place, name kept as written")
        << QByteArray("[cgram]\n  WHITE = 0\nYellow=0\n") << "CGRAM"
        << "White"
        << "1" << QByteArray("[cgram]\n  WHITE =1\nYellow=0\n");
    QTest::newRow("empty value written") << QByteArray("[CGRAM]\nWhite=1\n") << "CGRAM"
                                         << "White"
                                         << "" << QByteArray("[CGRAM]\nWhite=\n");
    QTest::newRow("first duplicate key updated") << QByteArray("[CGRAM]\nWhite=1\nWhite=1\n") << "CGRAM"
                                                 << "White"
                                                 << "0" << QByteArray("[CGRAM]\nWhite=0\nWhite=1\n");
    // A section with no key takes the new key right under its header, ahead of the comment.
    QTest::newRow("comment not updated; first key under the header")
        << QByteArray("[CGRAM]\n;White=1\n") << "CGRAM"
        << "White"
        << "0" << QByteArray("[CGRAM]\nWhite=0\n;White=1\n");
    // The new key goes after the section's last key, so the comment and the blank line that lead
    // into [Other] stay above that header.
    QTest::newRow("new key after the section's last key")
        << QByteArray("[CGRAM]\nWhite=1\n; about Other\n\n[Other]\nx=1\n") << "CGRAM"
        << "Yellow"
        << "0" << QByteArray("[CGRAM]\nWhite=1\nYellow=0\n; about Other\n\n[Other]\nx=1\n");
    QTest::newRow("first key of an empty section") << QByteArray("[CGRAM]\n\n[Other]\n") << "CGRAM"
                                                   << "White"
                                                   << "1" << QByteArray("[CGRAM]\nWhite=1\n\n[Other]\n");
    QTest::newRow("new key in the last section, no final line break")
        << QByteArray("[CGRAM]\nWhite=1") << "CGRAM"
        << "Yellow"
        << "0" << QByteArray("[CGRAM]\nWhite=1\nYellow=0\n");
    // A missing section is added at the end, after a blank line that separates it from the one
    // before.
    QTest::newRow("new section at the end") << QByteArray("[Other]\nx=1\n") << "CGRAM"
                                            << "White"
                                            << "1" << QByteArray("[Other]\nx=1\n\n[CGRAM]\nWhite=1\n");
    QTest::newRow("new section, no final line break")
        << QByteArray("[Other]\nx=1") << "CGRAM"
        << "White"
        << "1" << QByteArray("[Other]\nx=1\n\n[CGRAM]\nWhite=1\n");
    QTest::newRow("unknown sections, keys and comments kept")
        << QByteArray("; settings\n[Window]\nLeft=10\n[CGRAM]\n# note\nWhite=1\nFuture=yes\n") << "CGRAM"
        << "Lime"
        << "1" << QByteArray("; settings\n[Window]\nLeft=10\n[CGRAM]\n# note\nWhite=1\nFuture=yes\nLime=1\n");
    QTest::newRow("CRLF kept on update") << QByteArray("[CGRAM]\r\nWhite=1\r\n") << "CGRAM"
                                         << "White"
                                         << "0" << QByteArray("[CGRAM]\r\nWhite=0\r\n");
    QTest::newRow("CRLF for a new key") << QByteArray("[CGRAM]\r\nWhite=1\r\n") << "CGRAM"
                                        << "Yellow"
                                        << "0" << QByteArray("[CGRAM]\r\nWhite=1\r\nYellow=0\r\n");
    QTest::newRow("CRLF for a new section")
        << QByteArray("[Other]\r\nx=1") << "CGRAM"
        << "White"
        << "1" << QByteArray("[Other]\r\nx=1\r\n\r\n[CGRAM]\r\nWhite=1\r\n");
    QTest::newRow("UTF-8 mark is not part of the first line")
        << QByteArray("\xEF\xBB\xBF[CGRAM]\nWhite=0\n") << "CGRAM"
        << "White"
        << "1" << QByteArray("\xEF\xBB\xBF[CGRAM]\nWhite=1\n");
    QTest::newRow("CR line ends kept") << QByteArray("[CGRAM]\rWhite=1\r[Other]\rx=1") << "CGRAM"
                                       << "Yellow"
                                       << "0" << QByteArray("[CGRAM]\rWhite=1\rYellow=0\r[Other]\rx=1");
    QTest::newRow("CR line ends, update in place") << QByteArray("[CGRAM]\rWhite=1\rYellow=1\r") << "CGRAM"
                                                   << "yellow"
                                                   << "0" << QByteArray("[CGRAM]\rWhite=1\rYellow=0\r");
    // Two rows, one per byte order, each with its own mark; the comment line holds non-ASCII text,
    // one character needing a surrogate pair, and all of it must come back unchanged with the new
    // key added.
    for (const bool bigEndian : {false, true}) {
        const QByteArray mark = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        const QString before =
            QStringLiteral("; Gr\u00FC\u00DFe \u2603 \U0001D11E\r\n[CGRAM]\r\nWhite=0\r\n");
        QTest::newRow(bigEndian ? "UTF-16 big-endian kept" : "UTF-16 little-endian kept")
            << mark + Utf16(before, bigEndian) << "CGRAM"
            << "Yellow"
            << "1" << mark + Utf16(before + "Yellow=1\r\n", bigEndian);
    }
    QTest::newRow("binary and NUL bytes kept") << Bytes("\0\xff\n[CGRAM]\nWhite=1\n\x80\0") << "CGRAM"
                                               << "White"
                                               << "0" << Bytes("\0\xff\n[CGRAM]\nWhite=0\n\x80\0");
}

void TestProfileFile::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath("glyphkiln.ini");
    if (!before.isNull()) {
        WriteBytes(path, before);
    }
    // The write must report success, leave exactly the expected bytes, read back as the value
    // written, and leave no other entry (such as a temporary file) in the folder.
    QVERIFY(WritePrivateProfileString(Std(section), Std(key), Std(value), Std(path)));
    QCOMPARE(ReadBytes(path), after);
    QCOMPARE(
        QString::fromStdString(GetPrivateProfileString(Std(section), Std(key), "d", kBufferSize, Std(path))),
        value);
    QCOMPARE(Entries(dir.path()), QStringList{"glyphkiln.ini"});
}

// How the settings file is set up before a write that must fail; Writable is for rows refused for
// what they would write, a line break in the value or '=' in the key.
enum class Setup {
    Writable,
    ReadOnlyFile,
    ReadOnlyFolder,
    ReadOnlyFolderNoFile,
    Directory,
    NoFolder,
    LinkLoop
};

void TestProfileFile::failedWrite_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("read-only file") << Setup::ReadOnlyFile << "White"
                                    << "1";
    QTest::newRow("read-only folder") << Setup::ReadOnlyFolder << "White"
                                      << "1";
    QTest::newRow("read-only folder, no file yet") << Setup::ReadOnlyFolderNoFile << "White"
                                                   << "1";
    QTest::newRow("path is a directory") << Setup::Directory << "White"
                                         << "1";
    QTest::newRow("folder missing") << Setup::NoFolder << "White"
                                    << "1";
    QTest::newRow("symbolic link loop") << Setup::LinkLoop << "White"
                                        << "1";
    QTest::newRow("line break in the value") << Setup::Writable << "White"
                                             << "1\n[Evil]";
    QTest::newRow("equals sign in the key") << Setup::Writable << "Wh=ite"
                                            << "1";
}

void TestProfileFile::failedWrite() {
    QFETCH(Setup, setup);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QTemporaryDir dir;
    const QString folder = dir.filePath("settings");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/glyphkiln.ini";
    const QByteArray content("[CGRAM]\nWhite=0\n");
    // The file is written first in every setup except the two that need it absent.
    if (setup != Setup::ReadOnlyFolderNoFile && setup != Setup::NoFolder) {
        WriteBytes(path, content);
    }
    // Declared before the switch so that a folder made read-only gets 0755 back on every way out
    // and QTemporaryDir can remove it.
    RestoreMode restore{folder, 0755};
    switch (setup) {
    case Setup::Writable:
        break;
    case Setup::ReadOnlyFile:
        QCOMPARE(chmod(QFile::encodeName(path).constData(), 0444), 0);
        break;
    case Setup::ReadOnlyFolder:
    case Setup::ReadOnlyFolderNoFile:
        QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        break;
    case Setup::Directory:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        break;
    case Setup::NoFolder:
        QVERIFY(QDir(folder).removeRecursively());
        break;
    // Two relative links pointing at each other, so following glyphkiln.ini never reaches a file.
    case Setup::LinkLoop:
        QVERIFY(QFile::remove(path));
        QCOMPARE(symlink("b.ini", QFile::encodeName(path).constData()), 0);
        QCOMPARE(symlink("glyphkiln.ini", QFile::encodeName(folder + "/b.ini").constData()), 0);
        break;
    }
    // Taken after the setup, so the checks below compare the folder and the file with what the
    // failed write found, whatever ReadBytes gives for a path that cannot be read.
    const QStringList entries = Entries(folder);
    const QByteArray before = ReadBytes(path);

    // The write must report failure and change neither the file nor the list of entries.
    QVERIFY(!WritePrivateProfileString("CGRAM", Std(key), Std(value), Std(path)));
    QCOMPARE(ReadBytes(path), before);
    QCOMPARE(Entries(folder), entries); // no temporary file left behind
    // A directory or a link loop cannot be read either, so reading gives the default.
    if (setup == Setup::Directory || setup == Setup::LinkLoop) {
        QCOMPARE(GetPrivateProfileString("CGRAM", "White", "d", kBufferSize, Std(path)), std::string("d"));
    }
}

void TestProfileFile::permissionsKept_data() {
    // A mode of 0 means no file exists before the write, so the new file's mode comes from the
    // umask.
    QTest::addColumn<int>("mode"); // 0: no file before the write
    QTest::addColumn<int>("expected");

    QTest::newRow("owner only") << 0600 << 0600;
    QTest::newRow("group may read") << 0640 << 0640;
    // Shows the mode is copied from the old file, not rebuilt: under umask 027 a new file would
    // get 0640, and 0602 masked would be 0600.
    QTest::newRow("others write, group not") << 0602 << 0602;
    // 0666 & ~027 = 0640.
    QTest::newRow("new file: 0666 less umask 027") << 0 << 0640;
}

void TestProfileFile::permissionsKept() {
    QFETCH(int, mode);
    QFETCH(int, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("glyphkiln.ini");
    if (mode != 0) {
        WriteBytes(path, "[CGRAM]\nWhite=0\n");
        QCOMPARE(chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
    }
    // The umask is set only around the write and put back before QVERIFY, so a failure does not
    // leave the test process with umask 027.
    const mode_t oldMask = umask(027);
    const bool written = WritePrivateProfileString("CGRAM", "White", "1", Std(path));
    umask(oldMask);
    QVERIFY(written);
    QCOMPARE(static_cast<int>(ModeOf(path)), expected);
}

void TestProfileFile::symbolicLinks_data() {
    QTest::addColumn<bool>("dangling");

    QTest::newRow("link to a file") << false;
    // The dangling link points at a file that does not exist yet; the write creates it through the
    // link.
    QTest::newRow("dangling link") << true;
}

// The link stays a link and the file it points to (in another folder, by a relative path) gets the write.
void TestProfileFile::symbolicLinks() {
    QFETCH(bool, dangling);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("real"));
    QVERIFY(QDir(dir.path()).mkpath("bin"));
    const QString target = dir.filePath("real/shared.ini");
    const QString link = dir.filePath("bin/glyphkiln.ini");
    if (!dangling) {
        WriteBytes(target, "[CGRAM]\nWhite=1\n");
    }
    // The link's target is relative to the link's own folder, bin, so it reaches real/shared.ini.
    QCOMPARE(symlink("../real/shared.ini", QFile::encodeName(link).constData()), 0);

    QVERIFY(WritePrivateProfileString("CGRAM", "White", "0", Std(link)));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadBytes(target), QByteArray("[CGRAM]\nWhite=0\n"));
    QCOMPARE(GetPrivateProfileString("CGRAM", "White", "d", kBufferSize, Std(link)), std::string("0"));
    // No temporary file is left beside the target either.
    QCOMPARE(Entries(dir.filePath("real")), QStringList{"shared.ini"});
}

void TestProfileFile::iniFile() {
    QTemporaryDir dir;
    const std::string path = Std(dir.filePath("glyphkiln.ini"));

    // Making and releasing the object touches nothing, and writes are held until UpdateFile: a save
    // that stops half-way leaves nothing of itself.
    {
        TIniFile ini(path);
        ini.WriteString("CGRAM", "White", "1");
    }
    QVERIFY(!QFileInfo::exists(QString::fromStdString(path)));

    // The held writes go in together; reads see a value through a 2048-character buffer.
    {
        TIniFile ini(path);
        ini.WriteString("CGRAM", "White", "1");
        ini.WriteString("CGRAM", "clBack", std::string(3000, 'z'));
        // Names ignore case, so "white" updates the line written as White, and the expected file
        // keeps the first spelling with the last value.
        ini.WriteString("CGRAM", "white", "0");
        ini.UpdateFile();
    }
    QCOMPARE(ReadBytes(QString::fromStdString(path)),
             QByteArray("[CGRAM]\nWhite=0\nclBack=" + QByteArray(3000, 'z') + "\n"));
    {
        const TIniFile ini(path);
        // The stored value has 3000 characters, but a read through the 2048-character buffer
        // returns 2047 of them.
        QCOMPARE(ini.ReadString("CGRAM", "clBack", "clBlue"), std::string(2047, 'z'));
        QCOMPARE(ini.ReadString("CGRAM", "clText", "clWhite"), std::string("clWhite"));
    }

    // A failed save names the file and leaves it as it was.
    const QByteArray before = ReadBytes(QString::fromStdString(path));
    // With the file read-only, UpdateFile cannot write it; a new object holds the one change.
    QCOMPARE(chmod(path.c_str(), 0444), 0);
    TIniFile ini(path);
    ini.WriteString("CGRAM", "White", "1");
    try {
        ini.UpdateFile();
        QFAIL("no exception");
    } catch (const EIniFileException& e) {
        // The message names the file with exactly this text, and the file keeps its earlier
        // contents.
        QCOMPARE(std::string(e.what()), "Unable to write to " + path);
    }
    QCOMPARE(ReadBytes(QString::fromStdString(path)), before);
}

// An executable named like its settings file (glyphkiln.ini) is never replaced by them: here the test's
// own executable, through a second name in its folder.
void TestProfileFile::runningExecutableNeverWritten() {
    const QString executable = QString::fromStdString(ExecutablePath());
    // The temporary folder sits beside the executable so that link() can make a hard link, which
    // works only within one file system; where it cannot, the test is skipped.
    QTemporaryDir dir(QFileInfo(executable).path() + "/exe-as-ini-XXXXXX");
    QVERIFY(dir.isValid());
    const QString asIni = dir.filePath("glyphkiln.ini");
    // A hard link: glyphkiln.ini and the running executable are the same file, so any write
    // through asIni would change the executable.
    if (link(QFile::encodeName(executable).constData(), QFile::encodeName(asIni).constData()) != 0) {
        QSKIP("cannot make a second name for the test executable here");
    }
    const QByteArray before = ReadBytes(asIni);
    QVERIFY(!WritePrivateProfileString("CGRAM", "White", "1", Std(asIni)));
    QCOMPARE(ReadBytes(asIni), before);
    // The size is checked against the executable itself, the same file under its first name.
    QCOMPARE(QFileInfo(asIni).size(), QFileInfo(executable).size());
    QCOMPARE(Entries(dir.path()), QStringList{"glyphkiln.ini"});
}

void TestProfileFile::executablePath() {
    const QFileInfo real(QString::fromStdString(ExecutablePath()));
    QVERIFY(real.isAbsolute());
    QCOMPARE(real.fileName(), QStringLiteral("tst_profilefile"));
    // A canonical path equal to the path means it holds no symbolic link and no "." or ".." part.
    QCOMPARE(real.canonicalFilePath(), real.filePath()); // no symbolic link left in it

    // The override is returned as given, blanks included; an empty value puts the real path back.
    SetExecutablePathForTesting("/tmp/some where/glyphkiln");
    QCOMPARE(ExecutablePath(), std::string("/tmp/some where/glyphkiln"));
    SetExecutablePathForTesting({});
    QCOMPARE(QString::fromStdString(ExecutablePath()), real.filePath());
}

// A child saves all nine keys over and over; the parent kills it at random moments and each time finds a
// whole settings file. GLYPHKILN_SEED=<n> repeats a run.
void TestProfileFile::killedSaveLeavesWholeFile() {
    QTemporaryDir dir;
    const std::string path = Std(dir.filePath("glyphkiln.ini"));
    // A whole file of round 0 exists before the first kill, so every read below finds some file.
    Save(path, 0);

    bool seeded = false;
    const unsigned seed = qEnvironmentVariable("GLYPHKILN_SEED").toUInt(&seeded);
    // With no usable GLYPHKILN_SEED a random seed is drawn; it is printed with each failure so the
    // run can be repeated.
    const unsigned usedSeed = seeded ? seed : std::random_device{}();
    std::mt19937 rng(usedSeed);
    const QString seedNote = QStringLiteral(" (GLYPHKILN_SEED=%1)").arg(usedSeed);

    QSet<QByteArray> seen;
    // About three seconds of kills; on a loaded machine, go on (waiting longer before each kill) until the
    // child has got at least one save done, so the check is not vacuous.
    const auto start = std::chrono::steady_clock::now();
    const auto enough = start + std::chrono::seconds(3);
    const auto giveUp = start + std::chrono::seconds(60);
    for (int kill = 0;; ++kill) {
        const auto now = std::chrono::steady_clock::now();
        // The loop ends at 60 s in any case; after 3 s it ends once a second kind of file has been
        // seen, or after 400 kills.
        if (now >= giveUp || (now >= enough && (seen.size() > 1 || kill >= 400)))
            break;
        // A random first round, so successive children write values different from each other's
        // and from round 0.
        const unsigned firstRound = rng() % 1000;
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SaveForever(path, firstRound);
        }
        // Until a save is seen to finish, the longest wait grows 5 ms per kill up to 200 kills:
        // kill 10 waits up to 20000 + 50000 = 70000 µs, and the cap is 1020000 µs; after that the
        // limit is 20 ms.
        const useconds_t longest =
            seen.size() > 1 ? 20000 : 20000 + 5000 * static_cast<useconds_t>(std::min(kill, 200));
        usleep(std::uniform_int_distribution<useconds_t>(0, longest)(rng));
        // The loop variable kill hides the function, hence ::kill.
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // Any other end than SIGKILL means the child stopped on its own, e.g. by a failed save.
        QVERIFY2(WIFSIGNALED(status), qPrintable("the child stopped on its own" + seedNote));

        const QByteArray text = ReadBytes(QString::fromStdString(path));
        const QString problem = ProblemWith(text);
        // Every file read after a kill must be one round's nine keys, whole.
        QVERIFY2(problem.isEmpty(), qPrintable(problem + seedNote));
        seen.insert(text);
    }
    QVERIFY2(seen.size() > 1, qPrintable("the child never got a write done" + seedNote));
    // The temporary files of the killed saves go with the next save.
    Save(path, 1);
    QCOMPARE(Entries(dir.path()), QStringList{"glyphkiln.ini"});
}

// Two copies save at the same moment, many times over: each time the file holds one copy's nine keys.
void TestProfileFile::twoCopiesSaveTogether() {
    QTemporaryDir dir;
    const std::string path = Std(dir.filePath("glyphkiln.ini"));
    for (unsigned trial = 0; trial < 40; ++trial) {
        int go[2];
        // The pipe is the starting signal: nothing is ever written to it, and closing it releases
        // both children.
        QCOMPARE(pipe(go), 0);
        pid_t children[2];
        for (unsigned copy = 0; copy < 2; ++copy) {
            children[copy] = fork();
            QVERIFY(children[copy] >= 0);
            if (children[copy] == 0) {
                // Each child closes its copy of the write end, so its read sees end of file only
                // when the parent closes its own.
                close(go[1]);
                char byte = 0;
                // Both wait on the same pipe and start when it closes.
                while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
                }
                try {
                    // Rounds differ between the two copies: trial 3 gives rounds 6 and 7.
                    Save(path, trial * 2 + copy);
                } catch (const Exception&) {
                    _exit(1);
                }
                _exit(0);
            }
        }
        close(go[0]);
        // Closing the last write end releases both children at about the same moment.
        close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            // Both saves must succeed; the file must then hold one copy's nine keys whole, with no
            // temporary file left.
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const QString problem = ProblemWith(ReadBytes(QString::fromStdString(path)));
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("trial %1: ").arg(trial) + problem));
        QCOMPARE(Entries(dir.path()), QStringList{"glyphkiln.ini"});
    }
}

// Runs the slots with no application object made.
QTEST_APPLESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
