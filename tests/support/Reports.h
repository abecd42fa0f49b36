// An error report as the application object would show it, collected by a test instead of a message box.
#pragma once

#include <QtCore/QString>

struct Report {
    QString Title;
    QString Text;
};
