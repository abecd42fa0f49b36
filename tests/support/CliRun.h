// glyphkiln-cli run as a user runs it, for the tests that drive the built program: arguments, standard
// input, a working folder, and no display of any kind in its environment. The test defines GLYPHKILN_CLI
// as the program's path.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TRun {
    int ExitCode = -1; // -1 when the program did not end normally within 30 s
    QByteArray Out;
    QByteArray Err;
};

inline TRun RunCli(const QStringList& arguments, const QByteArray& input = {}, const QString& folder = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "COLUMNS"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(GLYPHKILN_CLI), arguments);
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
