// 5x10-multiline: the controller has the 5 x 10 font only on a display driven as one line; with two lines
// the library's begin() silently uses 5 x 8.
#include "check/rules/CallFacts.h"

#include <algorithm>

namespace {
// Declared ahead so the record below can point at it; it lives in an anonymous namespace, so every
// rule file can have its own Run.
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRule5x10Multiline;
// The preceding extern declaration gives this const namespace-scope object external linkage, which
// it would otherwise lack, so the registry's declaration in CheckRules.cpp binds to it.
const TCheckRuleInfo kRule5x10Multiline{
    .Name = "5x10-multiline",
    .Summary = "the 5 x 10 font on a display of more than one row",
    .CannotSee = "row counts that are not literals, #defines or const integers",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2, LCD_5x10DOTS);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 1, LCD_5x10DOTS);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Run = Run,
};

namespace {

// The 5 x 10 constant of a library of the table.
bool IsTallFont(std::string_view name) {
    const auto libraries = LcdLibraries();
    return std::any_of(libraries.begin(), libraries.end(), [&](const TLcdLibraryInfo& library) {
        // The token only has to end a library's TallFont, so a bare constant still matches a
        // TallFont written with a namespace qualifier.
        return !library.TallFont.empty() && library.TallFont.ends_with(name);
    });
}

void Run(const TSketchIndex& index, TReport& report) {
    // Starts at 1 because the font constant must have a comma before it.
    for (std::size_t i = 1; i < index.Size(); ++i) {
        if (!index.IsIdentifier(i))
            continue;
        const std::string font = index.ResolveAlias(index.Text(i));
        if (!IsTallFont(font))
            continue;
        std::size_t comma = i - 1;
        // For a qualified constant the comma is looked for before the qualifier and its '::'.
        if (index.Is(comma, "::") && comma >= 2 && index.IsIdentifier(comma - 1)) // hd44780::HD44780_5x10DOTS
            comma -= 2;
        // The font must directly follow the previous argument, as in begin(16, 2, LCD_5x10DOTS).
        if (comma == 0 || !index.Is(comma, ","))
            continue;
        std::size_t b = comma;
        // Walks left to the start of the argument before the comma and hops over bracketed groups
        // so their commas do not end it. In begin(16, 2, LCD_5x10DOTS) b stops on the 2.
        while (b > 0 && !index.Is(b - 1, ",") && !index.Is(b - 1, "(")) {
            if (index.Is(b - 1, ")") || index.Is(b - 1, "]") || index.Is(b - 1, "}")) {
                const std::size_t open = index.Match(b - 1);
                // A closer whose match is not before it has no opening partner, so the walk gives
                // up instead of looping.
                if (open >= b - 1)
                    break;
                b = open;
            } else if (index.Is(b - 1, ";") || index.Is(b - 1, "{")) {
                // A ';' or '{' means the comma was not inside an argument list, so nothing is
                // read.
                break;
            } else {
                --b;
            }
        }
        // Only an argument that follows '(' or a comma counts; a walk that ended at a boundary or
        // at the first token is skipped.
        if (b == 0 || !(index.Is(b - 1, ",") || index.Is(b - 1, "(")))
            continue;
        // The argument just before the font is the row count. A value that cannot be worked out
        // gives no finding, and 1 row is fine; begin(16, 2, LCD_5x10DOTS) gives rows 2 and a
        // warning at the font token.
        const auto rows = index.Value(b, comma);
        if (rows && *rows > 1)
            report.Warn(
                &kRule5x10Multiline, i,
                font + " with " + std::to_string(*rows) +
                    " rows: the controller has the 5 x 10 font only on a display driven as one line, and "
                    "the library silently uses 5 x 8",
                "use the 5 x 10 font with 1 row, or the 5 x 8 font");
    }
}

} // namespace
