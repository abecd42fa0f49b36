// hex-escape: \x takes every hex digit that follows, as the compiler reads it, so "\x00C" is one character
// (0x0C), not character 0 and a C, and "\x01Fan" is one escape of 0x1FA and an "n": out of range for a
// char, which g++ and avr-g++ only warn about ("hex escape sequence out of range", an error with
// -pedantic-errors; the Arduino IDE's default level passes -w, ArduinoCore-avr 1.6.23 platform.txt) and cut
// to its low 8 bits, 0xFA (g++ 12.2 and avr-g++ 5.4, tried here). The rule: more than two digits are a
// mistake when their value does not fit a char, or when they are not a byte zero-padded to an even width:
// "\x0001THR" is 0x01 and "THR", as its author meant, while the odd third digit of "\x00C" or "\x01F" was
// meant as text.
#include "check/rules/CallFacts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleHexEscape;
const TCheckRuleInfo kRuleHexEscape{
    .Name = "hex-escape",
    .Summary = "a \\x escape that swallows hex digits meant as text, or whose value does not fit a char",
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
            const std::size_t n = static_cast<std::size_t>(c.HexDigits);
            if (n <= 2)
                continue;
            const std::string_view digits = text.substr(c.Offset + 2, n);
            const std::size_t significant = digits.size() - std::min(digits.find_first_not_of('0'), n);
            const bool outOfRange = significant > 2;
            // A byte written at a width of 4, 6 ... digits, zero-padded ("\x0001"), is what it says.
            bool padded = n % 2 == 0;
            for (std::size_t i = 0; i + 2 < n && padded; ++i)
                padded = digits[i] == '0';
            if (padded && !outOfRange)
                continue;
            // What was meant: the widest zero-padded escape it starts with ("\x0001" of "\x0001CF"), else
            // two digits; the rest was text.
            std::size_t meantDigits = 2;
            for (std::size_t w = 4;
                 w < n && digits.substr(0, w - 2).find_first_not_of('0') == std::string_view::npos; w += 2)
                meantDigits = w;
            const std::string spelled(text.substr(c.Offset, c.Length));
            const std::string meant(text.substr(c.Offset, 2 + meantDigits));
            const std::string rest(digits.substr(meantDigits));
            char value[8];
            std::snprintf(value, sizeof value, "0x%02X",
                          static_cast<unsigned>(DigitsValue(digits.substr(n - 2), 16).value_or(0)));
            std::string whole = "0x";
            for (const char d : digits.substr(n - significant))
                whole += static_cast<char>(std::toupper(static_cast<unsigned char>(d)));
            const std::string what =
                outOfRange ? "\"" + spelled + "\" is one escape, " + whole +
                                 ", out of range for a char: the compiler keeps its low 8 bits, " + value +
                                 " (g++ only warns \"hex escape sequence out of range\", and the Arduino IDE "
                                 "hides warnings by default)"
                           : "\"" + spelled + "\" is one character, " + value +
                                 ": \\x takes every hex digit that follows, not only two";
            const std::string object(index.Text(call.Receiver));
            const bool zeroMeant = DigitsValue(digits.substr(0, meantDigits), 16) == 0;
            report.WarnInside(&kRuleHexEscape, token, c.Offset, what,
                              zeroMeant ? "show character 0 with " + object + ".write(byte(0)) and print \"" +
                                              rest + "\" after it"
                                        : "end the string after the escape and start a new one: \"" + meant +
                                              "\" \"" + rest + "...\"");
        }
    });
}

} // namespace
