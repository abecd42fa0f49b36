// One set-up for the tests that start the main window on a settings file: an application object whose
// error reports are collected, a fresh temporary folder per test that the program runs from, and the
// window built and restored as the program starts it. Derived tests add their own private slots.
#pragma once

#include "platform/ExePath.h"
#include "tests/support/Files.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/TestApplication.h"

#include <QtTest/QtTest>

#include <memory>

#include <sys/stat.h>

class SettingsTestBase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        app_ = MakeTestApplication([this](const QString&, const QString& text) { reports_ << text; });
    }

    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        PlaceProgramIn(*folder_);
        reports_.clear();
    }

    void cleanup() {
        Form1 = nullptr;
        form_.reset();
        // A test may have taken the write permission away: the folder must still be removable.
        if (folder_)
            chmod(QFile::encodeName(folder_->path()).constData(), 0700);
        folder_.reset();
    }

    void cleanupTestCase() { SetExecutablePathForTesting(std::string()); }

protected:
    // A start of the program: the unit's variables as it loads them, then the window built, restored and
    // shown.
    Restored StartUp() {
        form_ = StartMainWindow();
        form_->show();
        return RestoredState(*form_);
    }

    // A close request; false when the window stayed open.
    bool Close() {
        form_->close();
        return !form_->isVisible();
    }

    QString SettingsPath() const { return folder_->filePath(QStringLiteral("glyphkiln.ini")); }

    std::unique_ptr<TApplication> app_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TForm1> form_;
    QStringList reports_;
};
