// glyphkiln-cli check run as a user or a CI job runs it: output, JSON, switching rules off, exit status.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

namespace {

const QString kSketches = QStringLiteral(GLYPHKILN_CHECK_SKETCHES);

struct TRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

TRun RunCheck(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.setWorkingDirectory(kSketches);
    process.start(GLYPHKILN_CLI, QStringList{QStringLiteral("check")} + arguments);
    process.write(input);
    process.closeWriteChannel();
    TRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void jsonHoldsEveryFinding();
};

void TestCheckCommand::run_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // a part of standard error; empty: nothing at all

    const QByteArray slotRange = ReadAll(kSketches + "/slot-range.expected");
    const QByteArray writeZero = ReadAll(kSketches + "/write-zero.expected");
    const QByteArray unknown = ReadAll(kSketches + "/unknown-library.expected");
    QVERIFY(!slotRange.isEmpty() && !writeZero.isEmpty() && !unknown.isEmpty());

    QTest::newRow("mistakes") << QStringList{"slot-range.ino", "write-zero.ino"} << QByteArray() << 1
                              << slotRange + writeZero << QByteArray();
    QTest::newRow("clean") << QStringList{"slot-range.fixed.ino", "write-zero.fixed.ino"} << QByteArray() << 0
                           << QByteArray() << QByteArray();
    QTest::newRow("notes only") << QStringList{"unknown-library.cpp"} << QByteArray() << 0 << unknown
                                << QByteArray();
    QTest::newRow("standard input") << QStringList{"-"} << ReadAll(kSketches + "/slot-range.ino") << 1
                                    << QByteArray(slotRange).replace("slot-range.ino:", "<stdin>:")
                                    << QByteArray();
    QTest::newRow("rule switched off") << QStringList{"--disable", "write-zero", "write-zero.ino"}
                                       << QByteArray() << 0 << QByteArray() << QByteArray();
    QTest::newRow("rules switched off by a list")
        << QStringList{"--disable", "slot-range,write-zero", "slot-range.ino", "write-zero.ino"}
        << QByteArray() << 0 << QByteArray() << QByteArray();
    // The readable files are still checked; the unreadable one decides the status.
    QTest::newRow("unreadable file") << QStringList{"missing.ino", "slot-range.ino"} << QByteArray() << 2
                                     << slotRange
                                     << QByteArray("glyphkiln-cli: error: cannot read 'missing.ino'");
    QTest::newRow("unknown rule") << QStringList{"--disable", "write0", "slot-range.ino"} << QByteArray() << 2
                                  << QByteArray() << QByteArray("unknown rule 'write0'; the rules are");
    QTest::newRow("no file") << QStringList{} << QByteArray() << 2 << QByteArray() << QByteArray("FILE");
    QTest::newRow("unknown format") << QStringList{"--format", "xml", "slot-range.ino"} << QByteArray() << 2
                                    << QByteArray() << QByteArray("--format");
}

void TestCheckCommand::run() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const TRun result = RunCheck(arguments, input);
    QCOMPARE(result.ExitCode, exitCode);
    QCOMPARE(result.Out, out);
    if (err.isEmpty())
        QCOMPARE(result.Err, QByteArray());
    else
        QVERIFY2(result.Err.contains(err), result.Err.constData());
}

void TestCheckCommand::jsonHoldsEveryFinding() {
    const TRun result = RunCheck({"--format", "json", "bad-glyph.ino", "unknown-library.cpp", "clean.ino"});
    QCOMPARE(result.ExitCode, 2); // clean.ino does not exist
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.Out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray findings = document.array();
    QCOMPARE(findings.size(), 7);
    const QJsonObject first = findings.first().toObject();
    QCOMPARE(first.value("file").toString(), QStringLiteral("bad-glyph.ino"));
    QCOMPARE(first.value("line").toInt(), 16);
    QCOMPARE(first.value("column").toInt(), 21);
    QCOMPARE(first.value("severity").toString(), QStringLiteral("warning"));
    QCOMPARE(first.value("rule").toString(), QStringLiteral("bad-glyph"));
    QVERIFY(first.value("message").toString().startsWith("'drop' (line 8) has 7 values"));
    QVERIFY(first.value("fix").toString().startsWith("give 'drop' 8 values"));
    const QJsonObject last = findings.last().toObject();
    QCOMPARE(last.value("file").toString(), QStringLiteral("unknown-library.cpp"));
    QCOMPARE(last.value("severity").toString(), QStringLiteral("note"));
    QCOMPARE(last.value("rule").toString(), QStringLiteral("write-zero"));
}

QTEST_APPLESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
