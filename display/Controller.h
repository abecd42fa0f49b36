// The controller's limits as the data sheet gives them: eight character slots (a 5 x 10 character fills
// two), and the display sizes its 80 bytes of display RAM drive.
#pragma once

#include "base/Parsed.h"
#include "glyphs/Glyph.h"

#include <string>
#include <string_view>

inline constexpr int kCharacterSlots = 8; // character RAM: 8 slots of 8 bytes
inline constexpr int kMaxColumns = 40;
inline constexpr int kMaxLines = 4;
inline constexpr int kDisplayRam = 80;

// Slots one character of this height fills, and how many such characters character RAM holds.
constexpr int SlotsPerCharacter(int height) {
    return height == kTallGlyphRows ? 2 : 1;
}
constexpr int CharacterCapacity(int height) {
    return kCharacterSlots / SlotsPerCharacter(height);
}

// Why characters of this height cannot be shown on a display of `rows` lines, in the one wording every
// command gives: the controller has the 5 x 10 font only on a display driven as one line. Empty where they
// can.
std::string TallFontLinesRefusal(int height, int rows);

struct TDisplaySize {
    int Columns = 16;
    int Rows = 2;
};

// "16x2": columns 1-40 by lines 1-4, at most 80 characters (the controller's display RAM).
TParsed<TDisplaySize> ParseDisplaySize(std::string_view text);
