// never-started: characters loaded into a display that nothing ever starts, on a library whose constructor
// does not start it: the characters never reach the controller.
#include "check/rules/CallFacts.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleNeverStarted;
const TCheckRuleInfo kRuleNeverStarted{
    .Name = "never-started",
    .Summary = "characters loaded into a display that nothing starts",
    .CannotSee = "a start hidden in a macro or in another library",
    .Mistake = R"(#include <LiquidCrystal_I2C.h>
LiquidCrystal_I2C lcd(0x27, 16, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.createChar(0, heart);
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
    // One finding per display object, at the first createChar under any of its names (a helper's parameter
    // handed two displays loads into each).
    std::map<std::string_view, const TCall*> firstCreate;
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            const TDisplay* display = index.DisplayOf(call);
            if (!index.IsCreate(call) || display == nullptr)
                continue;
            for (const auto& object : display->Objects)
                firstCreate.try_emplace(object, &call);
        }
    }
    for (const auto& [object, call] : firstCreate) {
        const TDisplay* objectDisplay = index.Display(object);
        if (objectDisplay == nullptr || index.StartedAnywhere(*objectDisplay))
            continue;
        const TDisplay& display = *objectDisplay;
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
            report, display, ConstructorDoesNotStart, &kRuleNeverStarted, call->Receiver,
            "nothing starts '" + name + "': no " + any +
                " anywhere in the sketch, and its library does not start the display in the constructor, so "
                "the characters never reach it",
            "call " + any + " in setup() before " + index.CallText(*call));
    }
}

} // namespace
