// What the display is to show under glyphkiln-cli live (a character per slot, the codes of each line) and the
// frames that bring it there from what it shows: only the characters and lines that changed.
#pragma once

#include "live/LiveProtocol.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TLiveScreen {
    std::vector<std::vector<std::uint8_t>> Slots; // kCharacterSlots entries; empty for an unused slot
    std::vector<std::vector<std::uint8_t>> Lines; // the codes from each line's first column
    bool operator==(const TLiveScreen&) const = default;
};

// The characters (rows top first) in slot order, a 5 x 10 one at every other slot, each cut or filled with
// blank rows to the board's height; with no lines given, every character's code in order, line after line.
TLiveScreen LiveScreenOf(const std::vector<std::vector<std::uint8_t>>& characters, int height, int columns,
                         int lines);

// One command to the board: a clear, a load of characters from a slot on, or a write of a line's codes.
struct TLiveStep {
    enum class TKind { Clear, Load, Write } Kind = TKind::Clear;
    int Place = 0; // the first slot of a load, the line of a write
    std::vector<std::vector<std::uint8_t>> Characters;
    std::vector<std::uint8_t> Codes; // as sent: spaces cover what a longer line before left
    std::vector<std::uint8_t> Shows; // the line as the screen holds it afterwards
};

// The commands, in order, that turn `shown` into `wanted`; with nothing known of the display (after a
// reset), a clear and everything. Changed characters in slots that follow one another share a load, up to
// perLoad of them (0: as many as one frame carries).
std::vector<TLiveStep> LiveUpdateSteps(const std::optional<TLiveScreen>& shown, const TLiveScreen& wanted,
                                       int height, int perLoad = 0);

// The screen once the board has acknowledged the step.
void ApplyLiveStep(TLiveScreen& screen, const TLiveStep& step, int height);

TLiveFrame LiveStepFrame(const TLiveStep& step, std::uint8_t sequence);
