// The application object: creates the forms, runs the event loop, and is the one
// dispatch point through which every event handler runs.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QApplication;
class TForm;

// Shows the default error report; tests replace it to answer in advance.
using TErrorReporter = std::function<void(const QString& title, const QString& text)>;

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Builds the form (its constructor lays out the controls and sets its events),
    // stores it in the reference, then runs its OnCreate. The first form created
    // becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T();
        reference = form;
        AdoptForm(form);
    }

    // Shows the main form and dispatches events until it closes. From here on SIGTERM, SIGINT and SIGHUP
    // ask the main form to close, as the window's close button does (its close query runs); a second one
    // while it closes ends the program at once.
    void Run();

    TForm* MainForm() const { return mainForm_; }
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Runs one event handler; an Exception escaping it is reported and swallowed.
    // Returns false when the handler failed.
    bool Dispatch(const std::function<void()>& handler);

    void SetErrorReporter(TErrorReporter reporter);
    // The message box text for an exception's message: a full stop is added when the
    // message is not empty and its last character sorts after ".".
    static QString ErrorReportText(const QString& message);

private:
    void AdoptForm(TForm* form);

    std::unique_ptr<QApplication> qtApp_;
    TForm* mainForm_ = nullptr;
    QString title_;
    TErrorReporter reporter_;
};

// Why no window can be shown, in one line (naming the display), found before the application object is
// made: Qt would abort instead. Empty when a display answers, or when the platform asked for needs none
// (QT_QPA_PLATFORM=offscreen, say).
std::string DisplayProblem();

// The one application object, as the form library names it; null outside a run
// unless a test made one.
extern TApplication* Application;
