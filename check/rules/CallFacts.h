// What several rules read off a display's calls the same way: the array a createChar is given, the loop
// around a call, an argument's text, the strings a print is given, and whether a library fact holds for the
// display.
#pragma once

#include "check/Report.h"
#include "index/SketchIndex.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

// The string literal tokens of a print/println/write argument: "a" "b", F("..."), PSTR("...").
void ForEachPrintedString(const TSketchIndex& index,
                          const std::function<void(const TCall&, std::size_t)>& each);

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

// Reports the finding when the fact holds for the display's library, a note when it may.
template <typename F>
void ReportIf(TReport& report, const TDisplay& display, F fact, TCheckRule rule, std::size_t token,
              const std::string& message, const std::string& fix) {
    switch (Applies(display, fact)) {
    case TApplies::Yes:
        report.Warn(rule, token, message, fix);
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

// " (through loadIcons() on line 30)" for an event reached through the sketch's own functions.
std::string Through(const TSketchIndex& index, const TEvent& event);
