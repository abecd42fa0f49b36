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
        if (digit >= base || value > (std::numeric_limits<std::int64_t>::max() - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

std::optional<std::int64_t> IntegerValue(std::string_view token) {
    if (token.size() >= 2 && token.size() <= 9 && token[0] == 'B' &&
        token.find_first_not_of("01", 1) == std::string_view::npos)
        return DigitsValue(token.substr(1), 2);
    if (token.empty() || token[0] < '0' || token[0] > '9')
        return std::nullopt;
    std::string digits;
    for (const char c : token) {
        if (c != '\'')
            digits += c;
    }
    std::string_view body = digits;
    while (!body.empty() && (body.back() == 'u' || body.back() == 'U' || body.back() == 'l' ||
                             body.back() == 'L' || body.back() == 'z' || body.back() == 'Z'))
        body.remove_suffix(1);
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        return DigitsValue(body.substr(2), 16);
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'b' || body[1] == 'B'))
        return DigitsValue(body.substr(2), 2);
    if (body.size() > 1 && body[0] == '0')
        return DigitsValue(body.substr(1), 8);
    return DigitsValue(body, 10);
}
