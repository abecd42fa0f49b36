// Program entry: the main window, the About window, the event loop.
#include "platform/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

int main(int, char** argv) {
    // The program takes no command-line arguments: the toolkit sees the program name only.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication::setApplicationName(QStringLiteral("Glyphkiln"));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.glyphkiln.Glyphkiln"));
    TApplication application(toolkitArgc, toolkitArgv);
    application.SetTitle(QStringLiteral("Glyphkiln"));
    QIcon icon;
    for (const char* size : {"32.xpm", "48.png", "64.png", "128.png", "256.png"})
        icon.addFile(QStringLiteral(":/icons/glyphkiln-") + QLatin1String(size));
    QApplication::setWindowIcon(icon);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.Run();
    return 0;
}
