// create-before-begin: createChar before the display is started, on a library whose constructor does not
// reach the controller (the I2C ones have no bus before begin()/init()). Arduino's LiquidCrystal starts
// the controller in its constructor, and a later begin() keeps character RAM: no mistake there. The calls
// are read in the order the program reaches them (setup(), then loop(), through the sketch's own
// functions).
#include "check/rules/CallFacts.h"

#include <map>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleCreateBeforeBegin;
const TCheckRuleInfo kRuleCreateBeforeBegin{
    .Name = "create-before-begin",
    .Summary = "createChar before begin()/init() on a library whose constructor does not start the display",
    .CannotSee = "branches and loops (the order is the order of the text), calls through pointers",
    .Mistake = R"(#include <LiquidCrystal_I2C.h>
LiquidCrystal_I2C lcd(0x27, 16, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.createChar(0, heart);
  lcd.init();
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Fixed = R"(#include <LiquidCrystal_I2C.h>
LiquidCrystal_I2C lcd(0x27, 16, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.init();
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Run = Run,
};

namespace {

bool ConstructorDoesNotStart(const TLcdLibraryInfo& library) {
    return !library.ConstructorStarts;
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

void Run(const TSketchIndex& index, TReport& report) {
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
            ReportIf(report, display, ConstructorDoesNotStart, &kRuleCreateBeforeBegin, Place(event), message,
                     fix);
        }
    }
}

} // namespace
