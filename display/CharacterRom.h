// The controller's character generator ROMs A00 and A02: the pattern the display shows for each code. The
// data sheet's tables are kept as glyph files in display/rom/ and built into the program as text.
#pragma once

#include "display/DisplayText.h"
#include "glyphs/Glyph.h"

#include <cstdint>
#include <string_view>

// "A00" or "A02", as the data sheet names them.
std::string_view RomName(TCharacterRom rom);

// True when the data sheet's table fills the code (blank patterns such as the space included); false for
// the custom characters' codes 0x00-0x0F and for the table's empty cells.
bool RomHasCode(TCharacterRom rom, std::uint8_t code);

// The code's pattern as a display of that font height (8 or 10 rows) shows it, named "a00_41" and so on:
// A00's codes 0xE0-0xFF are 5 x 10 patterns, of which a 5 x 8 display shows the first 8 rows; the 5 x 8
// patterns leave rows 8 and 9 blank. Codes the ROM does not fill are blank.
TGlyph RomGlyph(TCharacterRom rom, std::uint8_t code, int height);

// The built-in glyph files: the ROM's 5 x 8 patterns (height 8), or A00's 5 x 10 ones (height 10; empty
// for A02, which has none).
std::string_view RomGlyphFileText(TCharacterRom rom, int height);

// Every cell of a display of columns x lines showing the text, line by line, as the glyphs a picture draws:
// custom characters from set (CheckCustomCodes has passed), the rest from the ROM, blank after each line's
// end. The set's height is the font's.
TGlyphSet ScreenCells(const TScreenText& text, const TGlyphSet& set, TCharacterRom rom, int columns,
                      int displayLines);
