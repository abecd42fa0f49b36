// hex-escape: \x takes every hex digit that follows, so "\x00C" is one character (0x0C), not character 0
// and a C, and "\x01Fan" is 0x1F and "an".
#include "check/rules/CallFacts.h"

#include "csource/Literals.h"

#include <cstdio>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleHexEscape;
const TCheckRuleInfo kRuleHexEscape{
    .Name = "hex-escape",
    .Summary = "a \\x escape that swallows the hex digits after it",
    .CannotSee = "strings held in variables",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(1, heart);
  lcd.setCursor(0, 0);
  lcd.print("\x01Fan");
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(1, heart);
  lcd.setCursor(0, 0);
  lcd.print("\x01" "Fan");
}
)",
    .Run = Run,
};

namespace {

void Run(const TSketchIndex& index, TReport& report) {
    ForEachPrintedString(index, [&](const TCall& call, std::size_t token) {
        const std::string_view text = index.Text(token);
        for (const auto& c : StringLiteralBytes(text)) {
            if (c.HexDigits <= 2)
                continue;
            const std::string spelled(text.substr(c.Offset, c.Length));
            const std::string meant(
                text.substr(c.Offset, c.Length - static_cast<std::size_t>(c.HexDigits - 2)));
            const std::string rest(text.substr(c.Offset + meant.size(), c.Length - meant.size()));
            char value[8];
            std::snprintf(value, sizeof value, "0x%02X", static_cast<unsigned>(c.Value & 0xFFFF));
            const std::string object(index.Text(call.Receiver));
            // "\x00C" meant character 0 and "C"; the first two digits say so, however many follow.
            const bool zeroMeant = DigitsValue(std::string_view(spelled).substr(2, 2), 16) == 0;
            report.WarnInside(&kRuleHexEscape, token, c.Offset,
                              "\"" + spelled + "\" is one character, " + value +
                                  ": \\x takes every hex digit that follows, not only two",
                              zeroMeant ? "show character 0 with " + object + ".write(byte(0)) and print \"" +
                                              rest + "\" after it"
                                        : "end the string after the escape and start a new one: \"" + meant +
                                              "\" \"" + rest + "...\"");
        }
    });
}

} // namespace
