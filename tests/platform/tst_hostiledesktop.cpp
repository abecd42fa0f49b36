// The real program started the way a hostile desktop starts it: without a display, ended by signals, from a
// folder whose path is longer than the system will report. It runs as a copy in a temporary folder, with
// its settings beside it, on the offscreen platform.
#include "tests/support/Files.h"

#include <QtTest/QtTest>

#include <csignal>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;
const QByteArray kStored = "[CGRAM]\nLime=1\nWhite=0\nclBack=clLime\nclText=clBlack\n";
// kStored after a save: the keys it has updated where they stand, the others added.
const QByteArray kSaved = kStored + "Yellow=0\nBlack=0\nRed=0\nBlkYell=0\nGreen=0\n";

std::string Std(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// A program run: its process and the read end of its standard error.
struct Child {
    pid_t pid = -1;
    int errors = -1;
};

// Starts `argv0` (relative to `folderFd` when that is given) with exactly `environment`.
Child Start(const std::string& program, const QStringList& environment, int folderFd = -1) {
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) {
        return {};
    }
    std::vector<std::string> env;
    for (const QString& entry : environment) {
        env.push_back(Std(entry));
    }
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(errors[1], STDERR_FILENO);
        if (folderFd >= 0 && fchdir(folderFd) != 0) {
            _exit(126);
        }
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    close(errors[1]);
    return {pid, errors[0]};
}

// The process's exit status once it has ended; nothing if it is still running after kPatience.
std::optional<int> WaitFor(const Child& child) {
    QDeadlineTimer deadline(kPatience);
    while (!deadline.hasExpired()) {
        int status = 0;
        if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
            return status;
        }
        QThread::msleep(5);
    }
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    return std::nullopt;
}

QByteArray ReadAll(int fd) {
    QByteArray text;
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, n);
    }
    close(fd);
    return text;
}

// A mask line of /proc/<pid>/status ("SigCgt", "ShdPnd", ...) as bits.
quint64 StatusMask(pid_t pid, const QByteArray& field) {
    const QList<QByteArray> lines = ReadBytes(QStringLiteral("/proc/%1/status").arg(pid)).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(field + ":")) {
            return line.mid(field.size() + 1).trimmed().toULongLong(nullptr, 16);
        }
    }
    return 0;
}

constexpr quint64 Bit(int signal) {
    return quint64{1} << (signal - 1);
}

// Waits until the program has started its event loop with its close signals watched.
bool WaitUntilWatching(pid_t pid) {
    const quint64 watched = Bit(SIGTERM) | Bit(SIGINT) | Bit(SIGHUP);
    QDeadlineTimer deadline(kPatience);
    while (!deadline.hasExpired()) {
        // The name changes at the exec: before it, the fork still has the test's own handlers.
        const bool started = ReadBytes(QStringLiteral("/proc/%1/comm").arg(pid)) == "glyphkiln\n";
        if (started && (StatusMask(pid, "SigCgt") & watched) == watched) {
            return true;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return false;
        }
        QThread::msleep(5);
    }
    kill(pid, SIGKILL);
    return false;
}

// Waits until a signal sent to the process has been taken by its handler.
bool WaitUntilTaken(pid_t pid, int signal) {
    QDeadlineTimer deadline(kPatience);
    while (!deadline.hasExpired()) {
        if (((StatusMask(pid, "ShdPnd") | StatusMask(pid, "SigPnd")) & Bit(signal)) == 0) {
            return true;
        }
        QThread::msleep(1);
    }
    return false;
}

bool CopyFile(int fromFd, int toFd) {
    char chunk[65536];
    for (ssize_t n; (n = read(fromFd, chunk, sizeof chunk)) > 0;) {
        if (write(toFd, chunk, static_cast<std::size_t>(n)) != n) {
            return false;
        }
    }
    return true;
}

// Removes a folder tree by descriptors, so that paths of any length go.
void RemoveTree(int parentFd, const char* name) {
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        DIR* dir = fdopendir(fd);
        QList<QByteArray> entries;
        while (const dirent* entry = readdir(dir)) {
            const QByteArray entryName = entry->d_name;
            if (entryName != "." && entryName != "..") {
                entries << entryName;
            }
        }
        for (const QByteArray& entry : entries) {
            if (unlinkat(dirfd(dir), entry.constData(), 0) != 0) {
                RemoveTree(dirfd(dir), entry.constData());
            }
        }
        closedir(dir);
    }
    unlinkat(parentFd, name, AT_REMOVEDIR);
}

} // namespace

class TestHostileDesktop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noDisplay_data();
    void noDisplay();
    void closeSignal_data();
    void closeSignal();
    void secondSignalEndsAtOnce();
    void executablePathTooLong();

private:
    // The environment of a desktop session on the offscreen platform, settings kept in the folder.
    QStringList Environment() const;
    // A copy of the program in the folder, with kStored beside it.
    QString PlaceProgram();

    std::unique_ptr<QTemporaryDir> folder_;
};

void TestHostileDesktop::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir().mkdir(folder_->filePath("runtime")));
    QFile::setPermissions(folder_->filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestHostileDesktop::cleanup() {
    RemoveTree(AT_FDCWD, QFile::encodeName(folder_->filePath("deep")).constData());
    folder_.reset();
}

QStringList TestHostileDesktop::Environment() const {
    return {"PATH=/usr/bin:/bin", "HOME=" + folder_->path(), "XDG_CONFIG_HOME=" + folder_->filePath("config"),
            "XDG_RUNTIME_DIR=" + folder_->filePath("runtime"), "QT_QPA_PLATFORM=offscreen"};
}

QString TestHostileDesktop::PlaceProgram() {
    const QString program = folder_->filePath("glyphkiln");
    if (!QFile::copy(GLYPHKILN_EXECUTABLE, program)) {
        return {};
    }
    WriteBytes(folder_->filePath("glyphkiln.ini"), kStored);
    return program;
}

void TestHostileDesktop::noDisplay_data() {
    QTest::addColumn<QString>("display"); // null: not set
    QTest::addColumn<QString>("named");   // what the message names

    // A display number nobody uses: no socket for it, in the file system or the abstract namespace
    // (which the X client library tries first).
    int unused = 7345;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused))) {
        ++unused;
    }
    QTest::newRow("no display variable") << QString() << "DISPLAY";
    QTest::newRow("nobody at the display")
        << QStringLiteral(":%1").arg(unused) << QStringLiteral(":%1").arg(unused);
}

// One line on standard error naming the problem, status 1, no abort (so no core file).
void TestHostileDesktop::noDisplay() {
    QFETCH(QString, display);
    QFETCH(QString, named);

    QStringList environment = Environment();
    environment.removeIf([](const QString& entry) { return entry.startsWith("QT_QPA_PLATFORM="); });
    if (!display.isNull()) {
        environment << "DISPLAY=" + display;
    }
    const Child child = Start(GLYPHKILN_EXECUTABLE, environment);
    QVERIFY(child.pid > 0);
    const QByteArray errors = ReadAll(child.errors);
    const std::optional<int> status = WaitFor(child);
    QVERIFY2(status, "the program did not end");
    QVERIFY2(WIFEXITED(*status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(*status))));
    QCOMPARE(WEXITSTATUS(*status), 1);
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY2(errors.endsWith('\n') && errors.startsWith("glyphkiln: ") && errors.contains(named.toUtf8()),
             errors.constData());
}

void TestHostileDesktop::closeSignal_data() {
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGTERM (the session ends)") << SIGTERM;
    QTest::newRow("SIGINT (Ctrl+C)") << SIGINT;
    QTest::newRow("SIGHUP (the terminal goes)") << SIGHUP;
}

// A close request: the settings are saved, and the program ends with status 0.
void TestHostileDesktop::closeSignal() {
    QFETCH(int, signal);
    const QString program = PlaceProgram();
    QVERIFY(!program.isEmpty());

    const Child child = Start(Std(program), Environment());
    QVERIFY(child.pid > 0);
    const bool watching = WaitUntilWatching(child.pid);
    QVERIFY2(watching, watching ? "" : ReadAll(child.errors).constData());
    QCOMPARE(kill(child.pid, signal), 0);
    const std::optional<int> status = WaitFor(child);
    close(child.errors);
    QVERIFY2(status, "the program did not end");
    QVERIFY2(WIFEXITED(*status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(*status))));
    QCOMPARE(WEXITSTATUS(*status), 0);
    QCOMPARE(ReadBytes(folder_->filePath("glyphkiln.ini")), kSaved);
}

// A close held up (here by the report of a settings file that cannot be written, waiting for its OK) ends
// at the next signal.
void TestHostileDesktop::secondSignalEndsAtOnce() {
    const QString program = PlaceProgram();
    QVERIFY(!program.isEmpty());
    QVERIFY(QFile::setPermissions(folder_->filePath("glyphkiln.ini"), QFile::ReadOwner));

    const Child child = Start(Std(program), Environment());
    QVERIFY(child.pid > 0);
    const bool watching = WaitUntilWatching(child.pid);
    QVERIFY2(watching, watching ? "" : ReadAll(child.errors).constData());
    QCOMPARE(kill(child.pid, SIGTERM), 0);
    QVERIFY(WaitUntilTaken(child.pid, SIGTERM));
    QCOMPARE(kill(child.pid, SIGTERM), 0);
    const std::optional<int> status = WaitFor(child);
    close(child.errors);
    QVERIFY2(status, "the second signal did not end the program");
    QVERIFY(WIFSIGNALED(*status));
    QCOMPARE(WTERMSIG(*status), SIGTERM);
    QCOMPARE(ReadBytes(folder_->filePath("glyphkiln.ini")), kStored);
}

// Started from a folder whose path is longer than PATH_MAX, the program cannot learn its own path: its
// settings go to the per-user folder, never into the current folder.
void TestHostileDesktop::executablePathTooLong() {
    const QByteArray deep = QFile::encodeName(folder_->filePath("deep"));
    QCOMPARE(mkdir(deep.constData(), 0700), 0);
    int folderFd = open(deep.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folderFd >= 0);
    const QByteArray component(200, 'd');
    for (int depth = 0; depth < 25; ++depth) { // 25 x 201 bytes: beyond PATH_MAX (4096)
        QCOMPARE(mkdirat(folderFd, component.constData(), 0700), 0);
        const int next = openat(folderFd, component.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(folderFd);
        folderFd = next;
        QVERIFY(folderFd >= 0);
    }
    const int from = open(GLYPHKILN_EXECUTABLE, O_RDONLY | O_CLOEXEC);
    const int to = openat(folderFd, "glyphkiln", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    QVERIFY(from >= 0 && to >= 0);
    QVERIFY(CopyFile(from, to));
    close(from);
    close(to);

    const Child child = Start("./glyphkiln", Environment(), folderFd);
    QVERIFY(child.pid > 0);
    const bool watching = WaitUntilWatching(child.pid);
    QVERIFY2(watching, watching ? "" : ReadAll(child.errors).constData());
    QCOMPARE(kill(child.pid, SIGTERM), 0);
    const std::optional<int> status = WaitFor(child);
    close(child.errors);
    QVERIFY(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

    QStringList inDeepFolder;
    DIR* dir = fdopendir(folderFd);
    while (const dirent* entry = readdir(dir)) {
        inDeepFolder << QString::fromLocal8Bit(entry->d_name);
    }
    closedir(dir);
    inDeepFolder.sort();
    QCOMPARE(inDeepFolder, (QStringList{".", "..", "glyphkiln"}));
    const QByteArray saved = ReadBytes(folder_->filePath("config/glyphkiln/glyphkiln.ini"));
    QVERIFY2(saved.startsWith("[CGRAM]\nWhite=1\n") && saved.count('\n') == 10, saved.constData());
}

QTEST_GUILESS_MAIN(TestHostileDesktop)
#include "tst_hostiledesktop.moc"
