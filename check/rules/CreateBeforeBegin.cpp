// create-before-begin: createChar before the display is started, on a library whose constructor does not
// reach the controller (the I2C ones have no bus before begin()/init()). Arduino's LiquidCrystal starts
// the controller in its constructor, and a later begin() keeps character RAM: no mistake there. The calls
// are read in the order the program reaches them (the constructors of the sketch's global objects, setup(),
// then loop(), through the sketch's own functions and constructors), and each is judged where it is
// reached: a helper that loads and then starts, called from setup(), is judged as part of setup(). The
// finding stands at the createChar and names every path of calls that reaches it.
#include "check/rules/CallFacts.h"

#include <map>
#include <set>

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

void Run(const TSketchIndex& index, TReport& report) {
    for (const auto& run : index.Runs()) {
        // The first start of each display in this run.
        std::map<const TDisplay*, const TEvent*> start;
        for (const auto& event : run.Events) {
            if (event.Kind == TEventKind::Start)
                start.try_emplace(index.DisplayOf(*event.Call), &event);
        }
        std::set<const TDisplay*> started;
        for (const auto& event : run.Events) {
            const TDisplay* display = index.DisplayOf(*event.Call);
            if (event.Kind == TEventKind::Start) {
                started.insert(display);
                continue;
            }
            const auto first = start.find(display);
            if (event.Kind != TEventKind::Create || started.contains(display) || first == start.end())
                continue;
            const TEvent& begin = *first->second;
            const TCall& create = *event.Call;
            // Where the two paths part: the function both run in, and the call on each side of it.
            std::size_t common = 0;
            while (common < event.Via.size() && common < begin.Via.size() &&
                   event.Via[common] == begin.Via[common])
                ++common;
            const TCall& loads = common < event.Via.size() ? *event.Via[common] : create;
            const TCall& starts = common < begin.Via.size() ? *begin.Via[common] : *begin.Call;
            const std::string startText = index.CallText(*begin.Call) + "()";
            const std::string beginText =
                startText + (&starts == begin.Call
                                 ? " on " + index.Where(begin.Call->Receiver, create.Receiver)
                                 : " in " + CallName(index, starts) + " on " +
                                       index.Where(starts.Method, create.Receiver));
            const std::string in =
                common == 0
                    ? (event.Via.empty() && begin.Via.empty() ? "" : " in " + std::string(run.Root) + "()")
                    : " in " + std::string(index.Text(event.Via[common - 1]->Method)) + "()";
            const std::string fix =
                loads.Construction ? "load the characters in a method that runs after " + startText +
                                         ", not in the constructor"
                                   : "call " + CallName(index, loads) + " after " +
                                         (&starts == begin.Call ? startText : CallName(index, starts)) + in;
            ReportIf(report, *display, ConstructorDoesNotStart, &kRuleCreateBeforeBegin, create.Receiver,
                     index.CallText(create) + " before " + beginText +
                         ": the display is not started yet and the character is lost",
                     fix, PathText(index, run, event, create.Receiver));
        }
    }
}

} // namespace
