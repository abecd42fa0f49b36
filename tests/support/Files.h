// The file helpers of ProgramFiles.h, with a write that fails the running Qt test when it cannot be made.
#pragma once

#include "tests/support/ProgramFiles.h"

#include <QtTest/QtTest>

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QVERIFY2(WriteFileBytes(path, bytes), qPrintable(path));
}
