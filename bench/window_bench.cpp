// Measures window programs from the outside, on an X display, the way a user sees
// them: the time from starting the program to a probe pixel of its window showing the
// expected colour, its peak resident memory while it runs, and the time from a mouse
// release on the probe pixel to its next colour.
//
// Usage:
//   window_bench suite GLYPHKILN BARE_WINDOW [RUNS] [CLICKS]
//       Alternates RUNS starts of Glyphkiln, of the bare window and of the bare window
//       showing a line of text (BARE_WINDOW --text), after one warm-up start of each;
//       then clicks one Glyphkiln grid cell CLICKS times. Prints medians with min and
//       max, and the ratios of Glyphkiln to the two references.
//   window_bench once [--clicks N] PROGRAM [ARG...]
//       One start of PROGRAM (for example valgrind running Glyphkiln), optionally
//       clicking the cell N times; prints its figures and closes it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Glyphkiln's grid cell at row 0, column 0: its centre in window client coordinates.
constexpr int kProbeX = 8 + 20 + 14;
constexpr int kProbeY = 8 + 16 + 14;
// The unlit colour of the scheme in force with no settings file: blue.
constexpr unsigned long kSchemeBack = 0x0000FF;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

bool xErrorSeen = false;
int IgnoreXError(Display*, XErrorEvent*) {
    xErrorSeen = true;
    return 0;
}

class XDisplay {
public:
    XDisplay() {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr)
            throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
        XSetErrorHandler(IgnoreXError);
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
        masks_ = {visual->red_mask, visual->green_mask, visual->blue_mask};
        int event, error, major, minor;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            throw std::runtime_error("the X server has no XTEST extension");
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            throw std::runtime_error("the X server has no DAMAGE extension");
        XSync(display_, False);
    }
    ~XDisplay() { XCloseDisplay(display_); }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The next top-level window that is mapped, or 0 at the deadline.
    Window WaitForMappedWindow(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify && event.xmap.event == root_ && !event.xmap.override_redirect)
                    return event.xmap.window;
            }
            WaitForInput(1ms);
        }
        return 0;
    }

    // The colour at a client point of the window as 0xRRGGBB, if it can be read.
    std::optional<unsigned long> Pixel(Window window, int x, int y) {
        xErrorSeen = false;
        XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr || xErrorSeen) {
            if (image != nullptr)
                XDestroyImage(image);
            return std::nullopt;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return (Channel(pixel, masks_[0]) << 16) | (Channel(pixel, masks_[1]) << 8) |
               Channel(pixel, masks_[2]);
    }

    // Follows what is drawn into the window from now on (and forgets the window
    // followed before).
    void Watch(Window window) {
        if (damage_ != 0)
            XDamageDestroy(display_, damage_);
        damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
        XSync(display_, False);
    }

    // Reads the pixel whenever something was drawn into the watched window, until the
    // predicate holds; the time it first did, or nothing at the deadline. Waiting on
    // the server's damage reports instead of polling keeps the measurement from
    // competing with the program for the server and the processors.
    template <class Predicate>
    std::optional<Clock::time_point> WaitForPixel(Window window, int x, int y, Predicate holds,
                                                  Clock::time_point deadline) {
        while (true) {
            // Re-arm the report first: drawing after this point sends a new one.
            XDamageSubtract(display_, damage_, None, None);
            const std::optional<unsigned long> colour = Pixel(window, x, y);
            const Clock::time_point now = Clock::now();
            if (colour && holds(*colour))
                return now;
            if (now >= deadline)
                return std::nullopt;
            WaitForDamage(std::min<Clock::duration>(deadline - now, 5ms));
        }
    }

    void MovePointer(Window window, int x, int y) {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(display_, window, root_, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
        XSync(display_, False);
    }

    void Button(bool press) {
        XTestFakeButtonEvent(display_, 1, press ? True : False, CurrentTime);
        XFlush(display_);
    }
    void Sync() { XSync(display_, False); }

    // What a window manager's close button sends.
    void RequestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XSync(display_, False);
    }

private:
    static unsigned long Channel(unsigned long pixel, unsigned long mask) {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long max = mask >> shift;
        return max == 255 ? value : value * 255 / max;
    }

    // Returns when a damage report arrives, or after the timeout; other events are
    // dropped (only map events matter, and only before a window is watched).
    void WaitForDamage(Clock::duration timeout) {
        const Clock::time_point until = Clock::now() + timeout;
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify)
                    return;
            }
            const Clock::time_point now = Clock::now();
            if (now >= until)
                return;
            WaitForInput(until - now);
        }
    }

    void WaitForInput(Clock::duration timeout) {
        const int fd = ConnectionNumber(display_);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, static_cast<suseconds_t>(
                          std::chrono::duration_cast<std::chrono::microseconds>(timeout).count())};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Damage damage_ = 0;
    std::array<unsigned long, 3> masks_{};
};

struct Run {
    double StartMs = 0;
    long PeakKiB = 0;
    std::vector<double> ClickMs;
};

pid_t Launch(const std::vector<std::string>& command, const std::filesystem::path& folder) {
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(126);
        unsetenv("QT_QPA_PLATFORM");
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The peak resident set so far, in KiB, from the kernel's account of the process.
long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Waits for the program to end, killing it after the timeout.
void Reap(pid_t pid, Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() >= deadline) {
            std::fprintf(stderr, "window_bench: %d did not end after its close request; killed\n", pid);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(1ms);
    }
}

// Starts the program, waits for its window to show the scheme's colour at the probe
// point, optionally clicks the probe point, and closes the window.
Run RunOnce(XDisplay& display, const std::vector<std::string>& command, const std::filesystem::path& folder,
            int clicks, Clock::duration timeout) {
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(command, folder);
    const Window window = display.WaitForMappedWindow(start + timeout);
    std::optional<Clock::time_point> painted;
    if (window != 0) {
        display.Watch(window);
        painted = display.WaitForPixel(
            window, kProbeX, kProbeY, [](unsigned long c) { return c == kSchemeBack; }, start + timeout);
    }
    // A failed measurement must not leave the program running.
    auto fail = [pid](const std::string& what) {
        kill(pid, SIGKILL);
        Reap(pid, 1s);
        throw std::runtime_error(what);
    };
    if (!painted)
        fail("no window showed the expected colour: " + command.front());
    run.StartMs = Milliseconds(*painted - start);

    if (clicks > 0) {
        display.MovePointer(window, kProbeX, kProbeY);
        for (int i = 0; i < clicks; ++i) {
            const std::optional<unsigned long> before = display.Pixel(window, kProbeX, kProbeY);
            if (!before)
                fail("the window cannot be read any more");
            display.Button(true);
            display.Sync();
            std::this_thread::sleep_for(3ms);
            const Clock::time_point released = Clock::now();
            display.Button(false);
            const std::optional<Clock::time_point> changed = display.WaitForPixel(
                window, kProbeX, kProbeY, [&](unsigned long c) { return c != *before; }, released + 2s);
            if (!changed)
                fail("a click on the cell did not change its colour");
            run.ClickMs.push_back(Milliseconds(*changed - released));
            // Let the rest of the refresh (preview, output line) reach the screen.
            std::this_thread::sleep_for(20ms);
        }
    }
    // The peak of the running program, after what follows the first paint (the window
    // becoming active) has settled; what it does while closing is not counted.
    std::this_thread::sleep_for(300ms);
    run.PeakKiB = PeakResidentKiB(pid);
    display.RequestClose(window);
    Reap(pid, 10s);
    return run;
}

struct Summary {
    double Median, Min, Max;
};

Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

void PrintRow(const char* label, const Summary& s, const char* unit) {
    std::printf("  %-22s %9.1f %9.1f %9.1f  %s\n", label, s.Median, s.Min, s.Max, unit);
}

int Suite(const std::filesystem::path& glyphkiln, const std::filesystem::path& bare, int runs, int clicks) {
    XDisplay display;
    // Glyphkiln writes its settings file beside the executable at close: it runs from a
    // folder of its own, emptied of that file before each start, so every start is the
    // first one with no settings file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glyphkiln-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct RemoveAtEnd {
        std::filesystem::path Folder;
        ~RemoveAtEnd() {
            std::error_code ignored;
            std::filesystem::remove_all(Folder, ignored);
        }
    } removeAtEnd{folder};
    const std::filesystem::path copy = folder / "glyphkiln";
    std::filesystem::copy_file(glyphkiln, copy, std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path settings = folder / "glyphkiln.ini";
    const std::string bareWindow = std::filesystem::absolute(bare).string();

    struct Program {
        const char* Name;
        std::vector<std::string> Command;
        std::vector<double> StartMs, PeakMiB;
    };
    std::array<Program, 3> programs{{
        {"Glyphkiln", {copy.string()}, {}, {}},
        {"bare window", {bareWindow}, {}, {}},
        {"bare window + text", {bareWindow, "--text"}, {}, {}},
    }};
    auto start = [&](Program& program, int clickCount) {
        std::filesystem::remove(settings);
        return RunOnce(display, program.Command, folder, clickCount, 30s);
    };
    for (Program& program : programs)
        start(program, 0); // warm-up: file cache, font cache
    for (int i = 0; i < runs; ++i) {
        for (Program& program : programs) {
            const Run run = start(program, 0);
            program.StartMs.push_back(run.StartMs);
            program.PeakMiB.push_back(static_cast<double>(run.PeakKiB) / 1024.0);
        }
    }
    const Run clicked = start(programs[0], clicks);

    auto table = [&](const char* title, std::vector<double> Program::*figures, const char* unit) {
        std::printf("%s\n", title);
        for (const Program& program : programs)
            PrintRow(program.Name, Summarise(program.*figures), unit);
        const double glyphkilnMedian = Summarise(programs[0].*figures).Median;
        std::printf("  %-22s %9.2f   (goal: at most 1.20)\n", "Glyphkiln / bare",
                    glyphkilnMedian / Summarise(programs[1].*figures).Median);
        std::printf("  %-22s %9.2f\n", "Glyphkiln / bare+text",
                    glyphkilnMedian / Summarise(programs[2].*figures).Median);
    };
    std::printf("%d starts of each program, alternating; medians, min and max\n", runs);
    std::printf("  %-22s %9s %9s %9s\n", "", "median", "min", "max");
    table("start to painted window", &Program::StartMs, "ms");
    table("peak resident memory", &Program::PeakMiB, "MiB");
    std::printf("mouse release on a grid cell to its new colour on screen, %d clicks\n", clicks);
    PrintRow("Glyphkiln", Summarise(clicked.ClickMs), "ms");
    std::printf("  %-22s %9s   (goal: within one 60 Hz frame, 16.7 ms)\n", "", "");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "suite" && argc >= 4) {
            const int runs = argc > 4 ? std::atoi(argv[4]) : 25;
            const int clicks = argc > 5 ? std::atoi(argv[5]) : 200;
            return Suite(argv[2], argv[3], std::max(1, runs), std::max(1, clicks));
        }
        if (mode == "once" && argc >= 3) {
            int first = 2;
            int clicks = 0;
            if (std::string(argv[2]) == "--clicks" && argc >= 5) {
                clicks = std::max(0, std::atoi(argv[3]));
                first = 4;
            }
            XDisplay display;
            const Run run =
                RunOnce(display, std::vector<std::string>(argv + first, argv + argc), {}, clicks, 300s);
            std::printf("start to painted window: %.1f ms, peak resident memory: %.1f MiB\n", run.StartMs,
                        static_cast<double>(run.PeakKiB) / 1024.0);
            if (clicks > 0) {
                const Summary s = Summarise(run.ClickMs);
                std::printf("release to repainted cell: median %.2f ms, min %.2f, max %.2f\n", s.Median,
                            s.Min, s.Max);
            }
            return 0;
        }
        std::fprintf(stderr,
                     "usage: %s suite GLYPHKILN BARE_WINDOW [RUNS] [CLICKS]\n"
                     "       %s once [--clicks N] PROGRAM [ARG...]\n",
                     argv[0], argv[0]);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_bench: %s\n", e.what());
        return 1;
    }
}
