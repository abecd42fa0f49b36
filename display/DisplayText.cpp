/*
 * Turns lines of text into HD44780 character codes. ReadTextItems splits a line into escapes and
 * UTF-8 characters with their columns, TextToCodes maps each character through RomCodeOf for the
 * chosen ROM, and ScreenText does this for every line and checks the result against the display's
 * size. RomCodeOf tries printable ASCII, then A00's halfwidth katakana, then the ROM's table. When
 * a character is missing, NotInRomText suggests the nearest characters the ROM has and the other
 * ROM's code. CheckCustomCodes checks finished lines so that codes below 0x10 name loaded glyphs.
 */
#include "display/DisplayText.h"

#include "base/Utf8.h"
#include "csource/Literals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

// A00 (data sheet ADE-207-272(Z), Table 4, page 17): the yen sign and the arrows where ASCII has '\', '~'
// and DEL; JIS X 0201 katakana at 0xA1-0xDF (the halfwidth forms are added in RomCodeOf); Greek, German and
// other signs at 0xE0-0xFF. Where two characters look alike on the display (the degree sign and the
// handakuten, the micro sign and mu) both map to the one code.
constexpr TRomCharacter kA00[] = {
    {U'\u00A5', 0x5C}, {U'\u2192', 0x7E}, {U'\u2190', 0x7F}, {U'\u3002', 0xA1}, {U'\u300C', 0xA2},
    {U'\u300D', 0xA3}, {U'\u3001', 0xA4}, {U'\u30FB', 0xA5}, {U'\u30F2', 0xA6}, {U'\u30A1', 0xA7},
    {U'\u30A3', 0xA8}, {U'\u30A5', 0xA9}, {U'\u30A7', 0xAA}, {U'\u30A9', 0xAB}, {U'\u30E3', 0xAC},
    {U'\u30E5', 0xAD}, {U'\u30E7', 0xAE}, {U'\u30C3', 0xAF}, {U'\u30FC', 0xB0}, {U'\u30A2', 0xB1},
    {U'\u30A4', 0xB2}, {U'\u30A6', 0xB3}, {U'\u30A8', 0xB4}, {U'\u30AA', 0xB5}, {U'\u30AB', 0xB6},
    {U'\u30AD', 0xB7}, {U'\u30AF', 0xB8}, {U'\u30B1', 0xB9}, {U'\u30B3', 0xBA}, {U'\u30B5', 0xBB},
    {U'\u30B7', 0xBC}, {U'\u30B9', 0xBD}, {U'\u30BB', 0xBE}, {U'\u30BD', 0xBF}, {U'\u30BF', 0xC0},
    {U'\u30C1', 0xC1}, {U'\u30C4', 0xC2}, {U'\u30C6', 0xC3}, {U'\u30C8', 0xC4}, {U'\u30CA', 0xC5},
    {U'\u30CB', 0xC6}, {U'\u30CC', 0xC7}, {U'\u30CD', 0xC8}, {U'\u30CE', 0xC9}, {U'\u30CF', 0xCA},
    {U'\u30D2', 0xCB}, {U'\u30D5', 0xCC}, {U'\u30D8', 0xCD}, {U'\u30DB', 0xCE}, {U'\u30DE', 0xCF},
    {U'\u30DF', 0xD0}, {U'\u30E0', 0xD1}, {U'\u30E1', 0xD2}, {U'\u30E2', 0xD3}, {U'\u30E4', 0xD4},
    {U'\u30E6', 0xD5}, {U'\u30E8', 0xD6}, {U'\u30E9', 0xD7}, {U'\u30EA', 0xD8}, {U'\u30EB', 0xD9},
    {U'\u30EC', 0xDA}, {U'\u30ED', 0xDB}, {U'\u30EF', 0xDC}, {U'\u30F3', 0xDD}, {U'\u309B', 0xDE},
    {U'\u309C', 0xDF}, {U'\u00B0', 0xDF}, {U'\u03B1', 0xE0}, {U'\u00E4', 0xE1}, {U'\u03B2', 0xE2},
    {U'\u03B5', 0xE3}, {U'\u03BC', 0xE4}, {U'\u00B5', 0xE4}, {U'\u03C3', 0xE5}, {U'\u03C1', 0xE6},
    {U'\u221A', 0xE8}, {U'\u00A2', 0xEC}, {U'\u00A3', 0xED}, {U'\u00F1', 0xEE}, {U'\u00F6', 0xEF},
    {U'\u03B8', 0xF2}, {U'\u221E', 0xF3}, {U'\u03A9', 0xF4}, {U'\u00FC', 0xF5}, {U'\u03A3', 0xF6},
    {U'\u03C0', 0xF7}, {U'\u5343', 0xFA}, {U'\u4E07', 0xFB}, {U'\u5186', 0xFC}, {U'\u00F7', 0xFD},
    {U'\u2588', 0xFF},
};

// A02 (Table 4, page 18): arrows and signs at 0x10-0x1F, the house at 0x7F, Cyrillic and Greek capitals and
// small letters at 0x80-0x9F, and ISO 8859-1 at 0xA0-0xFF but for a few codes drawn otherwise (0xA0, 0xA8,
// 0xAC, 0xAD, 0xAF, 0xB4, 0xB8, 0xD8). Codes whose drawing names no single character (0x14, 0x15, 0x98,
// 0x9C, 0x9F, 0xA0, 0xD8) are left to \xNN.
constexpr TRomCharacter kA02Signs[] = {
    {U'\u25B6', 0x10}, {U'\u25C0', 0x11}, {U'\u201C', 0x12}, {U'\u201D', 0x13}, {U'\u25CF', 0x16},
    {U'\u21B5', 0x17}, {U'\u2191', 0x18}, {U'\u2193', 0x19}, {U'\u2192', 0x1A}, {U'\u2190', 0x1B},
    {U'\u2264', 0x1C}, {U'\u2265', 0x1D}, {U'\u25B2', 0x1E}, {U'\u25BC', 0x1F}, {U'\u2302', 0x7F},
    {U'\u0411', 0x80}, {U'\u0414', 0x81}, {U'\u0416', 0x82}, {U'\u0417', 0x83}, {U'\u0418', 0x84},
    {U'\u0419', 0x85}, {U'\u041B', 0x86}, {U'\u041F', 0x87}, {U'\u0423', 0x88}, {U'\u0426', 0x89},
    {U'\u0427', 0x8A}, {U'\u0428', 0x8B}, {U'\u0429', 0x8C}, {U'\u042A', 0x8D}, {U'\u042B', 0x8E},
    {U'\u03B1', 0x90}, {U'\u266A', 0x91}, {U'\u0393', 0x92}, {U'\u03C0', 0x93}, {U'\u03A3', 0x94},
    {U'\u03C3', 0x95}, {U'\u266C', 0x96}, {U'\u03C4', 0x97}, {U'\u0398', 0x99}, {U'\u03A9', 0x9A},
    {U'\u03B4', 0x9B}, {U'\u2665', 0x9D}, {U'\u03B5', 0x9E}, {U'\u0192', 0xA8}, {U'\u042E', 0xAC},
    {U'\u042F', 0xAD}, {U'\u2018', 0xAF}, {U'\u20A7', 0xB4}, {U'\u03BC', 0xB5}, {U'\u03C9', 0xB8},
};

// True for the codes A02 draws as the Latin-1 character of the same number; 0xA0 lies outside the
// range, and the seven excluded codes are drawn otherwise.
constexpr bool A02ShowsLatin1(int code) {
    return code >= 0xA1 && code <= 0xFF && code != 0xA8 && code != 0xAC && code != 0xAD && code != 0xAF &&
           code != 0xB4 && code != 0xB8 && code != 0xD8;
}

// Both tables, by code, built once.
std::vector<TRomCharacter> MakeA02() {
    // The table starts from the signs and adds one entry for each Latin-1 code A02 shows, whose
    // character equals its code: U+00E9 shows as 0xE9.
    std::vector<TRomCharacter> all(std::begin(kA02Signs), std::end(kA02Signs));
    for (int code = 0xA1; code <= 0xFF; ++code) {
        if (A02ShowsLatin1(code))
            all.push_back({static_cast<char32_t>(code), static_cast<std::uint8_t>(code)});
    }
    // The sort is stable, so where a sign and a Latin-1 character share a code (0xB5 holds both
    // U+03BC and U+00B5), the sign stays first; RomCodeOf finds either, since it searches by
    // character.
    std::stable_sort(all.begin(), all.end(), [](auto a, auto b) { return a.Code < b.Code; });
    return all;
}

bool IsAsciiIn(char32_t c, TCharacterRom rom) {
    if (c < 0x20 || c > 0x7E)
        return false;
    // In A00, '\' and '~' are refused here, and no table entry holds them, so RomCodeOf gives -1
    // for them.
    return rom == TCharacterRom::A02 || (c != '\\' && c != '~');
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    // %0*X takes the width from digits and pads with zeros only up to it: Hex(0xE9, 4) is "00E9",
    // while Hex(0x1F600, 4) is "1F600".
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string Escape(std::uint8_t code) {
    char text[8];
    // This is the lower-case two-digit form that ReadTextItems reads back: 0xE9 gives \xe9.
    std::snprintf(text, sizeof text, "\\x%02x", code);
    return text;
}

// "'é' (U+00E9)"; a control character by its number only.
std::string Describe(char32_t c) {
    const std::string number = "U+" + Hex(static_cast<unsigned>(c), 4);
    // C0 controls, DEL and the C1 controls 0x80-0x9F get their number alone; any other character
    // is quoted in UTF-8 beside it.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return number;
    std::string quoted = "'";
    AppendUtf8(quoted, c);
    return quoted + "' (" + number + ")";
}

// The ASCII letter under a Latin-1 letter with a mark (é gives e), or the character itself.
char32_t BaseLetter(char32_t c) {
    // Latin-1 0xC0-0xFF, one base letter each; '*' where there is none.
    static constexpr std::string_view kBase = "AAAAAAACEEEEIIII*NOOOOO*OUUUUY**"
                                              "aaaaaaaceeeeiiii*nooooo*ouuuuy*y";
    // Only 0xC0-0xFF index the 64-character table, one entry per code; any other character, and
    // any code whose entry is '*', comes back unchanged.
    if (c >= 0xC0 && c <= 0xFF && kBase[c - 0xC0] != '*')
        return static_cast<char32_t>(kBase[c - 0xC0]);
    return c;
}

// What the ROM has that comes nearest: the same letter without (or with another) mark, else the characters
// just below and above it in Unicode's order.
std::string Nearest(char32_t c, TCharacterRom rom) {
    std::vector<TRomCharacter> has;
    // The list holds everything the ROM shows, with ASCII first, so ASCII letters lead the
    // same-letter matches.
    for (char32_t a = 0x20; a < 0x7F; ++a) {
        if (IsAsciiIn(a, rom))
            has.push_back({a, static_cast<std::uint8_t>(a)});
    }
    for (const auto& entry : RomCharacters(rom))
        has.push_back(entry);
    std::vector<TRomCharacter> picked;
    for (const auto& entry : has) {
        // At most three entries are picked, in the list's order; for é on A00 that is 'e' alone.
        if (BaseLetter(entry.Unicode) == BaseLetter(c) && picked.size() < 3)
            picked.push_back(entry);
    }
    if (picked.empty()) {
        std::optional<TRomCharacter> below;
        std::optional<TRomCharacter> above;
        for (const auto& entry : has) {
            // Without a same-letter match, the nearest code points on either side are used: the
            // greatest below c and the least above it. Since the list always holds 0x20-0x7D, at
            // least one side exists.
            if (entry.Unicode < c && (!below || entry.Unicode > below->Unicode))
                below = entry;
            if (entry.Unicode > c && (!above || entry.Unicode < above->Unicode))
                above = entry;
        }
        // The one below is listed before the one above.
        for (const auto& entry : {below, above}) {
            if (entry)
                picked.push_back(*entry);
        }
    }
    std::string text;
    for (const auto& entry : picked)
        text += (text.empty() ? "" : ", ") + Describe(entry.Unicode) + " " + Escape(entry.Code);
    return text;
}

bool Fail(std::string& error, std::size_t column, const std::string& what) {
    // The column counts characters and escapes from 1, not bytes.
    error = "column " + std::to_string(column) + ": " + what;
    return false;
}

} // namespace

std::span<const TRomCharacter> RomCharacters(TCharacterRom rom) {
    // The A02 table is built on the first call and kept for the rest of the program; A00's table
    // is used as it stands.
    static const std::vector<TRomCharacter> a02 = MakeA02();
    if (rom == TCharacterRom::A00)
        return kA00;
    return a02;
}

int RomCodeOf(char32_t character, TCharacterRom rom) {
    // The checks run in order: ASCII, then A00's halfwidth katakana by arithmetic, then the table,
    // where the first entry holding the character wins. For example, U+FF76 gives 0xFF76 - 0xFF61
    // + 0xA1 = 0xB6.
    if (IsAsciiIn(character, rom))
        return static_cast<int>(character);
    // Halfwidth katakana (U+FF61-U+FF9F) are JIS X 0201's 0xA1-0xDF, which A00 follows.
    if (rom == TCharacterRom::A00 && character >= 0xFF61 && character <= 0xFF9F)
        return static_cast<int>(character - 0xFF61 + 0xA1);
    for (const auto& entry : RomCharacters(rom)) {
        if (entry.Unicode == character)
            return entry.Code;
    }
    return -1;
}

bool ParseCharacterRom(std::string_view text, TCharacterRom& rom) {
    auto lower = std::string(text);
    // Only A-Z are lowered, so "A02" and "a02" both match while other bytes compare as given; rom
    // is left untouched on failure.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (lower != "a00" && lower != "a02")
        return false;
    rom = lower == "a00" ? TCharacterRom::A00 : TCharacterRom::A02;
    return true;
}

std::string NotInRomText(char32_t c, TCharacterRom rom) {
    // The other ROM is checked too, so a character only it has yields a --rom hint with its code
    // there.
    const auto other = rom == TCharacterRom::A00 ? TCharacterRom::A02 : TCharacterRom::A00;
    std::string what = Describe(c) + " is not in ROM " + (rom == TCharacterRom::A00 ? "A00" : "A02");
    const std::string nearest = Nearest(c, rom);
    if (!nearest.empty())
        what += "; nearest: " + nearest;
    if (const int elsewhere = RomCodeOf(c, other); elsewhere >= 0)
        what += std::string("; ROM ") + (other == TCharacterRom::A00 ? "A00" : "A02") + " has it as " +
                Escape(static_cast<std::uint8_t>(elsewhere)) + " (--rom " +
                (other == TCharacterRom::A00 ? "a00" : "a02") + ")";
    return what;
}

std::string DescribeCharacter(char32_t character) {
    return Describe(character);
}

bool ReadTextItems(std::string_view text, std::vector<TTextItem>& items, std::string& error) {
    items.clear();
    std::size_t column = 1;
    // Each failure empties items and names the column of the item being read.
    const auto fail = [&](const std::string& what) {
        items.clear();
        return Fail(error, column, what);
    };
    // column steps once per item, whatever number of bytes the item took, so "\x41é" gives columns
    // 1 and 2 though it spans six bytes.
    for (std::size_t i = 0; i < text.size(); ++column) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // A backslash as the last byte has nothing to escape.
            if (i + 1 >= text.size())
                return fail("a lone '\\' at the end (write \\\\ for a backslash)");
            const char next = text[i + 1];
            // \0 to \7 become codes 0-7 directly; \8 and \9 fall through to the unknown-escape
            // error.
            if (next >= '0' && next <= '7') {
                items.push_back({true, static_cast<std::uint8_t>(next - '0'), 0, column});
                i += 2;
            } else if (next == 'x') {
                // Both digits must be present, since i + 4 covers the backslash, the x and two
                // digits; a line ending in "\x4" fails without reading past its end.
                const auto value =
                    i + 4 <= text.size() ? DigitsValue(text.substr(i + 2, 2), 16) : std::nullopt;
                if (!value)
                    return fail("\\x takes two hex digits (\\x00 to \\xff)");
                items.push_back({true, static_cast<std::uint8_t>(*value), 0, column});
                i += 4;
            } else if (next == '\\') {
                items.push_back({false, 0, U'\\', column});
                i += 2;
            } else {
                return fail(std::string("unknown escape '\\") + next + "' (\\0 to \\7, \\xNN or \\\\)");
            }
            continue;
        }
        // A decoded character comes with the number of bytes it took; on failure, the message
        // names the byte at i in hex.
        const auto decoded = DecodeUtf8(text, i);
        if (!decoded)
            return fail("byte 0x" + Hex(c, 2) + " is not UTF-8 (write \\xNN for a code)");
        items.push_back({false, 0, decoded->first, column});
        i += decoded->second;
    }
    error.clear();
    return true;
}

bool TextToCodes(std::string_view text, TCharacterRom rom, std::vector<std::uint8_t>& codes,
                 std::string& error) {
    // codes is emptied at the start and again on any failure, so the caller gets either every code
    // of the line or none.
    codes.clear();
    std::vector<TTextItem> items;
    if (!ReadTextItems(text, items, error))
        return false;
    for (const auto& item : items) {
        // Escaped codes pass through unchanged and are not looked up in the ROM.
        const int code = item.IsCode ? item.Code : RomCodeOf(item.Character, rom);
        if (code < 0) {
            codes.clear();
            // The error carries the item's own column, as in "column 3: 'é' (U+00E9) is not in ROM
            // A00; nearest: ...".
            return Fail(error, item.Column, NotInRomText(item.Character, rom));
        }
        codes.push_back(static_cast<std::uint8_t>(code));
    }
    return true;
}

TScreenText ScreenText(const std::vector<std::string>& lines, TCharacterRom rom, int columns,
                       int displayLines) {
    TScreenText screen;
    // The line count is checked before any line is read, so too many lines is reported even when a
    // line is also bad.
    if (static_cast<int>(lines.size()) > displayLines) {
        screen.Error = std::to_string(lines.size()) + " lines of text on a display of " +
                       std::to_string(displayLines) + " line" + (displayLines == 1 ? "" : "s");
        return screen;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        std::vector<std::uint8_t> codes;
        std::string error;
        if (!TextToCodes(lines[i], rom, codes, error)) {
            screen.Error = where + error;
            // Each failure empties Lines, so Lines and Error are never both filled.
            screen.Lines.clear();
            return screen;
        }
        // The width check comes after conversion and counts codes, one for each character or
        // escape: 17 on a 16-column display gives "column 17 does not fit".
        if (static_cast<int>(codes.size()) > columns) {
            screen.Error = where + "column " + std::to_string(columns + 1) + " does not fit: the line has " +
                           std::to_string(codes.size()) + " characters, the display " +
                           std::to_string(columns) + " columns";
            screen.Lines.clear();
            return screen;
        }
        screen.Lines.push_back(std::move(codes));
    }
    return screen;
}

std::string CheckCustomCodes(const TScreenText& text, std::size_t glyphCount, bool tall) {
    for (std::size_t line = 0; line < text.Lines.size(); ++line) {
        for (std::size_t column = 0; column < text.Lines[line].size(); ++column) {
            const int code = text.Lines[line][column];
            // Only 0x00-0x0F name custom characters; every code from 0x10 up is left to the ROM.
            if (code >= 0x10)
                continue;
            // code & 7 folds 0x08-0x0F onto slots 0-7, so \x0c is checked as slot 4.
            const int slot = code & 7;
            const std::string where =
                "line " + std::to_string(line + 1) + ": column " + std::to_string(column + 1) + ": ";
            // A 5 x 10 character takes two slots, starting at an even one, so an odd slot is the
            // lower half of one.
            if (tall && slot % 2 != 0)
                return where + "code " + std::to_string(code) +
                       " shows the lower half of a 5 x 10 character: their codes are 0, 2, 4 and 6";
            // For a tall set, code 4 is slot 4 and glyph index 2: it needs three loaded glyphs,
            // and the message numbers it 3, counting from 1.
            const auto glyph = static_cast<std::size_t>(tall ? slot / 2 : slot);
            if (glyph >= glyphCount)
                return where + "code " + std::to_string(code) + " names custom character " +
                       std::to_string(glyph + 1) + ", but " + std::to_string(glyphCount) + " glyph" +
                       (glyphCount == 1 ? " is" : "s are") + " loaded";
        }
    }
    // The result is empty only when every custom code names a loaded glyph; otherwise the first
    // problem in line-then-column order is returned.
    return {};
}
