// Any bytes as the settings file beside the executable: the main window's start-up restore never crashes,
// reports at most one message per colour key, leaves the file alone, and leaves a window that can be used:
// at most one scheme button selected, two different colours, every cell unlit, the preview and the line
// agreeing with the grid. The save that follows writes what the next start restores to the same state.
#include "platform/Application.h"
#include "schemes/Schemes.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/ProgramFiles.h"

#include <QtCore/QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir* folder = nullptr;
QString settingsPath;
int reportCount = 0;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_settingsrestore: %s\n", what);
        std::abort();
    }
}

// Builds the window as the program does when it starts, restores, checks the window and returns it.
std::unique_ptr<TForm1> StartUp(Restored& restored) {
    auto form = StartMainWindow();
    restored = RestoredState(*form);
    Check(restored.Selected != kSeveralSchemes, "two scheme buttons are selected");
    Check(BackColor != TextColor, "the two colours are equal");
    const TColor panel =
        restored.Selected < 0 ? clBlue : kSchemes[static_cast<std::size_t>(restored.Selected)].Back;
    Check(form->Panel2->Color() == panel, "the preview panel does not show the selected scheme's background");
    if (restored.Selected >= 0 && restored.Selected <= 2) {
        const TScheme& scheme = kSchemes[static_cast<std::size_t>(restored.Selected)];
        Check(BackColor == scheme.Back && TextColor == scheme.Text,
              "the first three schemes bring their own pair");
    }
    for (int row = 0; row < kRows; ++row) {
        Check(RowValues[row] == 0, "a row value is not 0");
        for (int col = 0; col < kCols; ++col) {
            Check(form->GridCell(row, col)->BrushColor() == BackColor, "a cell is not unlit");
            const TShape* preview = form->PreviewCell(row, col);
            Check(preview->BrushColor() == BackColor && preview->PenColor() == BackColor,
                  "the preview does not mirror the grid");
        }
    }
    Check(form->Memo1->Text().toStdString() == DeclarationLine("", RowValues), "the line is not eight zeros");
    return form;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // On a memory file system when there is one: every save syncs the file.
    const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    folder = new QTemporaryDir(base + QStringLiteral("/fuzz_settingsrestore.XXXXXX"));
    Check(folder->isValid(), "no temporary folder");
    PlaceProgramIn(*folder);
    settingsPath = folder->filePath(QStringLiteral("glyphkiln.ini"));
    static int argc = 1;
    static char name[] = "fuzz_settingsrestore";
    static char* argv[] = {name, nullptr};
    static TApplication application(argc, argv);
    application.SetErrorReporter([](const QString&, const QString& text) {
        ++reportCount;
        Check(text.endsWith(QStringLiteral("' is not a valid integer value.")), "an unexpected message");
    });
    std::atexit([] { delete folder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Check(WriteFileBytes(settingsPath, bytes), "cannot write the input file");

    reportCount = 0;
    Restored first{};
    std::unique_ptr<TForm1> form = StartUp(first);
    Check(reportCount <= 2, "more than one report for a colour key");
    Check(ReadBytes(settingsPath) == bytes, "the restore changed the settings file");

    // Close and start again: the same scheme and colours, with nothing to report.
    bool canClose = true;
    form->FormCloseQuery(form.get(), canClose);
    Check(canClose, "the save refused the close");
    form.reset();
    reportCount = 0;
    Restored second{};
    form = StartUp(second);
    Check(reportCount == 0, "the saved file does not read back cleanly");
    Check(second == first, "the next start does not restore what was saved");
    Form1 = nullptr;
    return 0;
}
