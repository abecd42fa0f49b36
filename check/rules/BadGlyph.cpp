// bad-glyph: createChar reads 8 bytes. An array declared shorter (or unsized with fewer values) hands it
// whatever follows in memory; a sized array with fewer values is filled with zeros by C, which is fine. A
// buffer the sketch fills at run time is no character constant: no glyph rule applies to it. A row above 31
// is a note: the display shows its low 5 bits, which is often what was meant (0xCC for 0x0C) and sometimes
// not (a pattern drawn 7 dots wide).
#include "check/rules/CallFacts.h"

#include <set>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleBadGlyph;
const TCheckRuleInfo kRuleBadGlyph{
    .Name = "bad-glyph",
    .Summary = "an array shorter than the 8 bytes createChar reads; a row above 31 (a note)",
    .CannotSee = "arrays passed through a pointer",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[] = {0, 10, 31, 31, 14, 4, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0};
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

// The row as the display shows it: "#.#.." for 0b10100.
std::string DotsOf(long long value) {
    std::string dots;
    for (int bit = 4; bit >= 0; --bit)
        dots += (value >> bit) & 1 ? '#' : '.';
    return dots;
}

void Run(const TSketchIndex& index, TReport& report) {
    std::set<std::pair<const TArray*, int>> reported; // once per array and problem
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (!index.IsCreate(call))
                continue;
            const auto glyph = GlyphArgument(index, call);
            if (!glyph || glyph->Flat || glyph->Array->Written || glyph->Array->Rows.empty())
                continue;
            const TArray& array = *glyph->Array;
            const std::string declared =
                "'" + array.Name + "' (" + index.Where(array.Token, glyph->Token) + ")";
            std::size_t first = 0;
            std::size_t last = 1;
            if (glyph->Row) {
                const auto row = index.Value(glyph->Row->first, glyph->Row->second);
                if (row && (*row < 0 || *row >= static_cast<long long>(array.Rows.size())))
                    continue;
                first = row ? static_cast<std::size_t>(*row) : 0;
                last = row ? first + 1 : array.Rows.size();
            }
            for (std::size_t r = first; r < last; ++r) {
                const auto& values = array.Rows[r];
                if (values.empty())
                    continue;
                const std::string which =
                    glyph->Row ? "row " + std::to_string(r) + " of " + declared : declared;
                const long long size = glyph->Row ? array.InnerSize : array.Size;
                const long long length = size >= 0    ? size
                                         : size == -1 ? static_cast<long long>(values.size())
                                                      : 8;
                if (length < 8) {
                    if (reported.insert({&array, 0}).second)
                        report.Warn(
                            &kRuleBadGlyph, glyph->Token,
                            which + " has " + std::to_string(length) +
                                " bytes, but createChar reads 8: the rest comes from whatever follows it in "
                                "memory",
                            "give '" + array.Name +
                                "' 8 values (declare it [8] to have C fill the rest with 0)");
                    break;
                }
                for (std::size_t v = 0; v < values.size() && v < 8; ++v) {
                    if (values[v] && (*values[v] < 0 || *values[v] > 31)) {
                        if (reported.insert({&array, 1}).second)
                            report.Note(&kRuleBadGlyph, glyph->Token,
                                        which + " holds " + std::to_string(*values[v]) + " in row " +
                                            std::to_string(v + 1) +
                                            ": the display keeps its low 5 bits and shows " +
                                            DotsOf(*values[v]) + "; check that this is the row you drew",
                                        "keep every row of '" + array.Name +
                                            "' within 0 to 31 (0b11111 is all 5 dots)");
                        break;
                    }
                }
            }
        }
    }
}

} // namespace
