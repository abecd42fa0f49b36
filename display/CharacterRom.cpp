/*
 * Serves the two character ROMs' patterns, read on first use from built-in glyph file text into
 * one static table per ROM. Each table has an 8-row and a 10-row array indexed by code. RomGlyph
 * picks the 10-row pattern when that height is asked for and one exists, else the 8-row one, else
 * a blank glyph, and sizes it to the height. ScreenCells lays out a display cell by cell, taking
 * codes below 0x10 from the caller's custom set and the rest from RomGlyph.
 */
#include "display/CharacterRom.h"

#include "glyphs/GlyphFile.h"

#include <array>
#include <optional>
#include <string>

// Generated from display/rom/**.glyphs (CharacterRomText.cpp in the build folder).
std::string_view CharacterRomFileText(std::string_view name);

namespace {

// One entry per uint8_t value, so indexing with any code stays in range.
constexpr int kCodes = 256;

// One ROM's patterns by code, read once from the built-in glyph files.
struct TRomTable {
    std::array<std::optional<TGlyph>, kCodes> Short; // 8 rows
    std::array<std::optional<TGlyph>, kCodes> Tall;  // 10 rows, where the ROM has a 5 x 10 pattern
};

// "a00_41" yields the text "41", read as hexadecimal: 65.
int CodeOf(const std::string& name) {
    // Names are "a00_41": the code in hexadecimal after the underscore.
    return std::stoi(name.substr(name.find('_') + 1), nullptr, 16);
}

// Each glyph lands at its name's code, and a later glyph with the same code replaces an earlier
// one. Codes with no glyph stay empty, which RomHasCode reports as false.
void Fill(std::array<std::optional<TGlyph>, kCodes>& table, std::string_view text) {
    const auto read = ReadGlyphFile(text, "rom");
    for (const auto& glyph : read.Set.Glyphs)
        table[static_cast<std::size_t>(CodeOf(glyph.Name))] = glyph;
}

const TRomTable& Table(TCharacterRom rom) {
    // A function-local static is built once, on the first call, and reused by every later lookup.
    // Both it and the lookup below index by the enum's value. A02's 10-row array is filled from
    // the empty text RomGlyphFileText gives it.
    static const std::array<TRomTable, 2> tables = [] {
        std::array<TRomTable, 2> result;
        for (const auto r : {TCharacterRom::A00, TCharacterRom::A02}) {
            auto& table = result[static_cast<std::size_t>(r)];
            Fill(table.Short, RomGlyphFileText(r, kShortGlyphRows));
            Fill(table.Tall, RomGlyphFileText(r, kTallGlyphRows));
        }
        return result;
    }();
    return tables[static_cast<std::size_t>(rom)];
}

std::string LowerName(TCharacterRom rom) {
    return rom == TCharacterRom::A00 ? "a00" : "a02";
}

} // namespace

std::string_view RomName(TCharacterRom rom) {
    return rom == TCharacterRom::A00 ? "A00" : "A02";
}

bool RomHasCode(TCharacterRom rom, std::uint8_t code) {
    return Table(rom).Short[code].has_value();
}

TGlyph RomGlyph(TCharacterRom rom, std::uint8_t code, int height) {
    const auto& table = Table(rom);
    TGlyph glyph;
    // A 10-row pattern is used only at height 10. Otherwise the 8-row one is used, and the resize
    // below pads it with zero rows (blank) to the height asked for.
    if (height == kTallGlyphRows && table.Tall[code]) {
        glyph = *table.Tall[code];
    } else if (table.Short[code]) {
        glyph = *table.Short[code];
    } else {
        static constexpr char kDigits[] = "0123456789abcdef";
        // The name is built from the code's two hex digits: code 0x0A on A02 gives "a02_0a".
        glyph.Name = LowerName(rom) + "_" + kDigits[code >> 4] + kDigits[code & 15];
    }
    // The position from the built-in file is cleared, so the glyph carries no place in any file
    // the caller reads.
    glyph.Where = {};
    glyph.Height = height;
    glyph.Rows.resize(static_cast<std::size_t>(height), 0);
    return glyph;
}

std::string_view RomGlyphFileText(TCharacterRom rom, int height) {
    if (height == kTallGlyphRows)
        return rom == TCharacterRom::A00 ? CharacterRomFileText("a00_5x10") : std::string_view();
    return CharacterRomFileText(LowerName(rom));
}

TGlyphSet ScreenCells(const TScreenText& text, const TGlyphSet& set, TCharacterRom rom, int columns,
                      int displayLines) {
    TGlyphSet cells;
    cells.Height = set.Height;
    const bool tall = set.Height == kTallGlyphRows;
    for (int line = 0; line < displayLines; ++line) {
        for (int column = 0; column < columns; ++column) {
            const auto l = static_cast<std::size_t>(line);
            const auto c = static_cast<std::size_t>(column);
            // Cells past a line's end, or on lines the text lacks, show a space.
            const std::uint8_t code =
                l < text.Lines.size() && c < text.Lines[l].size() ? text.Lines[l][c] : ' ';
            if (code < 0x10) {
                // Code & 7 folds 0x08-0x0F onto 0x00-0x07, so 0x0B draws slot 3. A 10-row font
                // holds half as many custom glyphs, so there slot 5 maps to glyph 2.
                const auto slot = static_cast<std::size_t>(code & 7);
                cells.Glyphs.push_back(set.Glyphs[tall ? slot / 2 : slot]);
            } else {
                cells.Glyphs.push_back(RomGlyph(rom, code, set.Height));
            }
        }
    }
    return cells;
}
