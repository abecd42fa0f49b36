// The file helpers of ProgramFiles.h, with a write that fails the running Qt test when it cannot be made, and
// a tree of files made from one list.
#pragma once

#include "tests/support/ProgramFiles.h"

#include <QtTest/QtTest>

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QVERIFY2(WriteFileBytes(path, bytes), qPrintable(path));
}

// Each entry "PATH" (a line naming itself) or "PATH: TEXT" ("\n" in TEXT for a line break), under root
// ("/" between folders); "PATH -> TARGET" makes a link.
inline void MakeTree(const QString& root, const QStringList& entries) {
    for (const auto& entry : entries) {
        const auto link = entry.indexOf(" -> ");
        const auto colon = entry.indexOf(": ");
        const QString path = link >= 0 ? entry.left(link) : colon >= 0 ? entry.left(colon) : entry;
        QVERIFY(QDir(root).mkpath(QFileInfo(root + '/' + path).path()));
        if (link >= 0) {
            QVERIFY(QFile::link(entry.mid(link + 4), root + '/' + path));
            continue;
        }
        const QString text = colon >= 0 ? entry.mid(colon + 2).replace("\\n", "\n") : "// " + path;
        WriteBytes(root + '/' + path, text.toUtf8() + '\n');
    }
}
