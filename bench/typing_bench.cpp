// Typing into the name field after a long paste: the time from a key press to the window repainted, at
// several lengths of the name up to the field's limit. Runs the main window in this process.
// Usage: typing_bench [KEYS]   (200 keys at each length by default)
#include "platform/Application.h"
#include "ui/Unit1.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    TApplication application(argc, argv);
    application.CreateForm(Form1);
    TForm1* form = Form1;
    form->Show();
    QTest::qWaitForWindowExposed(form);
    std::printf("%-28s %10s %10s %10s\n", "name length", "median", "max", "(ms, key to repainted)");
    for (const int length : {0, 1000, 10000, 32000}) {
        form->Edit1->setFocus();
        form->Edit1->SetText(QString(length, QLatin1Char('a')));
        QApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < keys; ++i) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(form->Edit1, i % 2 == 0 ? Qt::Key_B : Qt::Key_Backspace);
            // What the key left to repaint (the field, the output box), painted and sent to the display.
            QApplication::processEvents();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("%-28d %10.2f %10.2f\n", length, times[times.size() / 2], times.back());
    }
    return 0;
}
