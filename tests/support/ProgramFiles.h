// Files for tests and fuzzers, on QtCore alone (no QtTest): whole-file reads and writes, folder listings,
// and a temporary folder that the program's settings file is placed in.
#pragma once

#include "platform/ExePath.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

// The file's bytes; empty when there is no file.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content with `bytes`; false when that failed.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every entry of the folder, hidden ones included, by name.
inline QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Makes the program run from `folder` as far as its settings go: the executable's path (which the settings
// file is named after) points into it, and the per-user configuration folder is its "config" subfolder, so
// no test writes beside the test binary or into the real home.
inline void PlaceProgramIn(const QTemporaryDir& folder) {
    SetExecutablePathForTesting(folder.filePath(QStringLiteral("glyphkiln")).toStdString());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
}
