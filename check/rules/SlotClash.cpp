// slot-clash: most libraries keep the low 3 bits of the slot (after converting it to uint8_t), so slot 8 is
// slot 0, and code 8 shows slot 0 too: sketches use that on purpose. A library that clamps the slot instead
// (the table's SlotClamped) puts slot 8 and above into slot 7. The clash is what the display then shows: a
// character replaced by another one in its slot (loaded as slot 8 over slot 0, say) and its code written
// afterwards, which shows the other one; or the same slot number loaded with another character before the
// first was ever shown (no code of the slot written while it held it, no cell showing the slot when it was
// loaded), both in one pass of setup() or of loop(), so every code of that slot shows the second; loop()
// loading over what setup() loaded is how a sketch changes an icon. Reloading the same pattern (the same
// array, or another with the same known rows) is none; nor is a replaced character whose code is never
// written again (nine loaded, the ninth shown as code 8), nor a slot shown and then reloaded (an animation; a
// cell that still shows it is rewrite-shown's). Precision first: a load under a condition or of a slot not
// known here, and a print of codes not known here, decide nothing.
#include "check/rules/CallFacts.h"

#include "display/Controller.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleSlotClash;
const TCheckRuleInfo kRuleSlotClash{
    .Name = "slot-clash",
    .Summary = "a character replaced in its slot (slots are kept to 0-7) and its code written afterwards, or "
               "replaced before it was ever shown",
    .CannotSee = "slots and codes computed at run time, loops whose counter is not the slot, loads under a "
                 "condition",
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

// The turns of a loop followed: past the 256 values a slot can take, the loads only repeat.
constexpr long long kMostTurns = 256;

// One character loaded into a slot.
struct TLoad {
    std::int64_t Written = 0;                   // the slot as written
    std::string SlotText;                       // as written, or the loop's counter value
    std::string Text;                           // the character as written, for messages
    std::string Key;                            // the same for the same character written differently
    std::optional<std::vector<long long>> Rows; // its 8 rows, where known
    std::size_t Token = 0;                      // where a finding about it stands
    const TRun* Run = nullptr;
    const TEvent* Event = nullptr;
    const TLoop* Loop = nullptr; // the loop that loads it, if any
    bool Sure = false;           // the program surely makes this load where the run reaches it
    int Pass = 0;                // the pass over a run that made it
};

bool SamePattern(const TLoad& a, const TLoad& b) {
    if (a.Rows && b.Rows)
        return *a.Rows == *b.Rows;
    return a.Key == b.Key;
}

// What each display's slots hold, as the program goes.
struct TSlots {
    std::map<int, TLoad> Holds; // by slot as kept
    std::set<int> OnDisplay;    // the slots a cell may show: a load into one shows at once
    std::set<int> Seen;         // the slots whose character has been shown since it was loaded
    std::map<int, std::pair<TLoad, TLoad>> Lost; // by code: the character it meant, and what replaced it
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

class TClashes {
public:
    TClashes(const TSketchIndex& index, TReport& report)
        : index_(index), report_(report), sure_(SureCalls(index, true)), unfollowed_(Unfollowed(index)) {}

    void Follow(const TRun& run) {
        ++pass_;
        for (const auto& event : run.Events)
            Step(run, event);
    }

    void Forget() { slots_.clear(); }

private:
    bool Sure(const TEvent& event) const {
        return sure_.contains(event.Call->Receiver) &&
               std::all_of(event.Via.begin(), event.Via.end(), [&](const TCall* via) {
                   return sure_.contains(via->Receiver) || IsGlobalConstruction(index_, *via);
               });
    }

    // The 8 rows the argument gives, where the sketch shows them (C fills a sized array's missing values
    // with 0); the loop's counter at `turn` where it indexes the table.
    std::optional<std::vector<long long>> RowsOf(const TCall& call, const TLoop* loop,
                                                 std::int64_t turn) const {
        const auto glyph = GlyphArgument(index_, call);
        if (!glyph || glyph->Array->Written || glyph->Cast)
            return std::nullopt;
        const TArray& array = *glyph->Array;
        auto value = [&](TTokenRange range) {
            return loop != nullptr ? index_.ValueWith(range.first, range.second, loop->Variable, turn)
                                   : index_.Value(range.first, range.second);
        };
        std::size_t row = 0;
        std::size_t offset = 0;
        long long declared = array.TwoDimensional ? array.InnerSize : array.Size;
        if (glyph->Row) {
            const auto r = value(*glyph->Row);
            if (!r || *r < 0 || static_cast<std::size_t>(*r) >= array.Rows.size())
                return std::nullopt;
            row = static_cast<std::size_t>(*r);
        } else if (glyph->Flat) {
            const auto o = value(*glyph->Flat);
            if (!o || *o < 0)
                return std::nullopt;
            offset = static_cast<std::size_t>(*o);
        }
        if (array.Rows.size() <= row)
            return std::nullopt;
        const auto& values = array.Rows[row];
        std::vector<long long> rows;
        for (std::size_t i = offset; i < offset + 8; ++i) {
            if (i < values.size()) {
                if (!values[i])
                    return std::nullopt;
                rows.push_back(*values[i] & 0x1F);
            } else if (declared >= 0 && static_cast<long long>(i) < declared) {
                rows.push_back(0);
            } else {
                return std::nullopt;
            }
        }
        return rows;
    }

    std::string KeyOf(const TCall& call, const TLoop* loop, std::int64_t turn) const {
        const auto glyph = GlyphArgument(index_, call);
        if (!glyph) {
            // Another character each turn where the argument names the counter.
            std::string key = RangeText(index_, call.Args[1]);
            for (std::size_t k = call.Args[1].first; k < call.Args[1].second && loop != nullptr; ++k) {
                if (index_.Text(k) == loop->Variable)
                    return key + " (" + std::string(loop->Variable) + " = " + std::to_string(turn) + ")";
            }
            return key;
        }
        std::string key = glyph->Array->Name;
        for (const auto& range : {glyph->Row, glyph->Flat}) {
            if (!range)
                continue;
            const auto v = loop != nullptr
                               ? index_.ValueWith(range->first, range->second, loop->Variable, turn)
                               : index_.Value(range->first, range->second);
            key += (range == glyph->Row ? "[" : " + ") +
                   (v ? std::to_string(*v) : RangeText(index_, *range)) + (range == glyph->Row ? "]" : "");
        }
        return key;
    }

    void Step(const TRun& run, const TEvent& event) {
        const TCall& call = *event.Call;
        const TDisplay& display = *index_.DisplayOf(call);
        TSlots& slots = slots_[&display];
        if (event.Kind == TEventKind::Print) {
            Print(slots, event);
            return;
        }
        // A cleared display shows no slot; begin() clears it too.
        if (event.Kind == TEventKind::Start || index_.Text(call.Method) == "clear")
            slots.OnDisplay.clear();
        if (event.Kind != TEventKind::Create || call.Args.size() < 2)
            return;
        const bool sure = Sure(event);
        if (const TLoop* loop = LoopOf(index_, call, call.Args[0])) {
            bool known = true;
            for (long long s = loop->From; s < loop->To && s - loop->From < kMostTurns && known; ++s)
                known = KeptSlot(s, display).has_value();
            if (!known) {
                report_.LibraryUnknown(&kRuleSlotClash, display, call.Receiver);
                slots = {};
                return;
            }
            // A loop that runs past its table is that mistake first (table-overrun).
            const auto glyphArgument = GlyphArgument(index_, call);
            if (glyphArgument && glyphArgument->Row && LoopOf(index_, call, *glyphArgument->Row) == loop &&
                glyphArgument->Array->Size >= 0 && loop->To > glyphArgument->Array->Size) {
                slots = {};
                return;
            }
            for (long long s = loop->From; s < loop->To && s - loop->From < kMostTurns; ++s) {
                std::string key = KeyOf(call, loop, s);
                Load(slots, display,
                     {s, std::to_string(s), key, key, RowsOf(call, loop, s), call.Receiver, &run, &event,
                      loop, sure});
            }
            return;
        }
        const auto value = index_.Value(call.Args[0].first, call.Args[0].second);
        const auto kept = value ? KeptSlot(*value, display) : std::nullopt;
        if (!kept) {
            if (value)
                report_.LibraryUnknown(&kRuleSlotClash, display, call.Args[0].first);
            // A slot not known here may be any of them.
            slots = {};
            return;
        }
        Load(slots, display,
             {*value, RangeText(index_, call.Args[0]), RangeText(index_, call.Args[1]),
              KeyOf(call, nullptr, 0), RowsOf(call, nullptr, 0), call.Args[0].first, &run, &event, nullptr,
              sure});
    }

    void Load(TSlots& slots, const TDisplay& display, TLoad load) {
        load.Pass = pass_;
        const int kept = *KeptSlot(load.Written, display);
        const int code = static_cast<std::uint8_t>(static_cast<std::uint64_t>(load.Written));
        const auto held = slots.Holds.find(kept);
        if (held != slots.Holds.end() && !SamePattern(held->second, load)) {
            const TLoad& old = held->second;
            const int oldCode = static_cast<std::uint8_t>(static_cast<std::uint64_t>(old.Written));
            if (oldCode != code) {
                if (oldCode < kSlotCodes)
                    slots.Lost.insert_or_assign(oldCode, std::pair(old, load));
            } else if (old.Sure && load.Sure && old.Pass == load.Pass && !slots.Seen.contains(kept) &&
                       !unfollowed_.contains(index_.Text(load.Event->Call->Receiver))) {
                Unseen(display, old, load);
            }
        }
        slots.Lost.erase(code);
        if (slots.OnDisplay.contains(kept))
            slots.Seen.insert(kept);
        else
            slots.Seen.erase(kept);
        slots.Holds.insert_or_assign(kept, std::move(load));
    }

    void Print(TSlots& slots, const TEvent& event) {
        const auto codes = PrintedCodes(index_, *event.Call);
        if (!codes) {
            // It may show any slot; which code it writes is not known.
            for (int slot = 0; slot < kCharacterSlots; ++slot) {
                slots.OnDisplay.insert(slot);
                slots.Seen.insert(slot);
            }
            return;
        }
        for (const int code : *codes) {
            if (code >= kSlotCodes)
                continue;
            slots.OnDisplay.insert(code & 7);
            slots.Seen.insert(code & 7);
            const auto lost = slots.Lost.find(code);
            if (lost != slots.Lost.end())
                Replaced(lost->second.first, lost->second.second, code, event);
        }
    }

    // A code written after the character it meant was replaced.
    void Replaced(const TLoad& old, const TLoad& load, int code, const TEvent& shown) {
        const TCall& create = *load.Event->Call;
        const TDisplay& display = *index_.DisplayOf(create);
        const int kept = *KeptSlot(load.Written, display);
        const std::string object(index_.Text(create.Receiver));
        const std::string afterwards = ", and " + index_.CallText(*shown.Call) + " on " +
                                       index_.Where(shown.Call->Receiver, load.Token) + " writes code " +
                                       std::to_string(code) + " for '" + old.Text +
                                       "' afterwards: it shows '" + load.Text + "'";
        if (load.Loop != nullptr) {
            const std::string why = Clamped(display)
                                        ? HowKept(display) + ": slot " + load.SlotText + " is slot " +
                                              std::to_string(kept) + " too"
                                        : "the controller holds 8 characters: slot " + load.SlotText +
                                              " is slot " + std::to_string(kept) + " again";
            report_.WarnVia(&kRuleSlotClash, load.Token,
                            "this loop loads slots " + std::to_string(load.Loop->From) + " to " +
                                std::to_string(load.Loop->To - 1) + " into '" + object + "', but " + why +
                                ", replacing '" + old.Text + "'" + afterwards,
                            "load at most 8 characters at a time, into slots 0 to 7",
                            PathText(index_, *load.Run, *load.Event, load.Token));
            return;
        }
        report_.WarnVia(&kRuleSlotClash, load.Token,
                        "slot " + load.SlotText + " is slot " + std::to_string(kept) + " (" +
                            HowKept(display) + "): '" + load.Text + "' replaces '" + old.Text +
                            "', loaded into slot " + old.SlotText + " on " +
                            index_.Where(old.Token, load.Token) + afterwards,
                        "give each character its own slot from 0 to 7",
                        PathText(index_, *load.Run, *load.Event, load.Token));
    }

    // The same slot number loaded again, with another character, before the first was ever shown.
    void Unseen(const TDisplay& display, const TLoad& old, const TLoad& load) {
        (void)display;
        report_.WarnVia(&kRuleSlotClash, load.Token,
                        "'" + load.Text + "' replaces '" + old.Text + "' in slot " + load.SlotText +
                            ", loaded on " + index_.Where(old.Token, load.Token) +
                            " and not shown since: every code " + load.SlotText + " shows '" + load.Text +
                            "' from here on",
                        "give '" + load.Text + "' its own slot from 0 to 7, or show '" + old.Text +
                            "' before loading slot " + load.SlotText + " again",
                        PathText(index_, *load.Run, *load.Event, load.Token));
    }

    const TSketchIndex& index_;
    TReport& report_;
    std::unordered_set<std::size_t> sure_;
    std::set<std::string_view> unfollowed_;
    std::map<const TDisplay*, TSlots> slots_;
    int pass_ = 0;
};

void Run(const TSketchIndex& index, TReport& report) {
    TClashes clashes(index, report);
    const TRun* setup = nullptr;
    const TRun* loop = nullptr;
    for (const auto& run : index.Runs()) {
        if (run.Root == "setup")
            setup = &run;
        else if (run.Root == "loop")
            loop = &run;
        else
            clashes.Follow(run);
        clashes.Forget();
    }
    // loop() runs after setup(), again and again: its second turn begins where its first ended.
    if (setup != nullptr)
        clashes.Follow(*setup);
    for (int turn = 0; turn < 2 && loop != nullptr; ++turn)
        clashes.Follow(*loop);
}

} // namespace
