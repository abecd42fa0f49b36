// What several rules read off a display's calls the same way: the array a createChar is given, the loop
// around a call, an argument's text, the strings a print is given, and whether a library fact holds for the
// display.
#pragma once

#include "check/Report.h"
#include "index/SketchIndex.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// createChar's character argument: "name", "name[i]", "&name[0]", "&name[i][0]", "name + i * 8",
// maybe under a cast.
struct TGlyphArgument {
    const TArray* Array = nullptr;
    std::size_t Token = 0;           // the array's name in the argument
    std::optional<TTokenRange> Row;  // the subscript of a table's row: name[ROW] or &name[ROW][0]
    std::optional<TTokenRange> Flat; // the element offset into a flat array: name + X, &name[X]
    bool Cast = false;
    TArray::TElement CastElement = TArray::TElement::Bytes;
    bool CastConst = false;
};

std::optional<TGlyphArgument> GlyphArgument(const TSketchIndex& index, const TCall& call);

// The tokens of a range as written, spaced as a reader would write them.
std::string RangeText(const TSketchIndex& index, TTokenRange range);

// The string literal tokens that reach a display's print, println or write: its argument ("a" "b",
// F("..."), PSTR("...")), the string arguments of the sketch's own function it prints the result of
// (lcd.print(fix("..."))), and those handed to the sketch's own function that prints its parameter
// (show("...") with void show(const char* s) { lcd.print(s); }); each with the print that shows it. A
// receiver declared nowhere in the files given (a display declared in another file) counts as a display.
void ForEachPrintedString(const TSketchIndex& index,
                          const std::function<void(const TCall&, std::size_t)>& each);

// Codes 0-15 show the 8 slots, k and k + 8 alike (HD44780U data sheet, the table of character codes and
// CGRAM addresses: bit 3 of the code is not read).
inline constexpr int kSlotCodes = 16;

// The codes a print, println or write puts on the display, where the call shows them; nullopt where the
// number of characters is not known.
std::optional<std::vector<int>> PrintedCodes(const TSketchIndex& index, const TCall& call);

// The calls (by their first token) the program surely reaches each time their function runs: nothing
// conditional around them in their function and nothing before them in their statement. With
// countedLoopsRun, the body of a counted loop (for with known bounds) runs too.
std::unordered_set<std::size_t> SureCalls(const TSketchIndex& index, bool countedLoopsRun = false);

// The names called with a method the rules do not follow (command, printf, autoscroll ...): what is on
// those displays, and where the cursor is, is not known.
std::set<std::string_view> Unfollowed(const TSketchIndex& index);

// The loop whose counter is the range's single token, among the loops around the call.
const TLoop* LoopOf(const TSketchIndex& index, const TCall& call, TTokenRange range);

// How a rule applies to a display: Yes when every library it can be has the fact, No when none does,
// Unknown when they differ or the library cannot be told and some library has it.
enum class TApplies { No, Yes, Unknown };

template <typename F> TApplies Applies(const TDisplay& display, F fact) {
    if (display.Candidates.empty()) {
        for (const auto& library : LcdLibraries()) {
            if (fact(library))
                return TApplies::Unknown;
        }
        return TApplies::No;
    }
    bool any = false;
    bool all = true;
    for (const auto* library : display.Candidates) {
        const bool holds = fact(*library);
        any = any || holds;
        all = all && holds;
    }
    return all ? TApplies::Yes : any ? TApplies::Unknown : TApplies::No;
}

// Reports the finding when the fact holds for the display's library, a note when it may; `path` names the
// calls that reach it (PathText).
template <typename F>
void ReportIf(TReport& report, const TDisplay& display, F fact, TCheckRule rule, std::size_t token,
              const std::string& message, const std::string& fix, const std::string& path = {}) {
    switch (Applies(display, fact)) {
    case TApplies::Yes:
        report.WarnVia(rule, token, message, fix, path);
        break;
    case TApplies::Unknown:
        report.LibraryUnknown(rule, display, token);
        break;
    case TApplies::No:
        break;
    }
}

// The slot createChar writes, as the library keeps the one it is given: converted to uint8_t, then masked
// or clamped (the table's SlotClamped).
int KeptSlot(std::int64_t value, const TLcdLibraryInfo& library);
// The same for a display: none where its possible libraries keep the slot differently. A display whose
// library cannot be told is taken as masking, as nearly all do.
std::optional<int> KeptSlot(std::int64_t value, const TDisplay& display);

// The library the display belongs to, by name: "LiquidCrystal_I2C 1.1.2"; several joined with "and".
std::string LibraryText(const TDisplay& display);

// The calls that lead from the run's entry to the event, for a finding at `at`: "setup() → loadIcons() on
// line 12", "the constructor of 'icons' on line 5, before setup()"; empty for a call made in the entry
// itself.
std::string PathText(const TSketchIndex& index, const TRun& run, const TEvent& event, std::size_t at);

// A global object of the sketch's own class: its constructor runs, surely, before setup().
bool IsGlobalConstruction(const TSketchIndex& index, const TCall& call);

// How a call of the sketch's own function reads in a message: "loadIcons()", "the constructor of 'icons'";
// a display call as "lcd.createChar".
std::string CallName(const TSketchIndex& index, const TCall& call);
