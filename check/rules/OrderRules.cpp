// The rules of order, read from the display calls in the order the program reaches them (setup(), then
// loop(), through the sketch's own functions):
// - create-before-begin: createChar before the display is started, on a library whose constructor does
//   not reach the controller (the I2C ones have no bus before begin()/init()). Arduino's LiquidCrystal
//   starts the controller in its constructor, and a later begin() keeps character RAM: no mistake there.
// - never-started: characters loaded into a display that nothing ever starts.
// - print-after-create: createChar leaves the controller's address in character RAM on most libraries; a
//   print before setCursor, home or clear writes into the characters instead of onto the display.
#include "check/rules/Rules.h"
#include "check/rules/Support.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

bool ConstructorDoesNotStart(const TLcdLibraryInfo& library) {
    return !library.ConstructorStarts;
}

bool LeavesCgram(const TLcdLibraryInfo& library) {
    return library.CreateCharLeavesCgram;
}

// Where an event is reported: at the call of the sketch's own function that leads to it, else at itself.
std::size_t Place(const TEvent& event) {
    return event.Via.empty() ? event.Call->Receiver : event.Via.front()->Method;
}

std::string StartText(const TSketchIndex& index, const TEvent& event) {
    if (!event.Via.empty())
        return std::string(index.Text(event.Via.front()->Method)) + "()";
    return index.CallText(*event.Call) + "()";
}

} // namespace

void CheckCreateBeforeBegin(const TSketchIndex& index, TReport& report) {
    for (const auto& run : index.Runs()) {
        // The first start of each display in this run.
        std::map<std::string_view, const TEvent*> start;
        for (const auto& event : run.Events) {
            if (event.Kind == TEventKind::Start)
                start.try_emplace(index.Text(event.Call->Receiver), &event);
        }
        std::map<std::string_view, bool> startedYet;
        for (const auto& event : run.Events) {
            const std::string_view object = index.Text(event.Call->Receiver);
            if (event.Kind == TEventKind::Start) {
                startedYet[object] = true;
                continue;
            }
            const auto first = start.find(object);
            if (event.Kind != TEventKind::Create || startedYet[object] || first == start.end())
                continue;
            const TEvent& begin = *first->second;
            // A helper that both loads and starts is judged inside itself.
            if (!event.Via.empty() && !begin.Via.empty() && event.Via.front() == begin.Via.front())
                continue;
            const TDisplay& display = *index.DisplayOf(*event.Call);
            const std::string beginText = StartText(index, begin);
            const std::string message =
                (event.Via.empty()
                     ? index.CallText(*event.Call)
                     : std::string(index.Text(event.Via.front()->Method)) + "() loads characters into '" +
                           std::string(object) + "' (createChar on " +
                           index.Where(event.Call->Receiver, Place(event)) + ")") +
                " before " + beginText + " on " + index.Where(Place(begin), Place(event)) +
                ": the display is not started yet and the character" + (event.Via.empty() ? " is" : "s are") +
                " lost";
            const std::string fix =
                "call " +
                (event.Via.empty() ? index.CallText(*event.Call)
                                   : std::string(index.Text(event.Via.front()->Method)) + "()") +
                " after " + beginText;
            ReportIf(report, display, ConstructorDoesNotStart, TCheckRule::CreateBeforeBegin, Place(event),
                     message, fix);
        }
    }
}

void CheckNeverStarted(const TSketchIndex& index, TReport& report) {
    std::map<std::string_view, const TCall*> firstCreate;
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (index.IsCreate(call) && index.DisplayOf(call) != nullptr)
                firstCreate.try_emplace(index.Text(call.Receiver), &call);
        }
    }
    for (const auto& [object, call] : firstCreate) {
        const TDisplay& display = *index.DisplayOf(*call);
        if (index.StartedAnywhere(display))
            continue;
        // The start methods of the libraries it can be: "lcd.init() or lcd.begin()".
        const std::string name(object);
        std::vector<std::string> starts;
        for (const auto* library : display.Candidates) {
            for (const auto method : library->StartMethods) {
                const std::string start = name + "." + std::string(method) + "()";
                if (std::find(starts.begin(), starts.end(), start) == starts.end())
                    starts.push_back(start);
            }
        }
        if (starts.empty())
            starts.push_back(name + ".begin()");
        std::string any;
        for (std::size_t i = 0; i < starts.size(); ++i)
            any += (i == 0 ? "" : i + 1 == starts.size() ? " or " : ", ") + starts[i];
        ReportIf(
            report, display, ConstructorDoesNotStart, TCheckRule::NeverStarted, call->Receiver,
            "nothing starts '" + name + "': no " + any +
                " anywhere in the sketch, and its library does not start the display in the constructor, so "
                "the characters never reach it",
            "call " + any + " in setup() before " + name + ".createChar");
    }
}

void CheckPrintAfterCreate(const TSketchIndex& index, TReport& report) {
    struct TState {
        const TEvent* Create = nullptr; // the createChar that left the address in character RAM
        bool FromSetup = false;
    };
    std::map<std::string_view, TState> afterSetup;
    for (const auto& run : index.Runs()) {
        std::map<std::string_view, TState> state;
        if (run.Root == "loop") {
            state = afterSetup;
            for (auto& [object, s] : state)
                s.FromSetup = s.Create != nullptr;
        }
        for (const auto& event : run.Events) {
            const std::string_view object = index.Text(event.Call->Receiver);
            TState& s = state[object];
            if (event.Kind == TEventKind::Create) {
                s = {&event, false};
                continue;
            }
            if (event.Kind != TEventKind::Print || s.Create == nullptr) {
                s.Create = nullptr;
                continue;
            }
            const TEvent& create = *s.Create;
            const std::string name(object);
            const std::string after =
                (s.FromSetup ? "setup()'s last " : "") +
                (create.Via.empty() || s.FromSetup
                     ? index.CallText(*create.Call) + " on " +
                           index.Where(create.Call->Receiver, event.Call->Receiver)
                     : std::string(index.Text(create.Via.front()->Method)) + "() on " +
                           index.Where(create.Via.front()->Method, event.Call->Receiver) + ", whose last " +
                           index.CallText(*create.Call) + " is on " +
                           index.Where(create.Call->Receiver, event.Call->Receiver) + ",");
            const std::string in = s.FromSetup ? " in " + std::string(run.Root) + "()" : "";
            ReportIf(report, *index.DisplayOf(*event.Call), LeavesCgram, TCheckRule::PrintAfterCreate,
                     event.Call->Receiver,
                     index.CallText(*event.Call) + in + " follows " + after +
                         " without setCursor, home or clear: it goes into character memory and corrupts the "
                         "characters",
                     "call " + name + ".setCursor(col, row), " + name + ".home() or " + name +
                         ".clear() after the last createChar");
            s.Create = nullptr;
        }
        if (run.Root == "setup")
            afterSetup = state;
    }
}
