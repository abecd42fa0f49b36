/*
 * Turns one line of display text into HD44780 codes, one byte per printable ASCII character or
 * escape, stopping at the first thing it cannot turn and naming it by column.
 */
#include "glyphs/DisplayText.h"

#include "glyphs/Literals.h"

namespace {

// Empties codes, so a caller never sees a partial result, and returns false so callers can return
// it directly.
bool Fail(std::string& error, std::vector<std::uint8_t>& codes, std::size_t column, const std::string& what) {
    codes.clear();
    error = "column " + std::to_string(column) + ": " + what;
    return false;
}

} // namespace

bool TextToCodes(std::string_view text, TCharacterRom rom, std::vector<std::uint8_t>& codes,
                 std::string& error) {
    (void)rom; // TODO(rom): the ROM tables decide which characters each ROM has
    codes.clear();
    std::size_t column = 1;
    // column rises once per code read, while i moves one byte for a plain character and two or
    // four for an escape.
    for (std::size_t i = 0; i < text.size(); ++column) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            if (i + 1 >= text.size())
                return Fail(error, codes, column, "a lone '\\' at the end (write \\\\ for a backslash)");
            const char next = text[i + 1];
            if (next >= '0' && next <= '7') {
                codes.push_back(static_cast<std::uint8_t>(next - '0'));
                i += 2;
            } else if (next == 'x') {
                // A tail shorter than two hex digits fails before any digits are parsed; "\x41"
                // gives 0x41.
                const auto value =
                    i + 4 <= text.size() ? DigitsValue(text.substr(i + 2, 2), 16) : std::nullopt;
                if (!value)
                    return Fail(error, codes, column, "\\x takes two hex digits (\\x00 to \\xff)");
                codes.push_back(static_cast<std::uint8_t>(*value));
                i += 4;
            } else if (next == '\\') {
                codes.push_back('\\');
                i += 2;
            } else {
                return Fail(error, codes, column,
                            std::string("unknown escape '\\") + next + "' (\\0 to \\7, \\xNN or \\\\)");
            }
        } else if (c >= 0x20 && c < 0x7f) {
            codes.push_back(c);
            ++i;
        } else {
            // Control bytes, DEL and every byte of a multi-byte UTF-8 character end here.
            return Fail(error, codes, column, "a character the display's ROM does not have");
        }
    }
    error.clear();
    return true;
}
