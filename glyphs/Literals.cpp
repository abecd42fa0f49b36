/*
 * Turns the text of C literal tokens into values. IntegerValue strips digit separators and
 * suffixes, picks the base from the prefix and hands the digits to DigitsValue, which checks that
 * the result fits in int64. IntegerLowBits falls back to wrapping unsigned arithmetic when a
 * literal is too large for that. StringLiteralBytes walks a string or character literal and
 * decodes each escape into one entry that records its place in the token. The functions share no
 * state.
 */
#include "glyphs/Literals.h"

#include <limits>
#include <string>

std::optional<std::int64_t> DigitsValue(std::string_view digits, int base) {
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // The check comes before the multiply: value * base + digit fits only while value <= (max
        // - digit) / base. In base 10, the last step of 9223372036854775808 has value
        // 922337203685477580 against a bound of 922337203685477579, so it gives nullopt, while
        // ...807 just passes.
        if (digit >= base || value > (std::numeric_limits<std::int64_t>::max() - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

std::optional<std::int64_t> IntegerValue(std::string_view token) {
    // Arduino B constants are 'B' and one to eight binary digits, so B101 gives 5. They are
    // checked before the leading-digit test below, which would reject them.
    if (token.size() >= 2 && token.size() <= 9 && token[0] == 'B' &&
        token.find_first_not_of("01", 1) == std::string_view::npos)
        return DigitsValue(token.substr(1), 2);
    if (token.empty() || token[0] < '0' || token[0] > '9')
        return std::nullopt;
    // Separators are dropped before the prefix is looked at, so 1'000 reads as 1000 and 0x'FF as
    // 0xFF.
    std::string digits;
    for (const char c : token) {
        if (c != '\'')
            digits += c;
    }
    std::string_view body = digits;
    // Suffix letters are stripped in any order and number. None of them is a hex digit, so 0xFFu
    // keeps all its digits.
    while (!body.empty() && (body.back() == 'u' || body.back() == 'U' || body.back() == 'l' ||
                             body.back() == 'L' || body.back() == 'z' || body.back() == 'Z'))
        body.remove_suffix(1);
    // The size > 2 test leaves a bare 0x or 0b to the octal branch, where the letter fails as an
    // octal digit.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        return DigitsValue(body.substr(2), 16);
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'b' || body[1] == 'B'))
        return DigitsValue(body.substr(2), 2);
    // A leading 0 with more after it is octal: 017 gives 15 and 08 gives nullopt. A lone 0 reads
    // as decimal 0.
    if (body.size() > 1 && body[0] == '0')
        return DigitsValue(body.substr(1), 8);
    return DigitsValue(body, 10);
}

// B constants always fit, so the first call covers them. Other literals too large for int64, such
// as 0xFFFFFFFFFFFFFFFF, are recomputed below with unsigned arithmetic that keeps the low 64 bits.
std::optional<std::uint64_t> IntegerLowBits(std::string_view token) {
    if (const auto value = IntegerValue(token))
        return static_cast<std::uint64_t>(*value);
    if (token.empty() || token[0] < '0' || token[0] > '9')
        return std::nullopt;
    std::string_view body = token;
    while (!body.empty() && std::string_view("uUlLzZ").find(body.back()) != std::string_view::npos)
        body.remove_suffix(1);
    int base = 10;
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        base = 16;
        body.remove_prefix(2);
    } else if (body.size() > 2 && body[0] == '0' && (body[1] == 'b' || body[1] == 'B')) {
        base = 2;
        body.remove_prefix(2);
    } else if (body.size() > 1 && body[0] == '0') {
        base = 8;
        body.remove_prefix(1);
    }
    std::uint64_t value = 0;
    bool any = false;
    for (const char c : body) {
        if (c == '\'')
            continue;
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        if (digit >= base)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        any = true;
    }
    // any stays false when only separators follow the prefix, as in 0x'', which gives nullopt
    // rather than 0.
    return any ? std::optional<std::uint64_t>(value) : std::nullopt;
}

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::uint32_t HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    // c | 0x20 folds an upper-case ASCII letter to lower case. The result holds only for
    // characters that IsHexDigit accepts.
    return static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
}

} // namespace

// Each entry holds one resulting character's value, its offset in the token and the number of
// token bytes it came from. Text before the first quote is the prefix, and a token with no quote
// gives an empty vector.
std::vector<TLiteralChar> StringLiteralBytes(std::string_view token) {
    std::vector<TLiteralChar> chars;
    const auto quote = token.find_first_of("\"'");
    if (quote == std::string_view::npos)
        return chars;
    const char close = token[quote];
    // Any R in the prefix (R, LR, u8R) marks a raw literal.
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
        // The last )delim" ends the content. Without one, the bytes run to the token's end. For
        // example, R"x(ab)x" gives 'a' and 'b'.
        end = last == std::string_view::npos || last < i ? token.size() : last;
        for (; i < end; ++i)
            chars.push_back({static_cast<unsigned char>(token[i]), i, 1, 0});
        return chars;
    }
    // An unterminated literal keeps its last byte as content.
    if (end > i && token[end - 1] == close)
        --end;
    while (i < end) {
        const char c = token[i];
        // A backslash that is the last content byte is taken as itself.
        if (c != '\\' || i + 1 >= end) {
            chars.push_back({static_cast<unsigned char>(c), i, 1, 0});
            ++i;
            continue;
        }
        const char e = token[i + 1];
        TLiteralChar one{0, i, 2, 0};
        if (e == 'x') {
            // \x takes every hex digit that follows, with no limit on their count. The fourth
            // field records how many it took, and it is 0 for every other form.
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
            std::size_t k = i + 1;
            std::uint32_t value = 0;
            // At most three octal digits are read, counting the one in e. \101 gives 65 over 4
            // bytes, and \1018 stops before the 8.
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
            static constexpr std::string_view kFrom = "ntrabfv0'\"?\\\n";
            static constexpr char kTo[] = {'\n', '\t', '\r', '\a', '\b', '\f', '\v',
                                           '\0', '\'', '"',  '?',  '\\', 0};
            // Other escapes map through the table. An escape not in it stands for its own letter,
            // so \q gives q.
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
