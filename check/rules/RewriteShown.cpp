// rewrite-shown: a cell of the display shows its slot's current pattern, so a createChar into a slot that a
// cell shows changes that cell at once. The mistake is a different character loaded into a slot a cell still
// shows, then shown at another cell: both cells now show the new one, and the first is "junk". A slot
// reloaded and shown again in the same cell (an animation), or reloaded with no second cell, is deliberate.
// Only what the program surely does counts: calls under an if, a switch or a loop show nothing for sure, and
// a print whose place or length is not known may have overwritten any cell it can reach.
#include "check/rules/CallFacts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleRewriteShown;
const TCheckRuleInfo kRuleRewriteShown{
    .Name = "rewrite-shown",
    .Summary =
        "a character loaded into a slot that a cell still shows, then shown at another cell: the first "
        "cell changes too",
    .CannotSee = "cells and codes computed at run time, branches and loops, functions called through "
                 "pointers, the 5 x 10 "
                 "font",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
byte bell[8] = {4, 14, 14, 14, 31, 0, 4, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
  lcd.createChar(0, bell);
  lcd.setCursor(0, 1);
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
  lcd.setCursor(0, 1);
  lcd.write(byte(1));
}
)",
    .Run = Run,
};

namespace {

// A cell as column and row, the column within the 40 addresses of a line.
using TCell = std::pair<int, int>;
constexpr int kLineLength = 40;

// Where the next character goes: at Column, or, after a print of a length not known here, at Column or
// further along the row.
struct TCursor {
    TCell Cell;
    bool Exact = true;
};

// Whether a cell may be one of the columns [from, to) of a row: on a four-line display rows 2 and 3 are the
// second halves of rows 0 and 1 (16 or 20 columns on), so a line that runs on reaches them; and setCursor
// takes a row past the display's last as its last, so on a two-line display rows 1 to 3 are one row.
// (Arduino's LiquidCrystal, LiquidCrystal.cpp: begin() sets the row offsets 0x00, 0x40, 0x00 + cols,
// 0x40 + cols; setCursor() keeps the row below the number of lines.)
bool MayCover(TCell cell, int row, int from, int to) {
    const auto [column, r] = cell;
    const bool within = from <= column && column < to;
    if (r == row)
        return within;
    if (within && r >= 1 && row >= 1 && std::max(r, row) >= 2)
        return true;
    for (const int width : {16, 20}) {
        if ((r == row + 2 && from <= column + width && column + width < to) ||
            (r == row - 2 && from <= column - width && column - width < to))
            return true;
    }
    return false;
}

struct TShown {
    int Slot;
    const TCall* Write; // the call that put the code there
};

// A createChar that changed a slot some cells were showing.
struct TPending {
    std::string Glyph;
    std::string OldGlyph;
    const TEvent* Create;
    const TRun* Run;                     // the run that reached the createChar
    std::map<TCell, const TCall*> Cells; // each with the write that showed the old character there
};

struct TGlyph {
    std::string Key;  // the same for the same character written differently
    std::string Text; // as written, for the message
};

struct TScreen {
    std::optional<TCursor> Cursor;
    std::map<TCell, TShown> Cells;   // the cells known to show a slot
    std::map<int, TGlyph> Glyphs;    // what each slot holds
    std::map<int, TPending> Pending; // by slot
    void Forget() {
        Cells.clear();
        Pending.clear();
    }
};

std::string CellText(TCell cell) {
    return "column " + std::to_string(cell.first) + ", row " + std::to_string(cell.second);
}

class TRewrites {
public:
    TRewrites(const TSketchIndex& index, TReport& report)
        : index_(index), report_(report), unfollowed_(Unfollowed(index)), sure_(SureCalls(index)) {}

    void Follow(const TRun& run) {
        run_ = &run;
        for (const auto& event : run.Events)
            Step(event);
    }

private:
    // Whether the call, and each call of the sketch's own functions that led to it, surely runs.
    bool Sure(const TEvent& event) const {
        if (!event.Call->Loops.empty() || !sure_.contains(event.Call->Receiver))
            return false;
        return std::all_of(event.Via.begin(), event.Via.end(),
                           [&](const TCall* via) { return sure_.contains(via->Receiver); });
    }

    void Step(const TEvent& event) {
        const TCall& call = *event.Call;
        const std::string_view object = index_.Text(call.Receiver);
        TScreen& screen = screens_[object];
        const bool sure = Sure(event);
        const std::string_view method = index_.Text(call.Method);
        // Another name may be the same display (a reference, a pointer): what this call may undo there is
        // taken as undone.
        for (auto& [name, other] : screens_) {
            if (name == object)
                continue;
            if (event.Kind == TEventKind::Create) {
                other.Glyphs.clear();
                other.Pending.clear();
            } else if (event.Kind != TEventKind::Position || method == "clear") {
                other.Forget();
            }
        }
        if (unfollowed_.contains(object))
            return;
        switch (event.Kind) {
        case TEventKind::Start:
            screen.Forget();
            screen.Cursor = sure ? std::optional<TCursor>(TCursor{{0, 0}}) : std::nullopt;
            return;
        case TEventKind::Position:
            if (method == "clear") {
                screen.Forget();
                screen.Cursor = sure ? std::optional<TCursor>(TCursor{{0, 0}}) : std::nullopt;
            } else if (method == "home") {
                screen.Cursor = sure ? std::optional<TCursor>(TCursor{{0, 0}}) : std::nullopt;
            } else {
                screen.Cursor.reset();
                if (sure && call.Args.size() == 2) {
                    const auto column = index_.Value(call.Args[0].first, call.Args[0].second);
                    const auto row = index_.Value(call.Args[1].first, call.Args[1].second);
                    if (column && row && *column >= 0 && *column < kLineLength && *row >= 0 && *row < 4)
                        screen.Cursor = TCursor{{static_cast<int>(*column), static_cast<int>(*row)}};
                }
            }
            return;
        case TEventKind::Create:
            Create(screen, event, sure);
            return;
        case TEventKind::Print:
            if (method == "print" || method == "println" || method == "write")
                Print(screen, event, sure);
            return;
        }
    }

    void Create(TScreen& screen, const TEvent& event, bool sure) {
        const TCall& call = *event.Call;
        // Most libraries leave the address in character RAM: the next print goes there, not to a cell.
        screen.Cursor.reset();
        if (call.Args.size() < 2)
            return;
        const TDisplay& display = *index_.DisplayOf(call);
        const auto value = LoopOf(index_, call, call.Args[0]) == nullptr
                               ? index_.Value(call.Args[0].first, call.Args[0].second)
                               : std::nullopt;
        const auto slot = value ? KeptSlot(*value, display) : std::nullopt;
        if (!slot) {
            // A slot not known here may be any of them.
            screen.Glyphs.clear();
            screen.Pending.clear();
            return;
        }
        const std::string glyph = RangeText(index_, call.Args[1]);
        const std::string key = GlyphKey(call);
        const auto held = screen.Glyphs.find(*slot);
        const bool changes = held == screen.Glyphs.end() || held->second.Key != key;
        if (!sure) {
            screen.Glyphs.erase(*slot);
            screen.Pending.erase(*slot);
            return;
        }
        if (changes && held != screen.Glyphs.end()) {
            TPending pending{glyph, held->second.Text, &event, run_, {}};
            for (const auto& [cell, shown] : screen.Cells) {
                if (shown.Slot == *slot)
                    pending.Cells.emplace(cell, shown.Write);
            }
            if (!pending.Cells.empty())
                screen.Pending.insert_or_assign(*slot, std::move(pending));
        }
        screen.Glyphs[*slot] = {key, glyph};
    }

    // The character an argument gives, alike however it is written ("heart", "(uint8_t*)heart",
    // "&heart[0]"): its array and the row or offset into it; else the argument's text.
    std::string GlyphKey(const TCall& call) const {
        const auto glyph = GlyphArgument(index_, call);
        if (!glyph)
            return RangeText(index_, call.Args[1]);
        std::string key = glyph->Array->Name;
        if (glyph->Row)
            key += "[" + RangeText(index_, *glyph->Row) + "]";
        if (glyph->Flat)
            key += " + " + RangeText(index_, *glyph->Flat);
        return key;
    }

    void Print(TScreen& screen, const TEvent& event, bool sure) {
        const TCall& call = *event.Call;
        const auto codes = PrintedCodes(index_, call);
        if (!screen.Cursor) {
            // It may land on any cell.
            screen.Cells.clear();
            return;
        }
        // Plain names, not a structured binding: the lambdas below capture them (clang 14 allows no more).
        const int column = screen.Cursor->Cell.first;
        const int row = screen.Cursor->Cell.second;
        const int length = codes ? static_cast<int>(codes->size()) : kLineLength;
        const bool exact = screen.Cursor->Exact && codes.has_value();
        if (!exact || !sure) {
            // It may have overwritten what it reaches, and the cursor is somewhere from here on.
            const int to = screen.Cursor->Exact ? column + length : kLineLength;
            std::erase_if(screen.Cells,
                          [&](const auto& entry) { return MayCover(entry.first, row, column, to); });
            screen.Cursor = TCursor{{column, row}, false};
            return;
        }
        if (column + length > kLineLength) {
            screen.Cells.clear();
            screen.Cursor.reset();
            return;
        }
        for (int i = 0; i < length; ++i) {
            const TCell cell{column + i, row};
            std::erase_if(screen.Cells, [&](const auto& entry) {
                return MayCover(entry.first, row, cell.first, cell.first + 1);
            });
            const int code = (*codes)[static_cast<std::size_t>(i)];
            if (code >= kSlotCodes)
                continue;
            const int slot = code & 7;
            Shown(screen, slot, cell, call);
            screen.Cells[cell] = {slot, &call};
        }
        screen.Cursor = TCursor{{column + length, row}};
    }

    // The slot shown at a cell: a pending reload of it that another cell still shows is the mistake.
    void Shown(TScreen& screen, int slot, TCell cell, const TCall& write) {
        const auto it = screen.Pending.find(slot);
        if (it == screen.Pending.end())
            return;
        const TPending& pending = it->second;
        for (const auto& [old, by] : pending.Cells) {
            if (MayCover(old, cell.second, cell.first, cell.first + 1))
                return;
        }
        for (const auto& [old, by] : pending.Cells) {
            const auto still = screen.Cells.find(old);
            if (still == screen.Cells.end() || still->second.Write != by || still->second.Slot != slot)
                continue;
            const TCall& create = *pending.Create->Call;
            const std::string slotText = RangeText(index_, create.Args[0]);
            report_.WarnVia(&kRuleRewriteShown, create.Receiver,
                            index_.CallText(create) + " loads '" + pending.Glyph + "' into slot " + slotText +
                                " while the cell at " + CellText(old) + " still shows '" + pending.OldGlyph +
                                "' from it (" + index_.CallText(*by) + " on " +
                                index_.Where(by->Receiver, create.Receiver) + "): that cell turns into '" +
                                pending.Glyph + "' too, as " + index_.CallText(write) + " on " +
                                index_.Where(write.Receiver, create.Receiver) + " shows it at " +
                                CellText(cell),
                            "clear the display or overwrite that cell before loading slot " + slotText +
                                " again, or give '" + pending.Glyph +
                                "' its own slot and load every character before showing any",
                            PathText(index_, *pending.Run, *pending.Create, create.Receiver));
            screen.Pending.erase(it);
            return;
        }
    }

    const TSketchIndex& index_;
    TReport& report_;
    std::set<std::string_view> unfollowed_;
    std::unordered_set<std::size_t> sure_;
    std::map<std::string_view, TScreen> screens_;
    const TRun* run_ = nullptr;
};

void Run(const TSketchIndex& index, TReport& report) {
    const TRun* setup = nullptr;
    const TRun* loop = nullptr;
    for (const auto& run : index.Runs()) {
        if (run.Root == "setup")
            setup = &run;
        else if (run.Root == "loop")
            loop = &run;
        else if (!run.Events.empty())
            // Display calls from functions nothing here calls (a callback, an interrupt, a function defined
            // twice, which is not followed): any of them may clear the display.
            return;
    }
    // In the 5 x 10 font the controller holds 4 characters and a code's lowest bit is not read: the codes
    // and slots here are those of 5 x 8.
    for (std::size_t k = 0; k < index.Size(); ++k) {
        if (index.IsIdentifier(k) && index.Text(k).find("5x10") != std::string_view::npos)
            return;
    }
    TRewrites rewrites(index, report);
    if (setup != nullptr)
        rewrites.Follow(*setup);
    // loop() runs again and again: its second turn begins where its first ended.
    for (int turn = 0; turn < 2 && loop != nullptr; ++turn)
        rewrites.Follow(*loop);
}

} // namespace
