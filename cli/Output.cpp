#include "cli/Output.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <ostream>

bool WriteOutput(const std::string& path, std::string_view content, const TCliContext& context) {
    if (path.empty() || path == "-") {
        context.Out.write(content.data(), static_cast<std::streamsize>(content.size()));
        context.Out.flush();
        if (!context.Out) {
            context.Error("cannot write to standard output");
            return false;
        }
        return true;
    }
    const QString name = QString::fromStdString(path);
    const QByteArray bytes(content.data(), static_cast<qsizetype>(content.size()));
    {
        QFile old(name);
        if (old.size() == bytes.size() && old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
            return true;
    }
    // A temporary file beside the target, renamed over it once complete: never half a file.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        context.Error("cannot write '" + path + "': " + file.errorString().toStdString());
        return false;
    }
    return true;
}
