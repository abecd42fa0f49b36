// glyphkiln-cli live: the characters on a real display through the live sketch on the board, once or after
// every change (of the files, of the clipboard, or of declaration lines on standard input).
#include "base/Printable.h"
#include "cli/CliContext.h"
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/ScreensInput.h"
#include "cli/SerialLink.h"
#include "cli/TextOption.h"
#include "display/Controller.h"
#include "display/DisplayText.h"
#include "glyphs/SourceReader.h"
#include "glyphs/Transforms.h"
#include "live/LiveProtocol.h"
#include "live/LiveScreen.h"
#include "sketch/Sketch.h"

#include <CLI/CLI.hpp>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kAnswerMs = 1000; // an acknowledgement takes milliseconds; a board that starts again, longer
constexpr int kHelloMs = 300;   // between greetings while the board boots
constexpr int kWaitingHelloMs = 1000; // between greetings while waiting for a quiet board or its display
constexpr int kAttempts = 3;          // a frame refused as damaged is sent again this often
constexpr int kPollMs = 5;            // how often files, the clipboard and standard input are looked at
// Frames go on their way before the ones before are answered, so that they cross the line while the board
// drives the display, as long as they fit the board's serial buffer (64 bytes on an Uno, 63 of them usable:
// HardwareSerial.h). Small loads let the display start sooner and the rest follow under its work.
constexpr std::size_t kBoardBuffer = 63;
// One character a load: on the simulated Uno 8 characters showed 4.7 ms after the library's own time with
// one a frame, 4.4-7.3 ms with two, 9.9-12 ms with five (bench/live_bench.sh).
constexpr int kCharactersPerFrame = 1;

// Set by SIGINT, SIGTERM or SIGHUP while following: the loop ends and the port is closed, which lets go of
// QtSerialPort's lock file.
volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) {
    gStopRequested = 1;
}

struct TLiveArguments {
    TInputOptions Input;
    std::string Port;
    int Baud = kLiveBaud;
    std::vector<std::string> Text;
    std::string Rom = "a00";
    bool Fallback = false;
    bool ListPorts = false;
    bool Watch = false;
    bool Clipboard = false;
    std::string Lines;
    double Wait = 5;
    bool Verbose = false;
    std::string Screen; // with a screens file: the screen to show
};

// A file's identity and content stamp: a rename-save gives a new inode, an in-place save a new time or size.
struct TStamp {
    bool Exists = false;
    ino_t Inode = 0;
    off_t Size = 0;
    std::int64_t Modified = 0;
    bool operator==(const TStamp&) const = default;
};

TStamp StampOf(const std::string& path);

// What --watch looks at: each file, and for a folder the folder and every file of the program in it.
std::vector<std::pair<std::string, TStamp>> WatchedStamps(const std::vector<std::string>& files) {
    std::vector<std::pair<std::string, TStamp>> stamps;
    for (const auto& file : files) {
        stamps.emplace_back(file, StampOf(file));
        struct stat info {};
        if (stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            for (const auto& inner : ProgramFolderFiles(file, nullptr))
                stamps.emplace_back(inner, StampOf(inner));
        }
    }
    return stamps;
}

TStamp StampOf(const std::string& path) {
    struct stat info {};
    if (path == "-" || stat(path.c_str(), &info) != 0)
        return {};
    return {true, info.st_ino, info.st_size,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class TLiveSession {
public:
    TLiveSession(const TLiveArguments& arguments, TCliContext& context)
        : arguments_(arguments), context_(context) {}

    int Run();

private:
    // How sending went: done; the board started again, went quiet or lost its display (all waited for
    // while following); the port went away; refused for good (said); stopped by a signal.
    enum class TSent { Ok, Restarted, Silent, NoDisplay, Lost, Failed, Stopped };

    void Say(const std::string& message) const { context_.Err << "glyphkiln-cli: " << message << '\n'; }
    std::string Port() const { return arguments_.Port; }

    std::uint8_t NextSequence() {
        sequence_ = static_cast<std::uint8_t>(sequence_ == 255 ? 1 : sequence_ + 1);
        return sequence_;
    }

    int OpenPort();
    int Greet(bool patient);
    std::string DisplayProblem(const TLiveGreeting& greeting) const;
    TSent SendAll();
    TSent Update(const TLiveScreen& wanted);
    bool MakeScreen(TLiveScreen& screen) const;
    bool TakeGlyphs(const TGlyphSet& set);
    TLoaded LoadInput();
    void AddDeclarations(const std::string& text, const std::string& from);
    int Follow();
    int Recover(TSent why);

    const TLiveArguments& arguments_;
    TCliContext& context_;
    TSerialLink link_;
    TLiveGreeting greeting_;
    std::uint8_t sequence_ = 0;
    std::vector<TGlyph> glyphs_;                                        // in slot order
    std::optional<std::vector<std::vector<std::uint8_t>>> screenLines_; // a planned screen's cells
    std::vector<TTransform> transforms_;
    TLiveScreen shown_;       // what the board shows, as far as its acknowledgements tell
    bool shownKnown_ = false; // false after a reset: everything goes again
    int changes_ = 0;         // characters and lines sent by the last update, for --verbose
    bool follow_ = false;     // --watch, --clipboard or --lines: waits for the board rather than ending
    static constexpr int kStopped = -1; // Greet's status when a signal ended the wait
};

int TLiveSession::OpenPort() {
    std::string why;
    const auto opened = link_.Open(Port(), arguments_.Baud, &why);
    if (opened == TSerialLink::TOpened::Ok)
        return kExitOk;
    if (opened == TSerialLink::TOpened::Missing) {
        const auto ports = SerialPortLines();
        why += ports.empty() ? "; this computer has no serial ports (is the board plugged in?)"
                             : "; the serial ports here (glyphkiln-cli live --list-ports):";
        context_.Error(why);
        for (const auto& line : ports)
            context_.Err << "  " << line << '\n';
        return kExitBadInput;
    }
    context_.Error(why);
    return kExitBadInput;
}

// What is wrong with the display the greeting tells of, and what to do; empty when it answers.
std::string TLiveSession::DisplayProblem(const TLiveGreeting& greeting) const {
    if (greeting.Display == TLiveDisplay::Answers)
        return "";
    const auto hex = [](int address) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", address & 0xff);
        return std::string(text);
    };
    if (greeting.Display == TLiveDisplay::BusStuck)
        return "the I2C bus of the board on '" + Port() +
               "' is stuck (SDA or SCL held low): check the backpack's wiring, then reset the board";
    std::string problem;
    if (greeting.Display == TLiveDisplay::NoAnswer) {
        problem = "the live sketch on '" + Port() + "' drives a display at I2C address " +
                  hex(greeting.Address) + ", but nothing answers there";
    } else {
        problem = "the display's library on '" + Port() + "' could not start it (status " +
                  std::to_string(greeting.LibraryStatus) +
                  (greeting.LibraryStatus == -4   ? ": no such device or address"
                   : greeting.LibraryStatus == -1 ? ": input/output error, a backpack wired otherwise"
                                                  : "") +
                  ")";
    }
    if (greeting.Answering.empty())
        return problem +
               "; nothing answers on its I2C bus: check the backpack's wiring (SDA to A4, SCL to A5 "
               "on an Uno), its power and its ground";
    std::string answering;
    for (const int address : greeting.Answering)
        answering += (answering.empty() ? "" : ", ") + hex(address);
    const bool known = greeting.Library >= 0 && greeting.Library < static_cast<int>(SketchLibraries().size());
    const std::string library =
        known ? std::string(SketchLibraries()[static_cast<std::size_t>(greeting.Library)]->Sketch.Name)
              : "NAME";
    const std::string command =
        "glyphkiln-cli sketch --live --library " + library + " --size " + std::to_string(greeting.Columns) +
        "x" + std::to_string(greeting.Lines) + (greeting.Height == kTallGlyphRows ? " --height 10" : "") +
        " --address " + (greeting.Answering.size() == 1 ? hex(greeting.Answering.front()) : "ADDRESS");
    return problem + "; " +
           (greeting.Answering.size() == 1 ? "what answers is " : "what answers (one is the backpack): ") +
           answering + ". Upload the sketch for that address: " + command;
}

// Asks for the greeting until it comes: opening the port starts most boards again, and what they send
// before the port is open is lost. Patient (a board that went quiet, or lost its display, while following):
// until the board and its display answer or a signal comes; else for --wait seconds.
int TLiveSession::Greet(bool patient) {
    QElapsedTimer timer;
    timer.start();
    bool noise = false;
    const auto wait = static_cast<qint64>(arguments_.Wait * 1000);
    // One sequence for all the greetings asked: late answers to earlier ones are answers too.
    const std::uint8_t sequence = NextSequence();
    while (true) {
        const auto answer = link_.Exchange(LiveHello(sequence), patient ? kWaitingHelloMs : kHelloMs);
        if (answer.Kind == TSerialLink::TAnswer::TKind::Stopped || gStopRequested)
            return kStopped;
        if (answer.Kind == TSerialLink::TAnswer::TKind::Gone) {
            if (!patient)
                context_.Error("the port '" + Port() + "' went away while greeting the board");
            return kExitBadInput;
        }
        noise = noise || answer.Noise;
        if (answer.Kind == TSerialLink::TAnswer::TKind::Ok) {
            const auto greeting = ParseLiveGreeting(answer.Frame);
            if (!greeting) {
                noise = true;
            } else if (greeting->Version != kLiveProtocolVersion) {
                context_.Error("the board's live sketch speaks protocol version " +
                               std::to_string(greeting->Version) + ", this glyphkiln-cli version " +
                               std::to_string(kLiveProtocolVersion) +
                               ": upload the sketch that this glyphkiln-cli's 'sketch --live' writes");
                return kExitBadInput;
            } else if (const auto problem = DisplayProblem(*greeting); !problem.empty()) {
                if (!patient) {
                    context_.Error(problem);
                    return kExitBadInput;
                }
                // The display may be plugged in again: the board tries it at each greeting.
                for (int slept = 0; slept < kWaitingHelloMs && !gStopRequested; slept += 50)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } else {
                greeting_ = *greeting;
                return kExitOk;
            }
        }
        if (!patient && timer.elapsed() >= wait)
            break;
    }
    const std::string upload = "upload the sketch that 'glyphkiln-cli sketch --live --library NAME' writes";
    if (noise) {
        context_.Error("'" + Port() +
                       "' answers, but not as glyphkiln's live sketch (another sketch runs on the "
                       "board, or at another baud rate than " +
                       std::to_string(arguments_.Baud) + "): " + upload);
    } else {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", arguments_.Wait);
        context_.Error("no answer on '" + Port() + "' within " + seconds +
                       " s: is the live sketch on the board? " + upload);
    }
    return kExitBadInput;
}

bool TLiveSession::MakeScreen(TLiveScreen& screen) const {
    std::vector<std::vector<std::uint8_t>> characters;
    for (const auto& glyph : glyphs_)
        characters.push_back(glyph.Rows);
    screen = LiveScreenOf(characters, greeting_.Height, greeting_.Columns, greeting_.Lines);
    if (screenLines_) {
        if (screenLines_->size() > screen.Lines.size() ||
            (!screenLines_->empty() && static_cast<int>(screenLines_->front().size()) > greeting_.Columns)) {
            context_.Error("the screen is for a display of " + std::to_string(screenLines_->front().size()) +
                           " x " + std::to_string(screenLines_->size()) + ", the board drives " +
                           std::to_string(greeting_.Columns) + " x " + std::to_string(greeting_.Lines) +
                           ": give the screens file the board's size (display " +
                           std::to_string(greeting_.Columns) + "x" + std::to_string(greeting_.Lines) + ")");
            return false;
        }
        for (std::size_t line = 0; line < screen.Lines.size(); ++line)
            screen.Lines[line] =
                line < screenLines_->size() ? (*screenLines_)[line] : std::vector<std::uint8_t>{};
        return true;
    }
    if (arguments_.Text.empty())
        return true;
    // The letters the text needs take the slots after the files' characters.
    TGlyphSet set{greeting_.Height, glyphs_};
    for (auto& glyph : set.Glyphs)
        glyph.Rows.resize(static_cast<std::size_t>(greeting_.Height), 0);
    auto layout = ReadScreenText(arguments_.Text, arguments_.Rom, arguments_.Fallback, set, greeting_.Columns,
                                 greeting_.Lines, context_);
    if (!layout)
        return false;
    const auto step = static_cast<std::size_t>(SlotsPerCharacter(greeting_.Height));
    for (std::size_t i = glyphs_.size(); i < layout->Set.Glyphs.size(); ++i) {
        auto rows = layout->Set.Glyphs[i].Rows;
        rows.resize(static_cast<std::size_t>(greeting_.Height), 0);
        screen.Slots[i * step] = rows;
    }
    for (std::size_t line = 0; line < screen.Lines.size(); ++line)
        screen.Lines[line] =
            line < layout->Lines.size() ? std::move(layout->Lines[line]) : std::vector<std::uint8_t>{};
    return true;
}

// Sends the frames that bring the display to `wanted`, as many at a time as the board's buffer holds (a
// clear alone: what follows must come after it), each sent again when the board got it damaged.
TLiveSession::TSent TLiveSession::Update(const TLiveScreen& wanted) {
    changes_ = 0;
    std::optional<TLiveScreen> known;
    if (shownKnown_)
        known = shown_;
    else
        shown_ = TLiveScreen{{}, std::vector<std::vector<std::uint8_t>>(wanted.Lines.size())};
    const auto steps = LiveUpdateSteps(known, wanted, greeting_.Height, kCharactersPerFrame);
    struct TFlight {
        const TLiveStep* Step;
        TLiveFrame Frame;
        int Attempt = 1;
    };
    std::deque<TFlight> flight;
    std::size_t next = 0;
    const auto failed = [this](TSent why) {
        shownKnown_ = false;
        return why;
    };
    const auto isClear = [](const TLiveStep& step) { return step.Kind == TLiveStep::TKind::Clear; };
    const auto bytes = [](const TLiveFrame& frame) {
        return static_cast<std::size_t>(kLiveHeaderSize + kLiveChecksumSize) + frame.Payload.size();
    };
    std::size_t inFlight = 0; // bytes sent and not yet answered
    using TKind = TSerialLink::TAnswer::TKind;
    link_.Forget();
    while (next < steps.size() || !flight.empty()) {
        while (next < steps.size()) {
            auto frame = LiveStepFrame(steps[next], 0);
            if (!flight.empty() && (isClear(*flight.back().Step) || isClear(steps[next]) ||
                                    inFlight + bytes(frame) > kBoardBuffer))
                break;
            frame.Sequence = NextSequence();
            inFlight += bytes(frame);
            flight.push_back({&steps[next], frame});
            ++next;
            if (!link_.Post(flight.back().Frame))
                return failed(TSent::Lost);
        }
        auto& first = flight.front();
        const auto answer = link_.Await(first.Frame.Sequence, false, kAnswerMs);
        if (answer.Kind == TKind::Gone)
            return failed(TSent::Lost);
        if (answer.Kind == TKind::Stopped)
            return failed(TSent::Stopped);
        if (answer.BootGreeting)
            return failed(TSent::Restarted);
        if (answer.Kind == TKind::Silent)
            return failed(TSent::Silent);
        if (answer.Kind == TKind::Ok && answer.Frame.Type == TLiveType::Ack) {
            const auto& step = *first.Step;
            ApplyLiveStep(shown_, step, greeting_.Height);
            shownKnown_ = shownKnown_ || isClear(step);
            changes_ += step.Kind == TLiveStep::TKind::Load    ? static_cast<int>(step.Characters.size())
                        : step.Kind == TLiveStep::TKind::Write ? 1
                                                               : 0;
            inFlight -= bytes(first.Frame);
            flight.pop_front();
            continue;
        }
        const std::uint8_t code = answer.Frame.Payload.empty() ? 0 : answer.Frame.Payload[0];
        const auto is = [code](TLiveError error) { return code == static_cast<std::uint8_t>(error); };
        if (is(TLiveError::NotGreeted))
            return failed(TSent::Restarted);
        if (is(TLiveError::NoDisplay) || is(TLiveError::BusStuck)) {
            if (!follow_)
                context_.Error(
                    "the board on '" + Port() + "' reports " + LiveErrorText(code) +
                    (is(TLiveError::NoDisplay) ? " (unplugged?)" : ": check the backpack's wiring"));
            return failed(TSent::NoDisplay);
        }
        if (!is(TLiveError::Checksum) && !is(TLiveError::Truncated) && !is(TLiveError::Length)) {
            context_.Error("the board refused a frame: " + LiveErrorText(code));
            return failed(TSent::Failed);
        }
        if (first.Attempt == kAttempts) {
            context_.Error("the board got " + LiveErrorText(code) + " " + std::to_string(kAttempts) +
                           " times in a row: the line to '" + Port() + "' is not reliable at " +
                           std::to_string(arguments_.Baud) + " baud");
            return failed(TSent::Failed);
        }
        Say("the board got " + LiveErrorText(code) + "; sent again");
        ++first.Attempt;
        if (!link_.Post(first.Frame))
            return failed(TSent::Lost);
    }
    return TSent::Ok;
}

TLiveSession::TSent TLiveSession::SendAll() {
    shownKnown_ = false;
    TLiveScreen wanted;
    if (!MakeScreen(wanted))
        return TSent::Failed;
    return Update(wanted);
}

// The glyphs to show, checked against the board's font; false after saying why.
bool TLiveSession::TakeGlyphs(const TGlyphSet& set) {
    const int capacity = CharacterCapacity(greeting_.Height);
    if (set.Height == kTallGlyphRows && greeting_.Height != kTallGlyphRows) {
        context_.Error("5 x 10 characters, but the board's live sketch drives the 5 x 8 font: upload the one "
                       "'glyphkiln-cli sketch --live --height 10' writes");
        return false;
    }
    if (static_cast<int>(set.Glyphs.size()) > capacity) {
        context_.Error(std::to_string(set.Glyphs.size()) + " characters, but the display holds " +
                       std::to_string(capacity) +
                       (capacity < kCharacterSlots ? " of 5 x 10 (each fills two of its 8 slots)" : ""));
        return false;
    }
    glyphs_ = set.Glyphs;
    return true;
}

// Declaration lines (from the clipboard or standard input): a new name takes the next slot, a known one
// replaces its character.
void TLiveSession::AddDeclarations(const std::string& text, const std::string& from) {
    const TSourceReadOptions options{greeting_.Height == kTallGlyphRows ? kTallGlyphRows : kShortGlyphRows,
                                     false};
    TReadResult read = ReadSourceArrays(text, from, options);
    for (const auto& diagnostic : read.Diagnostics)
        context_.Err << FormatDiagnostic(diagnostic) << '\n';
    if (read.HasErrors())
        return;
    ApplyTransforms(read.Set, transforms_);
    const int capacity = CharacterCapacity(greeting_.Height);
    for (auto& glyph : read.Set.Glyphs) {
        bool known = false;
        for (auto& shown : glyphs_) {
            if (shown.Name == glyph.Name) {
                shown = glyph;
                known = true;
            }
        }
        if (known)
            continue;
        if (static_cast<int>(glyphs_.size()) == capacity) {
            context_.Error("'" + glyph.Name + "' is not shown: the display holds " +
                           std::to_string(capacity) + " characters, all taken (start again to clear them)");
            continue;
        }
        glyphs_.push_back(glyph);
    }
}

// After the port went away, the board started again, went quiet or lost its display: while following,
// waits for the port, the board and the display (until a signal); once, a board that started again or
// went quiet gets --wait seconds. Then greets and sends everything. kStopped when a signal ended it.
int TLiveSession::Recover(TSent why) {
    while (true) {
        if (gStopRequested || why == TSent::Stopped)
            return kStopped;
        if (why == TSent::Failed)
            return kExitBadInput;
        if (!follow_ && why == TSent::Lost) {
            context_.Error("'" + Port() + "' went away while sending");
            return kExitBadInput;
        }
        if (!follow_ && why == TSent::NoDisplay)
            return kExitBadInput; // said where it was found
        if (why == TSent::Lost) {
            Say("'" + Port() + "' went away (cable pulled?); waiting for it to come back");
            link_.Close();
            while (!gStopRequested) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                std::string ignored;
                if (link_.Open(Port(), arguments_.Baud, &ignored) == TSerialLink::TOpened::Ok)
                    break;
            }
            if (gStopRequested)
                return kStopped;
        } else if (why == TSent::Restarted) {
            Say("the board on '" + Port() + "' has started again");
        } else if (why == TSent::Silent) {
            Say("no answer from the board on '" + Port() + "' for " + std::to_string(kAnswerMs / 1000) +
                " s; " + (follow_ ? "waiting (Ctrl+C ends)" : "greeting it again"));
        } else {
            Say("the display of the board on '" + Port() +
                "' does not answer (unplugged?); waiting for it "
                "(Ctrl+C ends)");
        }
        const int greeted = Greet(follow_);
        if (greeted == kStopped)
            return kStopped;
        if (greeted != kExitOk) {
            if (!follow_ || !link_.Gone())
                return greeted;
            why = TSent::Lost;
            continue;
        }
        why = SendAll();
        if (why == TSent::Ok) {
            Say("'" + Port() + "' is back: everything sent again");
            return kExitOk;
        }
    }
}

int TLiveSession::Follow() {
    auto stamps = WatchedStamps(arguments_.Input.Files);
    QClipboard* clipboard = nullptr;
    bool clipboardChanged = false;
    if (arguments_.Clipboard) {
        clipboard = QGuiApplication::clipboard();
        QObject::connect(clipboard, &QClipboard::dataChanged,
                         [&clipboardChanged] { clipboardChanged = true; });
    }
    const bool lines = !arguments_.Lines.empty();
    std::string pending; // standard input's line begun
    bool inputOpen = lines;
    Say("following " +
        std::string(arguments_.Watch       ? "the files"
                    : arguments_.Clipboard ? "the clipboard"
                                           : "standard input") +
        " on '" + Port() + "'; Ctrl+C ends");
    while (!gStopRequested) {
        TLiveScreen wanted;
        bool changed = false;
        double detected = 0;
        if (link_.Gone()) {
            if (const int recovered = Recover(TSent::Lost); recovered != kExitOk)
                return recovered == kStopped ? kExitOk : recovered;
        } else if (link_.BoardRestarted(kPollMs)) {
            if (const int recovered = Recover(TSent::Restarted); recovered != kExitOk)
                return recovered == kStopped ? kExitOk : recovered;
        }
        if (arguments_.Watch) {
            auto now = WatchedStamps(arguments_.Input.Files);
            if (now != stamps) {
                stamps = std::move(now);
                changed = true;
            }
            if (changed) {
                detected = WallSeconds();
                const TLoaded loaded = LoadInput();
                if (loaded.Status != TLoadStatus::Ok || loaded.Set.Glyphs.empty() ||
                    !TakeGlyphs(loaded.Set)) {
                    if (loaded.Status == TLoadStatus::Ok && loaded.Set.Glyphs.empty())
                        Say("no characters in the files now; the display keeps the last ones");
                    changed = false;
                }
            }
        }
        if (clipboard) {
            QCoreApplication::processEvents();
            if (clipboardChanged) {
                clipboardChanged = false;
                detected = WallSeconds();
                AddDeclarations(clipboard->text().toStdString(), "<clipboard>");
                changed = true;
            }
        }
        if (inputOpen) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            while (inputOpen && poll(&input, 1, 0) > 0) {
                char buffer[4096];
                const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
                if (got <= 0) {
                    inputOpen = false;
                    break;
                }
                pending.append(buffer, static_cast<std::size_t>(got));
            }
            const auto end = pending.rfind('\n');
            if (end != std::string::npos) {
                detected = WallSeconds();
                AddDeclarations(pending.substr(0, end + 1), "<stdin>");
                pending.erase(0, end + 1);
                changed = true;
            }
            if (!inputOpen && !pending.empty()) {
                AddDeclarations(pending, "<stdin>");
                pending.clear();
                changed = true;
            }
        }
        if (changed) {
            if (!MakeScreen(wanted))
                return kExitBadInput;
            const auto sent = Update(wanted);
            if (sent == TSent::Failed)
                return kExitBadInput;
            if (sent != TSent::Ok) {
                if (const int recovered = Recover(sent); recovered != kExitOk)
                    return recovered == kStopped ? kExitOk : recovered;
            } else if (arguments_.Verbose) {
                const double done = WallSeconds();
                char figures[160];
                std::snprintf(figures, sizeof figures,
                              "sent %d change(s): %.1f ms from noticing to the last acknowledgement "
                              "(acknowledged at %.6f)",
                              changes_, (done - detected) * 1000, done);
                Say(figures);
            }
        }
        if (lines && !inputOpen && !arguments_.Watch && !arguments_.Clipboard)
            return kExitOk;
    }
    link_.Close();
    return kExitOk;
}

// The files' glyphs; with --screen, the planned screen of the screens file: its characters in their
// slots (a slot the screen leaves free, blank) and its cells, laid out as plan lays them out.
TLoaded TLiveSession::LoadInput() {
    if (arguments_.Screen.empty())
        return LoadGlyphs(arguments_.Input, context_);
    TLoaded result;
    result.Status = TLoadStatus::BadInput;
    int status = kExitOk;
    const auto loaded = LoadScreens(
        arguments_.Input.Files.front(),
        {std::vector<std::string>(arguments_.Input.Files.begin() + 1, arguments_.Input.Files.end()),
         arguments_.Fallback, ""},
        context_, status);
    if (!loaded)
        return result;
    const auto& plan = loaded->Plan;
    const auto screen = std::find_if(plan.Screens.begin(), plan.Screens.end(),
                                     [&](const TPlannedScreen& s) { return s.Name == arguments_.Screen; });
    if (screen == plan.Screens.end()) {
        std::string names;
        for (const auto& s : plan.Screens)
            names += (names.empty() ? "" : ", ") + Printable(s.Name);
        context_.Error("no screen named '" + Printable(arguments_.Screen) + "' in " + loaded->Name +
                       " (it has " + names + ")");
        return result;
    }
    result.Set.Height = kShortGlyphRows;
    int last = -1;
    for (int k = 0; k < static_cast<int>(screen->Wanted.size()); ++k) {
        if (screen->Wanted[static_cast<std::size_t>(k)] >= 0)
            last = k;
    }
    for (int k = 0; k <= last; ++k) {
        const int wanted = screen->Wanted[static_cast<std::size_t>(k)];
        TGlyph glyph;
        glyph.Name = "slot" + std::to_string(k);
        glyph.Height = kShortGlyphRows;
        glyph.Rows.assign(kShortGlyphRows, 0);
        if (wanted >= 0)
            glyph = plan.Characters[static_cast<std::size_t>(wanted)];
        result.Set.Glyphs.push_back(glyph);
    }
    screenLines_ = screen->Lines;
    result.Status = TLoadStatus::Ok;
    return result;
}

int TLiveSession::Run() {
    for (const auto& text : arguments_.Input.Transforms)
        transforms_.push_back(*ParseTransform(text));
    follow_ = arguments_.Watch || arguments_.Clipboard || !arguments_.Lines.empty();
    TLoaded loaded;
    if (!arguments_.Input.Files.empty()) {
        loaded = LoadInput();
        if (loaded.Status != TLoadStatus::Ok)
            return ExitCodeFor(loaded.Status);
        if (arguments_.Screen.empty() && NoCharactersFound(loaded, arguments_.Input, context_))
            return kExitBadInput;
    }
    // Any wait for the board ends at Ctrl+C, and the port is closed, which lets go of its lock file.
    struct sigaction action {};
    action.sa_handler = RequestStop;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    link_.SetStopFlag(&gStopRequested);
    const auto stopped = [this] {
        context_.Error("stopped while waiting for the board on '" + Port() + "'");
        link_.Close();
        return kExitBadInput;
    };
    if (const int opened = OpenPort(); opened != kExitOk)
        return opened;
    if (const int greeted = Greet(false); greeted != kExitOk)
        return greeted == kStopped ? stopped() : greeted;
    if (!TakeGlyphs(loaded.Set))
        return kExitBadInput;
    if (const auto sent = SendAll(); sent != TSent::Ok) {
        // Once only, a port that went away or a display that does not answer is the end; a board that
        // started again or went quiet is greeted again.
        if (const int recovered = Recover(sent); recovered != kExitOk)
            return recovered == kStopped ? (follow_ ? kExitOk : stopped()) : recovered;
    }
    Say(std::to_string(glyphs_.size()) + " character(s) on the " + std::to_string(greeting_.Columns) + " x " +
        std::to_string(greeting_.Lines) + " display on '" + Port() + "'");
    return follow_ ? Follow() : kExitOk;
}

int RunLive(const TLiveArguments& arguments, TCliContext& context) {
    if (!arguments.Screen.empty() &&
        (arguments.Input.Files.empty() || !IsScreensFile(arguments.Input.Files.front()) ||
         !arguments.Text.empty())) {
        context.Error(!arguments.Text.empty()
                          ? "--screen shows a screen of a screens file: it takes no --text"
                          : "--screen needs a screens file (NAME.screens) as the first FILE");
        return kExitUsage;
    }
    if (arguments.ListPorts) {
        int argc = 1;
        char name[] = "glyphkiln-cli";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        const auto ports = SerialPortLines();
        if (ports.empty())
            context.Err << "glyphkiln-cli: no serial ports found\n";
        for (const auto& line : ports)
            context.Out << line << '\n';
        return kExitOk;
    }
    if (arguments.Port.empty()) {
        context.Error("--port is required (glyphkiln-cli live --list-ports lists them)");
        return kExitUsage;
    }
    const bool fromFiles = !arguments.Input.Files.empty();
    if (!fromFiles && !arguments.Clipboard && arguments.Lines.empty()) {
        context.Error("nothing to show: give FILE..., --clipboard or --lines -");
        return kExitUsage;
    }
    if (arguments.Watch && !fromFiles) {
        context.Error("--watch follows the FILE arguments; none given");
        return kExitUsage;
    }
    for (const auto& file : arguments.Input.Files) {
        if (file == "-" && (arguments.Watch || !arguments.Lines.empty())) {
            context.Error("'-' cannot be watched, nor read while --lines reads standard input");
            return kExitUsage;
        }
    }
    if (!arguments.Lines.empty() && arguments.Lines != "-") {
        context.Error("--lines reads standard input only: --lines -");
        return kExitUsage;
    }
    int argc = 1;
    char name[] = "glyphkiln-cli";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (arguments.Clipboard) {
        // Without a display QGuiApplication would end the process: say what to do instead.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
            std::getenv("QT_QPA_PLATFORM") == nullptr) {
            context.Error("--clipboard needs a graphical session (no DISPLAY or WAYLAND_DISPLAY here); "
                          "pipe declaration lines to 'glyphkiln-cli live --lines -' instead");
            return kExitUsage;
        }
        application = std::make_unique<QGuiApplication>(argc, argv);
        if (QGuiApplication::platformName() == "wayland")
            context.Err << "glyphkiln-cli: on Wayland only the focused window sees the clipboard; if nothing "
                           "shows, use: wl-paste --watch cat | glyphkiln-cli live --lines - --port PORT\n";
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    return TLiveSession(arguments, context).Run();
}

} // namespace

void AddLiveCommand(CLI::App& app, TCliContext& context) {
    auto arguments = std::make_shared<TLiveArguments>();
    auto* command = app.add_subcommand(
        "live", "Show the characters on a real display, through the live sketch on the board "
                "(glyphkiln-cli sketch --live), and follow changes");
    AddInputOptions(*command, arguments->Input);
    command->get_option("FILE")->required(false);
    command->add_option("-p,--port", arguments->Port,
                        "Serial port of the board: a name such as ttyACM0 or ttyUSB0, or a path");
    command->add_option("--baud", arguments->Baud, "Baud rate (default 115200, as the live sketch has it)")
        ->check(CLI::Range(300, 4000000));
    AddTextOptions(*command, arguments->Text, arguments->Rom, arguments->Fallback);
    command->add_flag("--list-ports", arguments->ListPorts,
                      "List the serial ports with their description and USB ids, and stop");
    command->add_flag("-w,--watch", arguments->Watch,
                      "Keep running and send the characters that change whenever a file is saved");
    command->add_flag("--clipboard", arguments->Clipboard,
                      "Keep running and show every declaration line copied (the window's Copy, an editor): "
                      "a new name takes the next slot");
    command->add_option("--lines", arguments->Lines,
                        "'-': keep reading declaration lines from standard input and show each as it comes");
    command->add_option("--wait", arguments->Wait, "Seconds to wait for the board's greeting (default 5)")
        ->check(CLI::Range(0.1, 600.0));
    command->add_option(
        "--screen", arguments->Screen,
        "With a screens file (glyphkiln-cli plan) as FILE: show this screen, its characters in "
        "the slots the plan gives them (under --watch, again at every save)");
    command->add_flag("-v,--verbose", arguments->Verbose,
                      "Say how long each change took, from noticing it to the board's last acknowledgement");
    command->callback([arguments, &context] { context.ExitCode = RunLive(*arguments, context); });
}
