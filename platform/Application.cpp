#include "platform/Application.h"

#include "base/Exceptions.h"
#include "platform/Forms.h"

#include <QtGui/QSessionManager>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <csignal>
#include <exception>

TApplication* Application = nullptr;

namespace {

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : reporter_(ShowErrorBox) {
    if (QApplication::instance() == nullptr)
        qtApp_ = std::make_unique<QApplication>(argc, argv);
    // The main form's close ends the run, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // A write past the user's file-size limit then fails like one to a full disk, and the save reports
    // it, instead of the signal killing the program in the middle of the close.
    std::signal(SIGXFSZ, SIG_IGN);
    title_ = QApplication::applicationName();
    Application = this;
}

TApplication::~TApplication() {
    if (Application == this)
        Application = nullptr;
}

void TApplication::AdoptForm(TForm* form) {
    if (mainForm_ == nullptr)
        mainForm_ = form;
    form->DoCreate();
}

void TApplication::Run() {
    if (mainForm_ == nullptr)
        return;
    QObject::connect(mainForm_, &TForm::Closed, QApplication::instance(), &QApplication::quit,
                     Qt::QueuedConnection);
#if QT_CONFIG(sessionmanager)
    // Before the user logs off or the computer shuts down, the main form is asked
    // whether it may close, as at any other close request.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, mainForm_,
                     [this](QSessionManager&) { mainForm_->CloseQuery(); });
#endif
    mainForm_->Show();
    QApplication::exec();
}

bool TApplication::Dispatch(const std::function<void()>& handler) {
    QString message;
    try {
        handler();
        return true;
    } catch (const Exception& e) {
        message = QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    }
    reporter_(title_, ErrorReportText(message));
    return false;
}

void TApplication::SetErrorReporter(TErrorReporter reporter) {
    reporter_ = reporter ? std::move(reporter) : TErrorReporter(ShowErrorBox);
}

QString TApplication::ErrorReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
