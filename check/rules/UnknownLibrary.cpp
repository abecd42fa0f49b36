// unknown-library: a note, not a mistake: the display's library cannot be told from the sketch (a template
// parameter, a class of no library known here or from a header that is none of theirs, or several libraries
// of one name), so the rules that depend on the library are not applied to it. The report gathers it, one
// per file and display, from the rules whose verdict on it depends on the library.
#include "check/rules/CallFacts.h"

extern const TCheckRuleInfo kRuleUnknownLibrary;
const TCheckRuleInfo kRuleUnknownLibrary{
    .Name = "unknown-library",
    .Summary = "a note: the display's library cannot be told, so the rules that depend on it are not applied",
    .CannotSee = "-",
    .Mistake = R"(byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
template <typename Display> void loadHeart(Display& display) {
  display.begin(16, 2);
  display.createChar(0, heart);
  display.print("ok");
}
)",
    .Fixed = R"(#include <hd44780.h>
#include <hd44780ioClass/hd44780_I2Cexp.h>
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void loadHeart(hd44780_I2Cexp& display) {
  display.begin(16, 2);
  display.createChar(0, heart);
  display.print("ok");
}
)",
    .Run = nullptr,
};

std::string TellApart(const TDisplay& display) {
    std::string signs;
    for (const auto* library : display.Candidates) {
        std::string sign;
        if (!library->OwnMethods.empty())
            sign = display.Name + "." + std::string(library->OwnMethods.front()) + "()";
        else if (!library->OwnNames.empty())
            sign = std::string(library->OwnNames.front());
        if (!sign.empty())
            signs += (signs.empty() ? "" : ", ") + sign + " only on " + std::string(library->Name);
    }
    return "check these by hand for the library you use" + (signs.empty() ? std::string() : "; " + signs);
}
