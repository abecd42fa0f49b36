/*
 * Plans a screens file for the display: each screen's \{name} escapes become numbered escapes into
 * the screen's own glyph set, the text is laid out, and each custom code is mapped to a pattern
 * shared by every screen whose glyph has the same rows. PlanSlots then gives each screen's
 * patterns slots among kCharacterSlots, after which codes are rewritten to slot numbers and the
 * cells needing rewriting are counted for the two byte counts at the end. Failed screens still get
 * empty entries so plan.Screens, needs and localToPattern stay aligned by index.
 */
#include "plan/ScreensPlan.h"

#include "base/Printable.h"
#include "base/Utf8.h"
#include "display/Controller.h"
#include "display/TextLayout.h"

#include <algorithm>
#include <map>

namespace {

struct TNamedLines {
    std::vector<std::string> Lines; // \{name} replaced by the slot escape of the screen's own set
    std::vector<std::size_t> Used;  // the user's glyphs it names, in the order of their escapes
    // Empty when every name was found; the first failure ends the screen's replacement.
    std::string Error;
    int ErrorLine = 0;
    int ErrorColumn = 0;
};

// Replaces each \{name} by "\N", N the name's place among the user's glyphs the screen names.
TNamedLines ReplaceNames(const TScreensFileScreen& screen, const TGlyphSet& glyphs) {
    TNamedLines named;
    for (std::size_t l = 0; l < screen.Lines.size(); ++l) {
        const std::string& text = screen.Lines[l];
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A backslash ending the line is copied as it stands.
            if (text[i] != '\\' || i + 1 == text.size()) {
                out += text[i];
                continue;
            }
            // Any other escape is copied with its next character, so "\\{" stays literal instead
            // of opening a name.
            if (text[i + 1] != '{') {
                out += text.substr(i, 2); // the escape as it stands, \\ included
                ++i;
                continue;
            }
            const auto close = text.find('}', i);
            const std::string name = close == std::string::npos ? "" : text.substr(i + 2, close - i - 2);
            const auto found = std::find_if(glyphs.Glyphs.begin(), glyphs.Glyphs.end(),
                                            [&](const TGlyph& glyph) { return glyph.Name == name; });
            if (close == std::string::npos || found == glyphs.Glyphs.end()) {
                named.ErrorLine = screen.LineNumbers[l];
                // Columns count from 1 within the text after '|': i is the backslash's index, so i
                // + 2 points at the '{'.
                named.ErrorColumn = static_cast<int>(i) + 2;
                if (close == std::string::npos)
                    named.Error = "\\{ without its closing '}'";
                else {
                    std::string have;
                    for (const auto& glyph : glyphs.Glyphs)
                        have += (have.empty() ? "" : ", ") + glyph.Name;
                    named.Error =
                        "no character named '" + Printable(name) + "' among your glyphs" +
                        (have.empty() ? std::string(" (no glyph file is given)") : " (" + have + ")");
                }
                return named;
            }
            const auto index = static_cast<std::size_t>(found - glyphs.Glyphs.begin());
            auto place = std::find(named.Used.begin(), named.Used.end(), index);
            if (place == named.Used.end()) {
                named.Used.push_back(index);
                place = named.Used.end() - 1;
            }
            out += "\\" + std::to_string(place - named.Used.begin());
            // Moves to the '}'; the loop's increment steps past it.
            i = close;
        }
        named.Lines.push_back(out);
    }
    return named;
}

// True when a line names a slot by its code (\0 to \7, \x00 to \x0f): a screen names its characters.
bool NamesASlot(const std::string& line, int& column) {
    std::vector<TTextItem> items;
    std::string error;
    if (!ReadTextItems(line, items, error))
        return false; // the layout says what is wrong with it
    for (const auto& item : items) {
        if (item.IsCode && item.Code < 16) {
            column = static_cast<int>(item.Column) + 1;
            return true;
        }
    }
    return false;
}

} // namespace

TScreensPlan PlanScreens(const TScreensFile& file, const std::string& fileName, const TGlyphSet& glyphs,
                         const TScreensPlanOptions& options) {
    TScreensPlan plan;
    plan.Order = options.Order;
    plan.Columns = options.Columns;
    plan.Lines = options.Lines;
    auto fail = [&](int line, int column, std::string message) {
        plan.Diagnostics.push_back(
            {TDiagnostic::TSeverity::Error, {fileName, line, column}, std::move(message)});
    };
    // Keyed by rows, so glyphs of different names that draw the same pattern share one id, which
    // is their index in plan.Characters.
    std::map<std::vector<std::uint8_t>, int> patternIds;
    std::vector<TPlanScreen> needs;
    std::vector<std::vector<int>> localToPattern; // per screen, per local code: pattern id
    for (const auto& screen : file.Screens) {
        TPlannedScreen planned;
        planned.Name = screen.Name;
        for (std::size_t l = 0; l < screen.Lines.size(); ++l) {
            int column = 0;
            if (NamesASlot(screen.Lines[l], column))
                fail(
                    screen.LineNumbers[l], column,
                    "a screen names its own characters, \\{name}, not their slots: the plan gives the slots");
        }
        const TNamedLines named = ReplaceNames(screen, glyphs);
        if (!named.Error.empty())
            fail(named.ErrorLine, named.ErrorColumn, named.Error);
        // Any diagnostic so far, from this screen or an earlier one, leaves this and every later
        // screen unplanned, though their names are still checked.
        if (!plan.Diagnostics.empty()) {
            plan.Screens.push_back(planned);
            needs.emplace_back();
            localToPattern.emplace_back();
            continue;
        }
        // The screen's own set: the glyphs it names, then those that say they draw a character it shows.
        TGlyphSet local{kShortGlyphRows, {}};
        for (const auto index : named.Used)
            local.Glyphs.push_back(glyphs.Glyphs[index]);
        // A glyph that declares a character joins the set when that character's UTF-8 appears
        // anywhere in the screen's raw lines and the glyph is not already named.
        for (const auto& glyph : glyphs.Glyphs) {
            if (GlyphCharacter(glyph) == 0 ||
                std::find_if(local.Glyphs.begin(), local.Glyphs.end(),
                             [&](const TGlyph& g) { return g.Name == glyph.Name; }) != local.Glyphs.end())
                continue;
            const std::string character = [&] {
                std::string utf8;
                AppendUtf8(utf8, GlyphCharacter(glyph));
                return utf8;
            }();
            if (std::any_of(screen.Lines.begin(), screen.Lines.end(), [&](const std::string& line) {
                    return line.find(character) != std::string::npos;
                }))
                local.Glyphs.push_back(glyph);
        }
        const auto layout =
            LayOutText(named.Lines, local, {options.Rom, options.Columns, options.Lines, options.Fallback});
        if (!layout.Error.empty()) {
            fail(screen.Line, 1, "screen '" + Printable(screen.Name) + "': " + layout.Error);
            plan.Screens.push_back(planned);
            needs.emplace_back();
            localToPattern.emplace_back();
            continue;
        }
        planned.Replaced = layout.Replaced;
        std::vector<int> toPattern(layout.Set.Glyphs.size(), -1);
        TPlanScreen need;
        for (const auto& line : layout.Lines) {
            for (const auto code : line) {
                // Codes from 8 up are ROM characters, and each local code is mapped only once.
                if (code >= 8 || code >= layout.Set.Glyphs.size() || toPattern[code] >= 0)
                    continue;
                const auto& glyph = layout.Set.Glyphs[code];
                // emplace keeps an existing id, so the first glyph with these rows is the one
                // stored.
                auto [at, added] = patternIds.emplace(glyph.Rows, static_cast<int>(plan.Characters.size()));
                if (added)
                    plan.Characters.push_back(glyph);
                toPattern[code] = at->second;
                if (std::find(need.Patterns.begin(), need.Patterns.end(), at->second) == need.Patterns.end())
                    need.Patterns.push_back(at->second);
            }
        }
        planned.Lines = layout.Lines;
        plan.Screens.push_back(planned);
        needs.push_back(need);
        localToPattern.push_back(toPattern);
    }
    if (!plan.Ok())
        return plan;
    const auto slots = PlanSlots(needs, kCharacterSlots, options.Order);
    if (!slots.Error.empty()) {
        fail(0, 0, slots.Error);
        return plan;
    }
    for (std::size_t s = 0; s < plan.Screens.size(); ++s) {
        auto& screen = plan.Screens[s];
        const auto& planned = slots.Screens[s];
        screen.Wanted = planned.Wanted;
        screen.Loads = planned.Loads;
        screen.WorstLoads = planned.WorstLoads;
        // Lines are cut or padded with spaces (0x20) to the display's width, and missing lines are
        // added blank.
        screen.Lines.resize(static_cast<std::size_t>(options.Lines));
        for (auto& line : screen.Lines) {
            line.resize(static_cast<std::size_t>(options.Columns), 0x20);
            bool inRun = false;
            bool inCustomRun = false;
            for (auto& code : line) {
                if (code >= 8) {
                    inRun = inCustomRun = false;
                    continue;
                }
                const int pattern = localToPattern[s][code];
                // Wanted lists the pattern in each slot, so the pattern's position is the slot
                // number written into the cell.
                const auto slot = std::find(planned.Wanted.begin(), planned.Wanted.end(), pattern);
                code = static_cast<std::uint8_t>(slot - planned.Wanted.begin());
                // CustomCells and CustomRuns count every custom cell; Cells and Runs only those
                // whose slot is in Loads, and a slot not in Loads ends the run. Slots 1, 1, a
                // space, then 2, with only slot 1 loaded, give CustomCells 3, CustomRuns 2, Cells
                // 2, Runs 1.
                ++screen.CustomCells;
                screen.CustomRuns += inCustomRun ? 0 : 1;
                inCustomRun = true;
                const bool loaded =
                    std::find(planned.Loads.begin(), planned.Loads.end(), code) != planned.Loads.end();
                if (loaded) {
                    ++screen.Cells;
                    screen.Runs += inRun ? 0 : 1;
                }
                inRun = loaded;
            }
        }
    }
    return plan;
}

// Counts each line as its columns plus one, nine per loaded slot, and one per reloaded cell and
// per run: 16 x 2 with 2 loads and 3 cells in 2 runs gives 34 + 18 + 3 + 2 = 57.
int ControllerBytesOnEntry(const TScreensPlan& plan, const TPlannedScreen& screen) {
    const int text = plan.Lines * (1 + plan.Columns);
    return text + static_cast<int>(screen.Loads.size()) * 9 + screen.Cells + screen.Runs;
}

// As if every slot holding a pattern (id 0 or above) were loaded and every custom cell rewritten:
// 16 x 2 with 3 used slots and 4 custom cells in 2 runs gives 34 + 27 + 4 + 2 = 67.
int NaiveControllerBytes(const TScreensPlan& plan, const TPlannedScreen& screen) {
    const int text = plan.Lines * (1 + plan.Columns);
    const auto used = std::count_if(screen.Wanted.begin(), screen.Wanted.end(), [](int p) { return p >= 0; });
    return text + static_cast<int>(used) * 9 + screen.CustomCells + screen.CustomRuns;
}
