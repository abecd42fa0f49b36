// Program entry: the main window, the About window, the event loop.
#include "platform/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QtCore/QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Glyphkiln"));
    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Glyphkiln"));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.Run();
    return 0;
}
