// The application object for a test, made on the QApplication that the test's main function runs.
#pragma once

#include "platform/Application.h"

#include <memory>
#include <utility>

// Every error report goes to `reporter` instead of a message box.
inline std::unique_ptr<TApplication> MakeTestApplication(TErrorReporter reporter) {
    static int argc = 1;
    static char name[] = "glyphkiln-test";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<TApplication>(argc, argv);
    app->SetTitle(QStringLiteral("Glyphkiln"));
    app->SetErrorReporter(std::move(reporter));
    return app;
}
