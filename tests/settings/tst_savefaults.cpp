// The close-time save under faults, with the real main window in child processes (this test started
// again): killed at random moments while it saves, and two copies closing at the same moment. Each time
// the settings file holds one whole choice: one scheme's flag and that scheme's colours, nothing mixed, and
// no temporary file outlives the next save. GLYPHKILN_SEED=<n> repeats a run.
#include "schemes/ColorText.h"
#include "schemes/Schemes.h"
#include "settings/SettingsFile.h"
#include "tests/support/Files.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/TestApplication.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <random>

#include <csignal>

namespace {

constexpr const char* kSchemeVariable = "GLYPHKILN_SAVEFAULTS_SCHEME"; // the child's first scheme
constexpr const char* kFolderVariable = "GLYPHKILN_SAVEFAULTS_FOLDER";
constexpr const char* kForeverVariable = "GLYPHKILN_SAVEFAULTS_FOREVER"; // save over and over
constexpr int kTrials = 30;

// The settings file that a close with scheme `index` selected writes when it starts a file.
QByteArray FileFor(int index) {
    QByteArray text = "[CGRAM]\n";
    for (std::size_t i = 0; i < kFlagKeys.size(); ++i)
        text += QByteArray(kFlagKeys[i].Name.data(), static_cast<qsizetype>(kFlagKeys[i].Name.size())) + "=" +
                (static_cast<int>(i) == index ? "1" : "0") + "\n";
    const auto& scheme = kSchemes[static_cast<std::size_t>(index)];
    text += "clBack=" + QByteArray::fromStdString(ColorToText(scheme.Back)) + "\n";
    text += "clText=" + QByteArray::fromStdString(ColorToText(scheme.Text)) + "\n";
    return text;
}

// The scheme whose whole choice the file holds, or -1.
int SchemeIn(const QByteArray& file) {
    for (int index = 0; index < static_cast<int>(kSchemes.size()); ++index)
        if (file == FileFor(index))
            return index;
    return -1;
}

// The child: the main window started on the folder's settings, a scheme selected; once its standard input
// closes, the window is closed (or, told to save forever, saves one scheme after another until killed).
int RunChild(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QStringList reports;
    const auto app = MakeTestApplication([&](const QString&, const QString& text) { reports << text; });
    SetExecutablePathForTesting(qEnvironmentVariable(kFolderVariable).toStdString() + "/glyphkiln");
    auto form = StartMainWindow();
    int scheme = qEnvironmentVariableIntValue(kSchemeVariable);
    const auto buttons = form->SchemeButtons();
    buttons[static_cast<std::size_t>(scheme)]->SetChecked(true);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet(kForeverVariable)) {
        for (;;) {
            scheme = (scheme + 1) % static_cast<int>(buttons.size());
            buttons[static_cast<std::size_t>(scheme)]->SetChecked(true);
            bool canClose = true;
            form->FormCloseQuery(form.get(), canClose);
        }
    }
    char byte = 0;
    while (std::fread(&byte, 1, 1, stdin) == 1) {
    }
    form->close();
    return form->isVisible() || !reports.isEmpty() ? 1 : 0;
}

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void killedWhileSaving();
    void twoCopiesCloseTogether();

private:
    // A child on scheme `scheme`, started and ready (its window built and the scheme selected).
    std::unique_ptr<QProcess> StartChild(int scheme, bool savesForever);
    QString SettingsPath() const { return folder_->filePath(QStringLiteral("glyphkiln.ini")); }

    std::unique_ptr<QTemporaryDir> folder_;
};

void TestSaveFaults::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

std::unique_ptr<QProcess> TestSaveFaults::StartChild(int scheme, bool savesForever) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kSchemeVariable, QString::number(scheme));
    environment.insert(kFolderVariable, folder_->path());
    environment.insert("XDG_CONFIG_HOME", folder_->filePath("config"));
    if (savesForever)
        environment.insert(kForeverVariable, "1");
    child->setProcessEnvironment(environment);
    child->setStandardErrorFile(QProcess::nullDevice());
    child->start(QCoreApplication::applicationFilePath(), {});
    while (child->state() != QProcess::NotRunning && !child->canReadLine())
        child->waitForReadyRead(60'000);
    return child;
}

void TestSaveFaults::killedWhileSaving() {
    bool seeded = false;
    const unsigned seed = qEnvironmentVariable("GLYPHKILN_SEED").toUInt(&seeded);
    const unsigned usedSeed = seeded ? seed : std::random_device{}();
    std::mt19937 rng(usedSeed);
    const QString seedNote = QStringLiteral(" (GLYPHKILN_SEED=%1)").arg(usedSeed);

    QSet<int> seen;
    for (int trial = 0; trial < kTrials; ++trial) {
        const auto child = StartChild(static_cast<int>(rng() % kSchemes.size()), true);
        QVERIFY(child->canReadLine());
        // Until the child has been seen to save, wait longer before each kill: a loaded machine must
        // not make the check vacuous.
        const int longest = seen.isEmpty() ? 20 + 10 * trial : 20;
        QThread::usleep(std::uniform_int_distribution<unsigned long>(0, 1000UL * longest)(rng));
        QCOMPARE(::kill(static_cast<pid_t>(child->processId()), SIGKILL), 0);
        QVERIFY(child->waitForFinished(60'000));
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);

        const QByteArray file = ReadBytes(SettingsPath());
        if (!file.isNull()) {
            const int scheme = SchemeIn(file);
            QVERIFY2(scheme >= 0,
                     qPrintable("not one whole choice: " + QString::fromLatin1(file) + seedNote));
            seen.insert(scheme);
        }
    }
    QVERIFY2(!seen.isEmpty(), qPrintable("the child never got a save done" + seedNote));

    // The temporary files of the killed saves go with the next save.
    const auto child = StartChild(0, false);
    child->closeWriteChannel();
    QVERIFY(child->waitForFinished(60'000));
    QCOMPARE(child->exitCode(), 0);
    QCOMPARE(SchemeIn(ReadBytes(SettingsPath())), 0);
    QCOMPARE(Entries(folder_->path()), QStringList{"glyphkiln.ini"});
}

void TestSaveFaults::twoCopiesCloseTogether() {
    for (int trial = 0; trial < kTrials; ++trial) {
        const int first = trial % 7;
        const int second = (trial + 3) % 7;
        const auto a = StartChild(first, false);
        const auto b = StartChild(second, false);
        QVERIFY(a->canReadLine() && b->canReadLine());
        a->closeWriteChannel();
        b->closeWriteChannel();
        QVERIFY(a->waitForFinished(60'000) && b->waitForFinished(60'000));
        QCOMPARE(a->exitCode(), 0);
        QCOMPARE(b->exitCode(), 0);
        const QByteArray file = ReadBytes(SettingsPath());
        const int scheme = SchemeIn(file);
        QVERIFY2(scheme == first || scheme == second,
                 qPrintable(QStringLiteral("trial %1: ").arg(trial) + QString::fromLatin1(file)));
        QCOMPARE(Entries(folder_->path()), QStringList{"glyphkiln.ini"});
    }
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kSchemeVariable))
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestSaveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefaults.moc"
