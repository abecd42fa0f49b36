#include "display/TextLayout.h"

#include "base/Utf8.h"
#include "csource/Literals.h"
#include "display/CharacterRom.h"
#include "display/Controller.h"
#include "display/Supplement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using TRows = std::vector<std::uint8_t>;

// A character the ROM lacks, drawn into a slot of its own.
struct TLetter {
    char32_t Character = 0;
    TRows Rows;
    int Count = 0;
    std::size_t First = 0; // its first place in the text, for a stable slot order
    int Code = -1;         // its slot's code, or the ROM code it falls back to
    bool FellBack = false;
};

// Where a code goes in the lines: a fixed code, or a letter still to be given its slot.
struct TPlace {
    int Code = -1;
    std::size_t Letter = 0;
};

std::string Utf8(char32_t c) {
    std::string text;
    AppendUtf8(text, c);
    return text;
}

std::string Escape(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", code);
    return text;
}

TRows Padded(TRows rows, int height) {
    rows.resize(static_cast<std::size_t>(height), 0);
    return rows;
}

// The characters a ROM's codes show, for naming a fallback: printable ASCII and the ROM's own table, without
// the katakana and ideographs that no Latin, Greek or Cyrillic letter should fall back to.
std::vector<TRomCharacter> NamedRomCharacters(TCharacterRom rom) {
    std::vector<TRomCharacter> named;
    for (char32_t c = 0x21; c < 0x7F; ++c) {
        if (const int code = RomCodeOf(c, rom); code >= 0)
            named.push_back({c, static_cast<std::uint8_t>(code)});
    }
    for (const auto& entry : RomCharacters(rom)) {
        if (entry.Unicode < 0x3000 && entry.Unicode != 0x2588)
            named.push_back(entry);
    }
    return named;
}

// What a letter without a slot is shown as: its base letter when it decomposes into one the ROM has, else
// the ROM character whose pattern differs from it by the fewest dots.
struct TFallback {
    char32_t Character = 0;
    int Code = -1;
    int DotsDiffering = 0;
};

TFallback FallbackFor(const TLetter& letter, TCharacterRom rom, int height) {
    const auto parts = CanonicalDecomposition(letter.Character);
    if (parts.size() > 1) {
        if (const int code = RomCodeOf(parts[0], rom); code >= 0)
            return {parts[0], code, 0};
    }
    TFallback best;
    for (const auto& entry : NamedRomCharacters(rom)) {
        const auto romRows = RomGlyph(rom, entry.Code, height).Rows;
        int dots = 0;
        for (std::size_t r = 0; r < romRows.size(); ++r)
            dots += std::popcount(static_cast<unsigned>(romRows[r] ^ letter.Rows[r]));
        if (best.Code < 0 || dots < best.DotsDiffering)
            best = {entry.Unicode, entry.Code, dots};
    }
    return best;
}

// "ż as z", "ł as l (2 dots differ)", "Ω as Ω \xf4 (1 dot differs)".
std::string FallbackText(const TLetter& letter, const TFallback& fallback) {
    std::string text = Utf8(letter.Character) + " as " + Utf8(fallback.Character);
    if (fallback.Character > 0x7E)
        text += " " + Escape(fallback.Code);
    if (fallback.DotsDiffering > 0)
        text += " (" + std::to_string(fallback.DotsDiffering) +
                (fallback.DotsDiffering == 1 ? " dot differs)" : " dots differ)");
    return text;
}

// The ROM code of a supplement pattern: the ROM's own pattern where it equals it; on A02 also the ASCII
// letter whose A00 pattern it equals, since the supplement draws in A00's place and A02 draws some of the
// same letters otherwise (Cyrillic А is A in either ROM).
int RomCodeOfLetter(char32_t c, const TRows& rows, TCharacterRom rom, int height) {
    if (const int code = RomCodeOfPattern(rows, rom, height); code >= 0)
        return code;
    if (rom == TCharacterRom::A02) {
        if (const auto inA00 = SupplementPattern(c, TCharacterRom::A00)) {
            const int code = RomCodeOfPattern(inA00->Rows, TCharacterRom::A00, height);
            if (code >= 0x21 && code < 0x7F &&
                RomCodeOf(static_cast<char32_t>(code), TCharacterRom::A02) == code)
                return code;
        }
    }
    return -1;
}

} // namespace

char32_t GlyphCharacter(const TGlyph& glyph) {
    if (glyph.Draws != 0)
        return glyph.Draws;
    const std::string& name = glyph.Name;
    const auto u = name.find_last_of("uU");
    if (u == std::string::npos || (u > 0 && name[u - 1] != '_'))
        return 0;
    const std::string_view digits = std::string_view(name).substr(u + 1);
    if (digits.size() < 4 || digits.size() > 6)
        return 0;
    const auto value = DigitsValue(digits, 16);
    if (!value || *value < 0x20 || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF))
        return 0;
    return static_cast<char32_t>(*value);
}

int RomCodeOfPattern(const std::vector<std::uint8_t>& rows, TCharacterRom rom, int height) {
    // Built once per ROM and height; printable ASCII first, so that a blank pattern is the space.
    static std::array<std::optional<std::map<TRows, int>>, 4> tables;
    auto& table = tables[static_cast<std::size_t>(rom) * 2 + (height == kTallGlyphRows ? 1 : 0)];
    if (!table) {
        table.emplace();
        for (int i = 0; i < 0xF0; ++i) {
            const int code = i < 0xE0 ? 0x20 + i : 0x10 + (i - 0xE0);
            if (RomHasCode(rom, static_cast<std::uint8_t>(code)))
                table->emplace(RomGlyph(rom, static_cast<std::uint8_t>(code), height).Rows, code);
        }
    }
    const auto found = table->find(Padded(rows, height));
    return found == table->end() ? -1 : found->second;
}

TTextLayout LayOutText(const std::vector<std::string>& lines, const TGlyphSet& set,
                       const TTextLayoutOptions& options) {
    TTextLayout layout;
    layout.Set = set;
    const int height = set.Height;
    const bool tall = height == kTallGlyphRows;
    const int step = SlotsPerCharacter(height);
    if (static_cast<int>(lines.size()) > options.Lines) {
        layout.Error = std::to_string(lines.size()) + " lines of text on a display of " +
                       std::to_string(options.Lines) + " line" + (options.Lines == 1 ? "" : "s");
        return layout;
    }
    // The user's glyphs that say which character they draw.
    std::map<char32_t, std::size_t> own;
    for (std::size_t i = 0; i < set.Glyphs.size(); ++i) {
        const char32_t c = GlyphCharacter(set.Glyphs[i]);
        if (c == 0)
            continue;
        if (const auto seen = own.find(c); seen != own.end()) {
            layout.Error = DescribeCharacter(c) + " is drawn by two glyphs, '" +
                           set.Glyphs[seen->second].Name + "' and '" + set.Glyphs[i].Name +
                           "': a character has one glyph";
            return layout;
        }
        own.emplace(c, i);
    }

    std::vector<TLetter> letters;
    std::map<char32_t, std::size_t> letterOf;
    std::vector<std::vector<TPlace>> places(lines.size());
    std::size_t position = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string where = "line " + std::to_string(l + 1) + ": ";
        std::vector<TTextItem> items;
        std::string error;
        if (!ReadTextItems(lines[l], items, error)) {
            layout.Error = where + error;
            return layout;
        }
        if (static_cast<int>(items.size()) > options.Columns) {
            layout.Error = where + "column " + std::to_string(options.Columns + 1) +
                           " does not fit: the line has " + std::to_string(items.size()) +
                           " characters, the display " + std::to_string(options.Columns) + " columns";
            return layout;
        }
        for (const auto& item : items) {
            ++position;
            TPlace place;
            if (item.IsCode) {
                place.Code = item.Code;
            } else if (const int code = RomCodeOf(item.Character, options.Rom); code >= 0) {
                place.Code = code;
            } else if (const auto mine = own.find(item.Character); mine != own.end()) {
                place.Code = static_cast<int>(mine->second) * step;
            } else if (const auto known = letterOf.find(item.Character); known != letterOf.end()) {
                place.Code = -1;
                place.Letter = known->second;
                ++letters[known->second].Count;
            } else {
                const auto pattern = SupplementPattern(item.Character, options.Rom);
                if (!pattern) {
                    layout.Error =
                        where + "column " + std::to_string(item.Column) + ": " +
                        DescribeCharacter(item.Character) + " is not in ROM " +
                        std::string(RomName(options.Rom)) +
                        ", in no glyph of yours and not among the built-in letters: draw it in a glyph "
                        "file as 'glyph NAME " +
                        Utf8(item.Character) + "'";
                    return layout;
                }
                const TRows rows = Padded(pattern->Rows, height);
                if (const int code = RomCodeOfLetter(item.Character, rows, options.Rom, height); code >= 0) {
                    place.Code = code;
                } else {
                    // A character drawn as another already is shares its slot.
                    const auto same =
                        std::find_if(letters.begin(), letters.end(),
                                     [&](const TLetter& letter) { return letter.Rows == rows; });
                    if (same != letters.end()) {
                        place.Letter = static_cast<std::size_t>(same - letters.begin());
                        ++same->Count;
                    } else {
                        place.Letter = letters.size();
                        letters.push_back({item.Character, rows, 1, position});
                    }
                    letterOf.emplace(item.Character, place.Letter);
                }
            }
            places[l].push_back(place);
        }
    }

    // Codes of the custom characters written as escapes must name one of the user's glyphs.
    TScreenText written;
    for (const auto& line : places) {
        written.Lines.emplace_back();
        for (const auto& place : line)
            written.Lines.back().push_back(static_cast<std::uint8_t>(place.Code < 0 ? 0x20 : place.Code));
    }
    if (const std::string error = CheckCustomCodes(written, set.Glyphs.size(), tall); !error.empty()) {
        layout.Error = error;
        return layout;
    }

    const int capacity = CharacterCapacity(height);
    const int free = std::max(0, capacity - static_cast<int>(set.Glyphs.size()));
    if (static_cast<int>(letters.size()) > free) {
        if (!options.Fallback) {
            std::string list;
            std::string fallbacks;
            for (const auto& letter : letters) {
                list += (list.empty() ? "" : " ") + Utf8(letter.Character);
                fallbacks += (fallbacks.empty() ? "" : ", ") +
                             FallbackText(letter, FallbackFor(letter, options.Rom, height));
            }
            layout.Error =
                std::to_string(letters.size()) + " characters the ROM lacks need a slot each, " +
                std::to_string(free) + " of " + std::to_string(capacity) + " slots are free" +
                (set.Glyphs.empty() ? std::string()
                                    : " (your glyphs hold " + std::to_string(set.Glyphs.size()) + ")") +
                ": " + list + "; each could be shown as a ROM character: " + fallbacks +
                "; --fallback does so for the least frequent until the rest fit";
            return layout;
        }
        // The least frequent letters fall back first, of equally frequent ones the last to appear.
        std::vector<std::size_t> order(letters.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (letters[a].Count != letters[b].Count)
                return letters[a].Count < letters[b].Count;
            return letters[a].First > letters[b].First;
        });
        for (std::size_t i = 0; i < letters.size() - static_cast<std::size_t>(free); ++i) {
            auto& letter = letters[order[i]];
            const auto fallback = FallbackFor(letter, options.Rom, height);
            letter.FellBack = true;
            letter.Code = fallback.Code;
            layout.Replaced.push_back(FallbackText(letter, fallback));
        }
    }
    int slot = static_cast<int>(set.Glyphs.size());
    for (auto& letter : letters) {
        if (letter.FellBack)
            continue;
        letter.Code = slot++ * step;
        TGlyph glyph;
        glyph.Height = height;
        glyph.Rows = letter.Rows;
        glyph.Draws = letter.Character;
        glyph.Name = SupplementPattern(letter.Character, options.Rom)->Name;
        layout.Set.Glyphs.push_back(std::move(glyph));
    }
    for (const auto& line : places) {
        layout.Lines.emplace_back();
        for (const auto& place : line)
            layout.Lines.back().push_back(
                static_cast<std::uint8_t>(place.Code >= 0 ? place.Code : letters[place.Letter].Code));
    }
    return layout;
}
