// write-zero: write(0) is ambiguous where the class brings Print's write overloads back (using
// Print::write) and declares no write(int): a literal 0 is also a null 'const char*', so it does not
// compile. Where the class declares only write(uint8_t), which hides Print's, or adds write(int), it does.
#include "check/rules/CallFacts.h"

#include "csource/Literals.h"

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleWriteZero;
const TCheckRuleInfo kRuleWriteZero{
    .Name = "write-zero",
    .Summary = "write(0) on a library where it is ambiguous and does not compile",
    .CannotSee = "a zero that arrives through a constant or a macro of your own",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(0);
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

void Run(const TSketchIndex& index, TReport& report) {
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (call.Plain || index.Text(call.Method) != "write" || call.Args.size() != 1)
                continue;
            const TDisplay* display = index.DisplayOf(call);
            const auto [b, e] = call.Args[0];
            // A null pointer constant is an integer literal: a character literal or a cast is not ambiguous.
            if (display == nullptr || e != b + 1 || IntegerValue(index.Text(b)) != 0)
                continue;
            const std::string object(index.Text(call.Receiver));
            ReportIf(
                report, *display, [](const TLcdLibraryInfo& library) { return library.WriteZeroAmbiguous; },
                &kRuleWriteZero, call.Receiver,
                index.CallText(call) + "(" + std::string(index.Text(b)) + ") is ambiguous on " +
                    LibraryText(*display) +
                    ": a literal 0 is also a null 'const char*', so it does "
                    "not compile",
                "use " + object + ".write(byte(0))");
        }
    }
}

} // namespace
