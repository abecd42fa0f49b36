// print-after-create: createChar leaves the controller's address in character RAM on most libraries; a
// print before setCursor, home or clear writes into the characters instead of onto the display. The calls
// are read in the order the program reaches them (setup(), then loop(), through the sketch's own
// functions).
#include "check/rules/CallFacts.h"

#include <map>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRulePrintAfterCreate;
const TCheckRuleInfo kRulePrintAfterCreate{
    .Name = "print-after-create",
    .Summary = "print or write after createChar without setCursor, home or clear, on a library that leaves "
               "the address "
               "in character RAM",
    .CannotSee = "branches and loops (the order is the order of the text), functions defined twice",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.write(byte(0));
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Run = Run,
};

namespace {

bool LeavesCgram(const TLcdLibraryInfo& library) {
    return library.CreateCharLeavesCgram;
}

void Run(const TSketchIndex& index, TReport& report) {
    // Per display: Create is set while the last display call was a createChar with no print or
    // positioning since. FromSetup marks such a createChar carried from setup() into loop().
    struct TState {
        const TEvent* Create = nullptr; // the createChar that left the address in character RAM
        bool FromSetup = false;
    };
    // Each display's state at the end of setup(). loop() picks it up only when setup()'s run comes
    // earlier in Runs().
    std::map<std::string_view, TState> afterSetup;
    for (const auto& run : index.Runs()) {
        std::map<std::string_view, TState> state;
        // loop() continues from where setup() left each display. FromSetup is set only where a
        // createChar was still pending.
        if (run.Root == "loop") {
            state = afterSetup;
            for (auto& [object, s] : state)
                s.FromSetup = s.Create != nullptr;
        }
        for (const auto& event : run.Events) {
            // The display under any of its names: a helper's parameter loads what setup() prints on.
            const std::string_view object = index.DisplayOf(*event.Call)->Object();
            TState& s = state[object];
            if (event.Kind == TEventKind::Create) {
                // A later createChar replaces the pending one, so the message names the last load
                // before the print.
                s = {&event, false};
                continue;
            }
            // A start, setCursor, home or clear ends the pending state. So does a print with
            // nothing pending.
            if (event.Kind != TEventKind::Print || s.Create == nullptr) {
                s.Create = nullptr;
                continue;
            }
            const TEvent& create = *s.Create;
            const std::string name(index.Text(event.Call->Receiver));
            // A createChar reached through a helper in this run is named by the helper call and
            // the createChar inside it. One carried from setup() is named directly, with
            // "setup()'s last" in front.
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
            // ReportIf applies LeavesCgram to the display's libraries to decide whether to report
            // at all. PathText adds the route through the sketch's functions to this print.
            ReportIf(report, *index.DisplayOf(*event.Call), LeavesCgram, &kRulePrintAfterCreate,
                     event.Call->Receiver,
                     index.CallText(*event.Call) + in + " follows " + after +
                         " without setCursor, home or clear: it goes into character memory and corrupts the "
                         "characters",
                     "call " + name + ".setCursor(col, row), " + name + ".home() or " + name +
                         ".clear() after the last createChar",
                     PathText(index, run, event, event.Call->Receiver));
            // Cleared after reporting, so several prints after one createChar give one finding, at
            // the first print.
            s.Create = nullptr;
        }
        // Only setup()'s end state is passed on. Runs of any other root start empty and pass
        // nothing on.
        if (run.Root == "setup")
            afterSetup = state;
    }
}

} // namespace
