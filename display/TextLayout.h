// Text in the user's language on the display: every character's pattern comes from the ROM, from the
// user's own glyphs or from the supplementary font, and the patterns the ROM lacks take the free slots.
#pragma once

#include "display/DisplayText.h"
#include "glyphs/Glyph.h"

#include <cstdint>
#include <string>
#include <vector>

struct TTextLayoutOptions {
    TCharacterRom Rom = TCharacterRom::A00;
    int Columns = 16;
    int Lines = 2;
    // More letters than free slots: the least frequent letters fall back to a ROM character until the rest
    // fit, where without it that is an error.
    bool Fallback = false;
};

struct TTextLayout {
    std::vector<std::vector<std::uint8_t>> Lines;
    // The user's glyphs in their slots, then the letters the text needs, in the order they first appear.
    TGlyphSet Set;
    // With Fallback: each letter shown as a ROM character instead ("'ź' (U+017A) as 'z' \x7a").
    std::vector<std::string> Replaced;
    // Why the text cannot be shown (naming the line and column where one is to blame); empty when it can.
    std::string Error;
};

// The codes and character patterns for lines of text on a display of options' size, the user's set
// keeping its slots. A character goes, in this order, to the ROM's code for it; to the user's glyph that
// says it draws it (GlyphCharacter); to the ROM code whose pattern equals the supplement's (Cyrillic А is
// Latin A); or to a slot of its own, one per character however often it recurs.
TTextLayout LayOutText(const std::vector<std::string>& lines, const TGlyphSet& set,
                       const TTextLayoutOptions& options);

// The character a glyph draws: what its glyph file says ("glyph z_dot ż"), or a name that ends in its
// number, as a sketch's arrays can say it ("u017c", "z_dot_u017C"); 0 when neither does.
char32_t GlyphCharacter(const TGlyph& glyph);

// The ROM code whose pattern equals the rows dot for dot (rows padded to the height), or -1.
int RomCodeOfPattern(const std::vector<std::uint8_t>& rows, TCharacterRom rom, int height);
