// Program entry: the main window, the About window, the event loop.
#include "platform/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/icons/glyphkiln-32.xpm"

#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int, char** argv) {
    // Without a display Qt would abort, leaving a core file: say why, in one line, and end.
    if (const std::string problem = DisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "glyphkiln: %s\n", problem.c_str());
        return 1;
    }
    // The program takes no command-line arguments: the toolkit sees the program name only.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication::setApplicationName(QStringLiteral("Glyphkiln"));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.glyphkiln.Glyphkiln"));
    TApplication application(toolkitArgc, toolkitArgv);
    application.SetTitle(QStringLiteral("Glyphkiln"));
    // The window carries the designed 32 x 32 picture, compiled in: reading it needs no
    // resource, image plugin or decoder, and the window system gets one small picture.
    // Installed copies show the larger sizes from the desktop's icon theme.
    QApplication::setWindowIcon(QIcon(QPixmap(glyphkiln_xpm)));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.Run();
    return 0;
}
