// bad-glyph: createChar reads 8 bytes. An array declared shorter (or unsized with fewer values) hands it
// whatever follows in memory; a sized array with fewer values is filled with zeros by C, which is fine. A
// buffer the sketch fills at run time is no character constant: no glyph rule applies to it. A row above 31
// is a note: the display shows its low 5 bits, which is often what was meant (0xCC for 0x0C); but where the
// row is drawn wider than 5 dots, as a binary literal (0b1000001) or as the binary drawing in the comment
// beside it (0x22, // 0100010), the dots beyond the fifth column are lost and the character is not the one
// drawn: a warning.
#include "check/rules/CallFacts.h"

#include <map>
#include <optional>
#include <set>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleBadGlyph;
const TCheckRuleInfo kRuleBadGlyph{
    .Name = "bad-glyph",
    .Summary = "an array shorter than the 8 bytes createChar reads; a row drawn wider than 5 dots; a row "
               "above 31 (a note)",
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

// The token of a value of the array's initialiser: row r of a table's list, then the v-th value.
std::optional<std::size_t> ValueToken(const TSketchIndex& index, const TArray& array, std::size_t r,
                                      std::size_t v) {
    std::size_t open = array.Token + 1;
    while (open < index.Size() && open < array.Token + 64 && !index.Is(open, "{") && !index.Is(open, ";"))
        open = index.Is(open, "[") || index.Is(open, "(") ? index.Match(open) + 1 : open + 1;
    if (!index.Is(open, "{"))
        return std::nullopt;
    auto values = index.SplitList(open + 1, index.Match(open));
    if (array.TwoDimensional) {
        if (r >= values.size() || !index.Is(values[r].first, "{"))
            return std::nullopt;
        const std::size_t row = values[r].first;
        values = index.SplitList(row + 1, index.Match(row));
    }
    if (v >= values.size())
        return std::nullopt;
    return values[v].first;
}

// The row as its author drew it when that is wider than 5 dots: the digits of a binary literal, or of the
// binary drawing in the comment beside it that gives the same value. Empty otherwise.
std::string DrawnWider(const TSketchIndex& index, std::size_t token, long long value) {
    auto binary = [](std::string_view digits) {
        long long v = 0;
        for (const char c : digits)
            v = v * 2 + (c == '1');
        return v;
    };
    std::string_view text = index.Text(token);
    if (text.starts_with("0b") || text.starts_with("0B"))
        text.remove_prefix(2);
    else if (text.starts_with("B"))
        text.remove_prefix(1);
    else
        text = {};
    if (!text.empty() && text.size() > 5 && text.find_first_not_of("01") == std::string_view::npos)
        return std::string(text);
    const std::string_view rest = index.RestOfLine(token);
    const auto comment = rest.find("//") != std::string_view::npos ? rest.find("//") : rest.find("/*");
    if (comment == std::string_view::npos)
        return {};
    for (std::size_t i = comment + 2; i < rest.size();) {
        const auto begin = rest.find_first_of("01", i);
        if (begin == std::string_view::npos)
            break;
        auto end = rest.find_first_not_of("01", begin);
        if (end == std::string_view::npos)
            end = rest.size();
        const std::string_view digits = rest.substr(begin, end - begin);
        if (digits.size() > 5 && binary(digits) == value)
            return std::string(digits);
        i = end;
    }
    return {};
}

void Run(const TSketchIndex& index, TReport& report) {
    std::set<std::pair<const TArray*, int>> reported; // once per array and problem
    // A name declared with other values elsewhere (the branches of an #if, one per board): which of them
    // the build takes cannot be told here, so no glyph of that name is judged.
    std::map<std::string_view, const TArray*> first;
    std::set<std::string_view> ambiguous;
    for (const TArray* array : index.AllArrays()) {
        const auto [it, inserted] = first.try_emplace(array->Name, array);
        if (!inserted && (it->second->Rows != array->Rows || it->second->Size != array->Size))
            ambiguous.insert(array->Name);
    }
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            // A display class's own code loads with a plain createChar(slot, rows).
            const bool selfCall =
                call.Plain && IsCreateMethod(index.Text(call.Method)) && call.Args.size() == 2;
            if (!index.IsCreate(call) && !selfCall)
                continue;
            const auto glyph = GlyphArgument(index, call);
            if (!glyph || glyph->Flat || glyph->Array->Written || glyph->Array->Rows.empty() ||
                ambiguous.contains(glyph->Array->Name))
                continue;
            // A display that may be another kind in another build: its rows are judged by its own rules.
            const TDisplay* display = selfCall ? nullptr : index.DisplayOf(call);
            const bool otherKind = display != nullptr && display->OtherClass;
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
                for (std::size_t v = 0; v < values.size() && v < 8 && !otherKind; ++v) {
                    if (values[v] && (*values[v] < 0 || *values[v] > 31)) {
                        const auto token = ValueToken(index, array, r, v);
                        const std::string drawn =
                            token ? DrawnWider(index, *token, *values[v]) : std::string();
                        if (!drawn.empty() && reported.insert({&array, 2}).second)
                            report.Warn(&kRuleBadGlyph, glyph->Token,
                                        which + " draws row " + std::to_string(v + 1) + " " +
                                            std::to_string(drawn.size()) + " dots wide (" + drawn +
                                            "): the display has 5 columns and shows " + DotsOf(*values[v]) +
                                            ", not the row drawn",
                                        "draw every row of '" + array.Name +
                                            "' within 5 columns (0b11111 is all 5 dots)");
                        else if (drawn.empty() && reported.insert({&array, 1}).second)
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
