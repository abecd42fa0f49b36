/*
 * Turns literal tokens into what they mean: integer literals into numbers, and string or character
 * literals into their characters. LiteralDigits is the common first step for integers. It drops
 * digit separators and suffixes, takes off the prefix and picks the base. DigitsValue then folds
 * the digits into a signed 64-bit value and refuses overflow, while IntegerLowBits folds the same
 * digits with unsigned wrap-around. StringLiteralBytes walks a literal's body once, giving one
 * TLiteralChar per character with its offset and spelling length; raw strings go byte by byte and
 * escapes are decoded. No state is shared between calls.
 */
#include "csource/Literals.h"

#include <limits>
#include <string>

namespace {

// A digit's value in any base up to 16; 16 for a character that is no digit.
int DigitOf(char c) {
    // Returning 16 for a non-digit makes every base up to 16 reject it through the same digit >=
    // base test, so "3.5" or "1e5" fails there.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 16;
}

// An integer literal's digits (separators dropped) and base, its prefix and suffixes taken off; nullopt for
// a token that is no integer literal.
std::optional<std::pair<std::string, int>> LiteralDigits(std::string_view token) {
    // B followed by one to eight binary digits: "B101" gives ("101", 2), which is 5. "B", "B2" and
    // B with nine digits fall through and are refused by the next check.
    if (token.size() >= 2 && token.size() <= 9 && token[0] == 'B' &&
        token.find_first_not_of("01", 1) == std::string_view::npos)
        return std::pair(std::string(token.substr(1)), 2); // Arduino's B constants
    if (token.empty() || token[0] < '0' || token[0] > '9')
        return std::nullopt;
    std::string digits;
    for (const char c : token) {
        if (c != '\'')
            digits += c;
    }
    // Suffixes go after separators are removed, so "1'000ul" becomes "1000". None of u, U, l, L,
    // z, Z is a hex digit, so a hex body is never cut.
    while (!digits.empty() && std::string_view("uUlLzZ").find(digits.back()) != std::string_view::npos)
        digits.pop_back();
    // "0x1F'FFu" ends here as ("1FFF", 16). A bare "0x" is too short for this branch and reaches
    // the octal one as ("x", 8), which DigitsValue then refuses.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return std::pair(digits.substr(2), 16);
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B'))
        return std::pair(digits.substr(2), 2);
    // A lone "0" has size 1 and stays decimal; "017" gives ("17", 8), which is 15.
    if (digits.size() > 1 && digits[0] == '0')
        return std::pair(digits.substr(1), 8);
    return std::pair(digits, 10);
}

} // namespace

std::optional<std::int64_t> DigitsValue(std::string_view digits, int base) {
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitOf(c);
        // Checking value against (max - digit) / base before multiplying guarantees value * base +
        // digit never passes the int64 maximum, so overflow is reported as nullopt rather than
        // happening.
        if (digit >= base || value > (std::numeric_limits<std::int64_t>::max() - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

std::optional<std::int64_t> IntegerValue(std::string_view token) {
    const auto literal = LiteralDigits(token);
    return literal ? DigitsValue(literal->first, literal->second) : std::nullopt;
}

// Unlike IntegerValue, this never fails on size: 0x10000000000000001 (2^64 + 1) wraps to 1. It
// still refuses a digit outside the base.
std::optional<std::uint64_t> IntegerLowBits(std::string_view token) {
    const auto literal = LiteralDigits(token);
    if (!literal || literal->first.empty())
        return std::nullopt;
    std::uint64_t value = 0; // wraps as the conversion to an unsigned type does
    for (const char c : literal->first) {
        const int digit = DigitOf(c);
        if (digit >= literal->second)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(literal->second) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Callers check IsHexDigit first; or-ing 0x20 maps 'A'-'F' onto 'a'-'f' so one subtraction serves
// both cases.
std::uint32_t HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    return static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
}

} // namespace

std::vector<TLiteralChar> StringLiteralBytes(std::string_view token) {
    std::vector<TLiteralChar> chars;
    // Any prefix (L, u, U, u8, R) stands before the first quote and is skipped; a token with no
    // quote gives no characters.
    const auto quote = token.find_first_of("\"'");
    if (quote == std::string_view::npos)
        return chars;
    const char close = token[quote];
    // Raw when the prefix holds an R, as in u8R or LR.
    const bool raw = token.substr(0, quote).find('R') != std::string_view::npos;
    std::size_t i = quote + 1;
    std::size_t end = token.size();
    if (raw) {
        // R"delim( ... )delim"
        const auto paren = token.find('(', i);
        if (paren == std::string_view::npos)
            return chars;
        const std::string_view delimiter = token.substr(i, paren - i);
        i = paren + 1;
        const std::string closing = ")" + std::string(delimiter) + "\"";
        const auto last = token.rfind(closing);
        // R"x(ab)x" has its delimiter "x" and body from index 4 to 6, giving 'a' at 4 and 'b' at
        // 5. Without the closing sequence after the parenthesis, the body runs to the token's end.
        end = last == std::string_view::npos || last < i ? token.size() : last;
        for (; i < end; ++i)
            chars.push_back({static_cast<unsigned char>(token[i]), i, 1, 0});
        return chars;
    }
    // The closing quote is dropped only when present, so an unterminated literal keeps its last
    // byte as a character.
    if (end > i && token[end - 1] == close)
        --end;
    while (i < end) {
        const char c = token[i];
        // A backslash as the body's last byte has nothing to escape and counts as a plain byte.
        if (c != '\\' || i + 1 >= end) {
            chars.push_back({static_cast<unsigned char>(c), i, 1, 0});
            ++i;
            continue;
        }
        const char e = token[i + 1];
        TLiteralChar one{0, i, 2, 0};
        if (e == 'x') {
            std::size_t k = i + 2;
            std::uint32_t value = 0;
            while (k < end && IsHexDigit(token[k])) {
                value = (value << 4) | HexDigitValue(token[k]);
                ++k;
            }
            // "\x" with no digit is no escape a compiler takes: read as the letter.
            one = k == i + 2 ? TLiteralChar{'x', i, 2, 0}
                             : TLiteralChar{value, i, k - i, static_cast<int>(k - i - 2)};
        } else if (e >= '0' && e <= '7') {
            // At most three octal digits: "\1234" gives \123 (83, length 4) and then '4' as a
            // plain byte.
            std::size_t k = i + 1;
            std::uint32_t value = 0;
            while (k < end && k < i + 4 && token[k] >= '0' && token[k] <= '7') {
                value = value * 8 + static_cast<std::uint32_t>(token[k] - '0');
                ++k;
            }
            one = {value, i, k - i, 0};
        } else if (e == 'u' || e == 'U') {
            const std::size_t digits = e == 'u' ? 4 : 8;
            std::size_t k = i + 2;
            std::uint32_t value = 0;
            while (k < end && k < i + 2 + digits && IsHexDigit(token[k])) {
                value = (value << 4) | HexDigitValue(token[k]);
                ++k;
            }
            one = {value, i, k - i, 0};
        } else {
            // kFrom and kTo are parallel: the escape letter at position k of kFrom stands for
            // kTo[k]. An unknown escape such as \q keeps the letter itself, with length 2.
            static constexpr std::string_view kFrom = "ntrabfv0'\"?\\\n";
            static constexpr char kTo[] = {'\n', '\t', '\r', '\a', '\b', '\f', '\v',
                                           '\0', '\'', '"',  '?',  '\\', 0};
            const auto at = kFrom.find(e);
            one.Value = at == std::string_view::npos ? static_cast<unsigned char>(e)
                                                     : static_cast<unsigned char>(kTo[at]);
            if (e == '\n') { // a line continuation inside a literal: no character
                i += 2;
                continue;
            }
        }
        chars.push_back(one);
        i += one.Length;
    }
    return chars;
}
