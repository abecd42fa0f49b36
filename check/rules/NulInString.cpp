// nul-in-string: a zero byte ends a C string, so print shows nothing after it.
#include "check/rules/CallFacts.h"

#include "csource/Literals.h"

namespace {
// Declared ahead of the rule table because the table's Run field names it before its body further
// down.
void Run(const TSketchIndex& index, TReport& report);
}

// The extern gives this const object external linkage, which a namespace-scope const would not
// have by default, so other files can reach the rule by this name.
extern const TCheckRuleInfo kRuleNulInString;
const TCheckRuleInfo kRuleNulInString{
    .Name = "nul-in-string",
    .Summary = "a zero byte inside a printed string",
    .CannotSee = "strings held in variables",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.print("I \0 you");
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.print("I ");
  lcd.write(byte(0));
  lcd.print(" you");
}
)",
    .Run = Run,
};

namespace {

// Each printed string literal is decoded into its bytes, so escapes count as the single bytes they
// stand for. The first zero byte draws one warning, placed at that byte's offset inside the
// literal's token.
void Run(const TSketchIndex& index, TReport& report) {
    ForEachPrintedString(index, [&](const TCall& call, std::size_t token) {
        for (const auto& c : StringLiteralBytes(index.Text(token))) {
            if (c.Value != 0)
                continue;
            // The receiver's own text, so the suggested write names the same object the print
            // used.
            const std::string object(index.Text(call.Receiver));
            report.WarnInside(&kRuleNulInString, token, c.Offset,
                              "a zero byte in the string that " + index.CallText(call) +
                                  " is given ends the string here: the rest is not shown",
                              "print the parts on each side separately, and character 0 with " + object +
                                  ".write(byte(0))");
            // Leaves the lambda for this literal only: later zero bytes in it add nothing, and
            // ForEachPrintedString goes on to the next string.
            return;
        }
    });
}

} // namespace
