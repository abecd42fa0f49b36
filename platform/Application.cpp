#include "platform/Application.h"

#include "base/Exceptions.h"
#include "platform/Forms.h"

#include <QtCore/QSocketNotifier>
#include <QtGui/QSessionManager>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

TApplication* Application = nullptr;

namespace {

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

// ---- Close requests by signal

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes a byte into a pipe, which the event loop reads (the self-pipe pattern): nothing
// else that it could call is safe in a signal handler. Process-wide, as signals are.
int closePipe[2] = {-1, -1};
volatile std::sig_atomic_t closeRequested = 0;

extern "C" void RequestClose(int signal) {
    if (closeRequested != 0) {
        // Already closing: the default action, at once. The signal is blocked while its handler runs and
        // is delivered as soon as it returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    closeRequested = 1;
    const int savedErrno = errno;
    const char byte = 1;
    if (write(closePipe[1], &byte, 1) < 0) {
        // The pipe is full of earlier requests: nothing more to say.
    }
    errno = savedErrno;
}

bool WatchCloseSignals() {
    if (closePipe[0] < 0 && pipe2(closePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = RequestClose;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCloseSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : kCloseSignals)
        sigaction(signal, &action, nullptr);
    return true;
}

// ---- Displays

// Whether the comma- or semicolon-separated platform list names a platform starting with `name`.
bool NamesPlatform(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t end = list.find_first_of(";,");
        if (list.substr(0, end).starts_with(name))
            return true;
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return false;
}

enum class XAnswer { Answered, Refused, Silent };

// Connects to the X display as the platform plugin will, giving up after a while on a server that takes
// the connection and never answers.
// The probe's connection, kept until the platform plugin has its own: an X server that is left without
// clients resets itself, and may then refuse the next connection for a moment.
xcb_connection_t* heldConnection = nullptr;

XAnswer ProbeX(const std::string& display) {
    struct Probe {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<bool> answered;
        xcb_connection_t* connection = nullptr;
        bool abandoned = false;
    };
    const auto probe = std::make_shared<Probe>();
    std::thread([probe, display] {
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        const bool answered = xcb_connection_has_error(connection) == 0;
        const std::lock_guard lock(probe->mutex);
        if (answered && !probe->abandoned) {
            probe->connection = connection;
        } else {
            xcb_disconnect(connection);
        }
        probe->answered = answered;
        probe->done.notify_all();
    }).detach();
    std::unique_lock lock(probe->mutex);
    if (!probe->done.wait_for(lock, std::chrono::seconds(5), [&] { return probe->answered.has_value(); })) {
        probe->abandoned = true;
        return XAnswer::Silent;
    }
    heldConnection = probe->connection;
    return *probe->answered ? XAnswer::Answered : XAnswer::Refused;
}

void ReleaseProbeConnection() {
    if (heldConnection != nullptr) {
        xcb_disconnect(heldConnection);
        heldConnection = nullptr;
    }
}

bool WaylandAnswers(const std::string& display) {
    std::string path = display;
    if (path.empty() || path[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || runtime[0] == '\0')
            return false;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string DisplayProblem() {
    const std::string platform = EnvironmentValue("QT_QPA_PLATFORM");
    const bool x = platform.empty() || NamesPlatform(platform, "xcb");
    const bool wayland = platform.empty() || NamesPlatform(platform, "wayland");
    if (!x && !wayland)
        return {};
    const std::string xDisplay = EnvironmentValue("DISPLAY");
    const std::string waylandDisplay = EnvironmentValue("WAYLAND_DISPLAY");
    if (wayland && !waylandDisplay.empty() && WaylandAnswers(waylandDisplay))
        return {};
    std::string problem;
    if (x && !xDisplay.empty()) {
        switch (ProbeX(xDisplay)) {
        case XAnswer::Answered:
            return {};
        case XAnswer::Refused:
            problem = "cannot open display \"" + xDisplay + "\": no X server takes connections there";
            break;
        case XAnswer::Silent:
            problem = "cannot open display \"" + xDisplay + "\": the X server there does not answer";
            break;
        }
    }
    if (wayland && !waylandDisplay.empty()) {
        const std::string waylandProblem = "cannot connect to the Wayland display \"" + waylandDisplay + "\"";
        problem = problem.empty() ? waylandProblem : problem + "; " + waylandProblem;
    }
    if (problem.empty())
        problem = x ? "no display to show the window on: DISPLAY is not set"
                    : "no display to show the window on: WAYLAND_DISPLAY is not set";
    return problem;
}

TApplication::TApplication(int& argc, char** argv) : reporter_(ShowErrorBox) {
    if (QApplication::instance() == nullptr)
        qtApp_ = std::make_unique<QApplication>(argc, argv);
    ReleaseProbeConnection();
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
    if (WatchCloseSignals()) {
        auto* notifier = new QSocketNotifier(closePipe[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, mainForm_, [this] {
            char bytes[16];
            while (read(closePipe[0], bytes, sizeof bytes) > 0) {
            }
            mainForm_->Close();
        });
    }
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
