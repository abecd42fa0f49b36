// One line of text as the character codes an HD44780 shows: the custom characters' slots, the codes of
// its character ROM, and the escapes that name either. Shared by render, show, sketch and live.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The controller's character generator ROMs: A00 (Japanese standard, on most modules), A02 (European).
enum class TCharacterRom { A00, A02 };

// The codes of one line of text: \0 to \7 (and \x08 to \x0f, which show the same slots) for the custom
// characters, \xNN for any code, \\ for a backslash (which A00 lacks); every other character as the
// chosen ROM has it (RomCodeOf).
// Returns false, with a message that names the character and its column (from 1), when the ROM lacks one
// (with the nearest characters it has, and their codes) or an escape is damaged; codes is then left empty.
bool TextToCodes(std::string_view text, TCharacterRom rom, std::vector<std::uint8_t>& codes,
                 std::string& error);

// One character of a line of text: a code an escape names (\3, \xe9), or a character to show, with its
// column (from 1).
struct TTextItem {
    bool IsCode = false;
    std::uint8_t Code = 0;
    char32_t Character = 0;
    std::size_t Column = 0;
};

// The line's characters and escapes in order; false, with a message naming the column, for bytes that are
// not UTF-8 and damaged or unknown escapes (items is then left empty).
bool ReadTextItems(std::string_view text, std::vector<TTextItem>& items, std::string& error);

// "'é' (U+00E9) is not in ROM A00; nearest: 'e' (U+0065) \x65; ROM A02 has it as \xe9 (--rom a02)".
std::string NotInRomText(char32_t character, TCharacterRom rom);

// "'é' (U+00E9)"; a control character by its number only.
std::string DescribeCharacter(char32_t character);

// A character other than printable ASCII that a ROM shows, and its code (data sheet ADE-207-272(Z),
// Table 4, pages 17 and 18).
struct TRomCharacter {
    char32_t Unicode;
    std::uint8_t Code;
};

// The characters beyond printable ASCII that TextToCodes maps for a ROM, by code. Printable ASCII maps to
// its own code, except where the ROM shows something else: A00 has no '\' (0x5C is the yen sign) and no '~'
// (0x7E is the right arrow).
std::span<const TRomCharacter> RomCharacters(TCharacterRom rom);

// The code a character shows as in a ROM, or -1 when the ROM has no such character.
int RomCodeOf(char32_t character, TCharacterRom rom);

// "--rom" values: "a00" or "a02" (any case); false for anything else.
bool ParseCharacterRom(std::string_view text, TCharacterRom& rom);

// The lines of text a display of columns x lines shows, as codes; Error (naming the line and column) when a
// line has a character the ROM lacks or does not fit, or there are more lines than the display has.
struct TScreenText {
    std::vector<std::vector<std::uint8_t>> Lines;
    std::string Error;
};
TScreenText ScreenText(const std::vector<std::string>& lines, TCharacterRom rom, int columns,
                       int displayLines);

// Why codes of the custom characters (0x00-0x0F) in the lines name no loaded glyph, or empty when each does:
// slot = code & 7 holds glyph `slot` of a 5 x 8 set, and glyph `slot / 2` of a 5 x 10 set (even slots only;
// each fills two).
std::string CheckCustomCodes(const TScreenText& text, std::size_t glyphCount, bool tall);
