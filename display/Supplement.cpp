#include "display/Supplement.h"

#include "display/CharacterRom.h"
#include "glyphs/GlyphFile.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <bit>
#include <map>

// Generated from display/rom/**.glyphs (CharacterRomText.cpp in the build folder).
std::string_view CharacterRomFileText(std::string_view name);

namespace {

constexpr int kRows = kShortGlyphRows;
using TRows = std::vector<std::uint8_t>;

// The supplement read once: whole drawings by character, the marks, and the capitals the data sheet draws
// in a form of their own under a mark: E, I and N five rows tall under any (ROM A02's É, Ì, Ñ), A
// flat-topped where five rows are left (Â, Å).
struct TSupplement {
    std::map<char32_t, TGlyph> Whole;
    std::map<char32_t, TRows> Marks;
    std::map<char32_t, TRows> UnderMark;
    std::map<char32_t, TRows> InFiveRows;
};

bool IsCombiningMark(char32_t c) {
    return c >= 0x300 && c <= 0x36F;
}

const TSupplement& Supplement() {
    static const TSupplement supplement = [] {
        TSupplement result;
        for (const auto part : kSupplementParts) {
            for (auto& glyph : ReadGlyphFile(SupplementFileText(part), std::string(part)).Set.Glyphs) {
                if (part != "marks")
                    result.Whole.emplace(glyph.Draws, std::move(glyph));
                else if (IsCombiningMark(glyph.Draws))
                    result.Marks[glyph.Draws] = glyph.Rows;
                else if (glyph.Name.ends_with("_in_five_rows"))
                    result.InFiveRows[glyph.Draws] = glyph.Rows;
                else
                    result.UnderMark[glyph.Draws] = glyph.Rows;
            }
        }
        return result;
    }();
    return supplement;
}

int Top(const TRows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] != 0)
            return static_cast<int>(i);
    }
    return -1;
}

int Bottom(const TRows& rows) {
    for (std::size_t i = rows.size(); i > 0; --i) {
        if (rows[i - 1] != 0)
            return static_cast<int>(i - 1);
    }
    return -1;
}

// The supplement draws in ROM A00's place (the baseline on row 7 of 8, counted from 1); ROM A02's letters
// sit a row lower, and so do the supplement's on an A02 display, unless the drawing fills the last row.
TRows InRomPlace(TRows rows, TCharacterRom rom) {
    if (rom == TCharacterRom::A02 && rows.back() == 0) {
        rows.pop_back();
        rows.insert(rows.begin(), 0);
    }
    return rows;
}

// A letter made shorter by rows, as the data sheet shortens its capitals under an accent: one row of the
// uppermost run of equal rows goes (A's two upright rows become one, E's stems lose a row each), or the
// second row where no two rows are equal.
TRows Shortened(TRows body, int rows) {
    for (int i = 0; i < rows && body.size() > 2; ++i) {
        std::size_t drop = 1;
        for (std::size_t r = 0; r + 1 < body.size(); ++r) {
            if (body[r] != 0 && body[r] == body[r + 1]) {
                drop = r;
                break;
            }
        }
        body.erase(body.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    return body;
}

// The rows from top to bottom of a drawing placed from row `at` in 8 rows.
TRows Placed(const TRows& body, int at) {
    TRows rows(kRows, 0);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto row = static_cast<std::size_t>(at) + i;
        if (row < rows.size())
            rows[row] = body[i];
    }
    return rows;
}

TRows Body(const TRows& rows) {
    const int top = Top(rows);
    if (top < 0)
        return {};
    return TRows(rows.begin() + top, rows.begin() + Bottom(rows) + 1);
}

// i and j lose their dot under a mark above (Unicode's Soft_Dotted property): the rows above the first
// blank row under the dot go.
TRows WithoutDot(TRows rows) {
    const int top = Top(rows);
    for (int r = top + 1; r >= 0 && r < Bottom(rows); ++r) {
        if (rows[static_cast<std::size_t>(r)] == 0) {
            std::fill(rows.begin() + top, rows.begin() + r, 0);
            break;
        }
    }
    return rows;
}

// A mark drawn from the top row sits above the letter: a one-row mark a blank row above it where there is
// room, a taller one on
// the rows it is drawn on, and a blank row under one whose last row is wide (^, ~) where the letter keeps
// five rows; a letter that reaches into those rows is shortened, or drawn in its own form under a mark.
TRows WithMarkAbove(TRows letter, char32_t base, const TRows& mark) {
    const int height = Bottom(mark) + 1;
    const bool wide = std::popcount(static_cast<unsigned>(mark[static_cast<std::size_t>(height - 1)])) > 1;
    const int top = Top(letter);
    const int bottom = Bottom(letter);
    // On A00, whose capitals end a row higher than A02's, a blank row under a one-row mark would leave a
    // capital five rows, as tall as a small letter: the mark goes right above it.
    const int lowest = height == 1 ? std::clamp(bottom - 5, 1, 2)
                                   : std::max(height, std::min(height + (wide ? 1 : 0), bottom - 4));
    if (top >= 0 && top < lowest) {
        const int free = bottom + 1 - lowest;
        const auto& supplement = Supplement();
        TRows body = Body(letter);
        if (const auto own = supplement.UnderMark.find(base); own != supplement.UnderMark.end())
            body = Body(own->second);
        else if (const auto five = supplement.InFiveRows.find(base);
                 five != supplement.InFiveRows.end() && free <= 5)
            body = Body(five->second);
        if (static_cast<int>(body.size()) > free)
            body = Shortened(body, static_cast<int>(body.size()) - free);
        letter = Placed(body, bottom + 1 - static_cast<int>(body.size()));
    }
    const int at = height == 1 ? std::max(0, Top(letter) - 2) : 0;
    for (int r = 0; r < height; ++r)
        letter[static_cast<std::size_t>(at + r)] |= mark[static_cast<std::size_t>(r)];
    return letter;
}

TRows WithMarkBelow(TRows letter, const TRows& mark) {
    const int markTop = Top(mark);
    const int top = Top(letter);
    const int need = Bottom(letter) - markTop + 1;
    if (top >= 0 && need > 0) {
        // The letter rises by a row where it can, as the data sheet's ç does, and is shortened by the rest.
        const int rise = std::min({need, 1, top});
        const TRows body = Shortened(Body(letter), need - rise);
        letter = Placed(body, top - rise);
    }
    for (std::size_t r = 0; r < letter.size(); ++r)
        letter[r] |= mark[r];
    return letter;
}

std::optional<TRows> BaseRows(char32_t base, TCharacterRom rom) {
    if (const int code = RomCodeOf(base, rom); code >= 0)
        return RomGlyph(rom, static_cast<std::uint8_t>(code), kRows).Rows;
    if (const auto pattern = SupplementPattern(base, rom))
        return pattern->Rows;
    return std::nullopt;
}

std::string NameOf(char32_t c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = "u";
    const int digits = c > 0xFFFF ? 6 : 4;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        name += kDigits[(c >> shift) & 15];
    return name;
}

} // namespace

std::string_view SupplementFileText(std::string_view part) {
    return CharacterRomFileText("supplement/" + std::string(part));
}

std::u32string CanonicalDecomposition(char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    UChar buffer[32];
    const int32_t length =
        U_SUCCESS(status) ? unorm2_getDecomposition(nfd, static_cast<UChar32>(character), buffer, 32, &status)
                          : -1;
    if (length <= 0 || U_FAILURE(status))
        return std::u32string(1, character);
    std::u32string result;
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U16_NEXT(buffer, i, length, c);
        result += static_cast<char32_t>(c);
    }
    return result;
}

std::optional<TGlyph> SupplementPattern(char32_t character, TCharacterRom rom) {
    TGlyph glyph;
    glyph.Name = NameOf(character);
    glyph.Draws = character;
    if (const auto whole = Supplement().Whole.find(character); whole != Supplement().Whole.end()) {
        glyph.Rows = InRomPlace(whole->second.Rows, rom);
        return glyph;
    }
    const std::u32string parts = CanonicalDecomposition(character);
    if (parts.size() == 1 && parts[0] == character)
        return std::nullopt;
    auto rows = BaseRows(parts[0], rom);
    if (!rows)
        return std::nullopt;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto mark = Supplement().Marks.find(parts[i]);
        if (mark == Supplement().Marks.end())
            return std::nullopt;
        if (Top(mark->second) == 0) {
            if (u_hasBinaryProperty(static_cast<UChar32>(parts[0]), UCHAR_SOFT_DOTTED))
                *rows = WithoutDot(*rows);
            *rows = WithMarkAbove(*rows, parts[0], mark->second);
        } else {
            *rows = WithMarkBelow(*rows, mark->second);
        }
    }
    glyph.Rows = *rows;
    return glyph;
}
