// slot-clash: most libraries keep the low 3 bits of the slot (after converting it to uint8_t), so slot 8 is
// slot 0, and code 8 shows slot 0 too: sketches use that on purpose. A library that clamps the slot instead
// (the table's SlotClamped) puts slot 8 and above into slot 7. The mistake is two different characters
// loaded into one physical slot with nothing shown in between: the first is gone before it was ever seen.
// Reloading the same slot number on purpose (an animation) is not one.
#include "check/rules/CallFacts.h"

#include "display/Controller.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleSlotClash;
const TCheckRuleInfo kRuleSlotClash{
    .Name = "slot-clash",
    .Summary = "two characters loaded into one slot (slots are kept to 0-7) before the first is shown",
    .CannotSee = "slots computed at run time, loops whose counter is not the slot",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
byte bell[8] = {4, 14, 14, 14, 31, 0, 4, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.createChar(8, bell);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
byte bell[8] = {4, 14, 14, 14, 31, 0, 4, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.createChar(1, bell);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Run = Run,
};

namespace {

struct TLoad {
    std::int64_t Slot;    // as written
    std::string SlotText; // as written
    std::string Glyph;    // the argument's text
    std::size_t Token;
};

// Whether the display's library clamps the slot (where KeptSlot has one answer, all its libraries agree).
bool Clamped(const TDisplay& display) {
    return !display.Candidates.empty() && display.Candidates.front()->SlotClamped;
}

// How the display's library keeps a slot, for the message.
std::string HowKept(const TDisplay& display) {
    return Clamped(display) ? "the library puts every slot above 7 into slot 7"
                            : "the library keeps the low 3 bits";
}

void Run(const TSketchIndex& index, TReport& report) {
    for (const auto& run : index.Runs()) {
        // Per display: what each physical slot holds since the last print.
        std::map<std::string_view, std::map<int, TLoad>> loaded;
        for (const auto& event : run.Events) {
            const std::string_view object = index.Text(event.Call->Receiver);
            if (event.Kind == TEventKind::Print) {
                loaded[object].clear();
                continue;
            }
            if (event.Kind != TEventKind::Create || event.Call->Args.size() < 2)
                continue;
            const TCall& call = *event.Call;
            const TDisplay& display = *index.DisplayOf(call);
            auto& slots = loaded[object];
            const std::string glyph = RangeText(index, call.Args[1]);
            if (const TLoop* loop = LoopOf(index, call, call.Args[0])) {
                // The first counter value whose slot the loop has loaded already: within 9 values, as there
                // are 8 slots.
                std::optional<long long> again;
                std::set<int> seen;
                bool known = true;
                for (long long s = loop->From; s < loop->To && !again && known; ++s) {
                    const auto kept = KeptSlot(s, display);
                    known = kept.has_value();
                    if (known && !seen.insert(*kept).second)
                        again = s;
                }
                if (!known) {
                    report.LibraryUnknown(&kRuleSlotClash, display, call.Receiver);
                    continue;
                }
                // A loop that runs past its table is that mistake first (table-overrun).
                const auto glyphArgument = GlyphArgument(index, call);
                const bool overruns =
                    glyphArgument && glyphArgument->Row && LoopOf(index, call, *glyphArgument->Row) == loop &&
                    glyphArgument->Array->Size >= 0 && loop->To > glyphArgument->Array->Size;
                if (again && !overruns) {
                    const int kept = *KeptSlot(*again, display);
                    const std::string why = Clamped(display)
                                                ? HowKept(display) + ": slot " + std::to_string(*again) +
                                                      " is slot " + std::to_string(kept) + " too"
                                                : "the controller holds 8 characters: slot " +
                                                      std::to_string(*again) + " is slot " +
                                                      std::to_string(kept) + " again";
                    report.Warn(&kRuleSlotClash, call.Receiver,
                                "this loop loads slots " + std::to_string(loop->From) + " to " +
                                    std::to_string(loop->To - 1) + " into '" + std::string(object) +
                                    "', but " + why +
                                    ", and each load from there replaces one made before it was shown",
                                "load at most 8 characters at a time, into slots 0 to 7");
                    continue;
                }
                for (long long s = loop->From; s < loop->To && s - loop->From < kCharacterSlots; ++s)
                    slots[*KeptSlot(s, display)] = {
                        s, std::to_string(s), glyph + " (i = " + std::to_string(s) + ")", call.Receiver};
                continue;
            }
            const auto value = index.Value(call.Args[0].first, call.Args[0].second);
            if (!value)
                continue;
            const auto kept = KeptSlot(*value, display);
            if (!kept) {
                report.LibraryUnknown(&kRuleSlotClash, display, call.Args[0].first);
                continue;
            }
            const std::string slotText = RangeText(index, call.Args[0]);
            const auto it = slots.find(*kept);
            if (it != slots.end() && it->second.Slot != *value && it->second.Glyph != glyph) {
                report.Warn(&kRuleSlotClash, call.Args[0].first,
                            "slot " + slotText + " is slot " + std::to_string(*kept) + " (" +
                                HowKept(display) + "): '" + glyph + "' replaces '" + it->second.Glyph +
                                "', loaded into slot " + it->second.SlotText + " on " +
                                index.Where(it->second.Token, call.Receiver) + ", before it is ever shown",
                            "give each character its own slot from 0 to 7");
            }
            slots[*kept] = {*value, slotText, glyph, call.Receiver};
        }
    }
}

} // namespace
