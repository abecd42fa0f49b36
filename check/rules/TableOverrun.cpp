// table-overrun: a loop that loads a table's characters runs past the table's end: createChar reads what
// follows it in memory. The usual cause is sizeof, which counts bytes, not characters.
#include "check/rules/CallFacts.h"

namespace {
// Declared ahead so the rule's info below can name Run before its definition.
void Run(const TSketchIndex& index, TReport& report);
}

// The extern declaration gives this const object external linkage, which a namespace-scope const
// would otherwise lack, so other files can name it.
extern const TCheckRuleInfo kRuleTableOverrun;
const TCheckRuleInfo kRuleTableOverrun{
    .Name = "table-overrun",
    .Summary = "a loop that loads characters past the end of its table",
    .CannotSee = "loops of other shapes, tables whose size is not known here",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte icons[2][8] = {{0, 10, 31, 31, 14, 4, 0, 0}, {4, 14, 14, 14, 31, 0, 4, 0}};
void setup() {
  lcd.begin(16, 2);
  for (byte i = 0; i < sizeof(icons); i++)
    lcd.createChar(i, icons[i]);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte icons[2][8] = {{0, 10, 31, 31, 14, 4, 0, 0}, {4, 14, 14, 14, 31, 0, 4, 0}};
void setup() {
  lcd.begin(16, 2);
  for (byte i = 0; i < sizeof(icons) / sizeof(icons[0]); i++)
    lcd.createChar(i, icons[i]);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Run = Run,
};

namespace {

bool UsesSizeof(const TSketchIndex& index, const TLoop& loop) {
    // Scans from the loop's first token up to its first "{", at most 64 tokens or the end of the
    // source, for a sizeof anywhere in that stretch.
    for (std::size_t k = loop.Token; k < index.Size() && k < loop.Token + 64 && !index.Is(k, "{"); ++k) {
        if (index.Text(k) == "sizeof")
            return true;
    }
    return false;
}

void Run(const TSketchIndex& index, TReport& report) {
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            // Only a create call inside at least one loop is examined.
            if (!index.IsCreate(call) || call.Loops.empty())
                continue;
            const auto glyph = GlyphArgument(index, call);
            // Skips a call whose glyph argument the index does not resolve to an array, and any
            // array marked Written.
            if (!glyph || glyph->Array->Written)
                continue;
            const TArray& array = *glyph->Array;
            const TLoop* loop = nullptr;
            long long last = 0;       // the last character the loop loads
            long long characters = 0; // the characters the table holds
            // Row case: the glyph is a row of the table, as icons[i], and the row count is known.
            // In the example above, i < sizeof(icons) gives To 16, so last is 15 against 2
            // characters and it warns; a loop whose last row is below the count is cleared.
            if (glyph->Row && array.Size >= 0) {
                loop = LoopOf(index, call, *glyph->Row);
                last = loop ? loop->To - 1 : 0;
                characters = array.Size;
                if (loop && last < characters)
                    loop = nullptr;
            } else if (glyph->Flat) {
                // Flat case: the glyph is an offset into a one-dimensional table, each character 8
                // bytes. The offset is evaluated at each enclosing loop's last counter value: with
                // 16 elements and offset i * 8 at i = 2, 16 + 8 > 16, so that loop is taken and
                // the table holds 16 / 8 = 2 characters.
                const auto elements = array.Elements();
                for (const auto& candidate : call.Loops) {
                    const auto offset = index.ValueWith(glyph->Flat->first, glyph->Flat->second,
                                                        candidate.Variable, candidate.To - 1);
                    if (elements && offset && *offset + 8 > *elements) {
                        loop = &candidate;
                        last = candidate.To - 1;
                        characters = *elements / 8;
                        break;
                    }
                }
            }
            // Also drops the row case when LoopOf finds no loop, and any loop that never runs.
            if (loop == nullptr || loop->To <= loop->From)
                continue;
            const std::string name = array.Name;
            // The hint names sizeof only when sizeof appears in the loop's header.
            const bool bySizeof = UsesSizeof(index, *loop);
            report.Warn(&kRuleTableOverrun, call.Receiver,
                        "this loop runs " + std::string(loop->Variable) + " up to " + std::to_string(last) +
                            ", but '" + name + "' (" + index.Where(array.Token, call.Receiver) + ") holds " +
                            std::to_string(characters) + " characters: createChar reads past its end" +
                            (bySizeof ? "; sizeof counts bytes, not characters" : ""),
                        bySizeof ? "count the characters with sizeof(" + name + ") / sizeof(" + name + "[0])"
                                 : "stop the loop at the number of characters in '" + name + "'");
        }
    }
}

} // namespace
