// Files for tests: whole-file reads and writes, folder listings, and a temporary folder that the
// program's settings file is placed in.
#pragma once

#include "platform/ExePath.h"

#include <QtTest/QtTest>

// The file's bytes; empty when there is no file.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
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
