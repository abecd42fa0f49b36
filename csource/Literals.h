// What C and C++ literals mean: the value of an integer literal, the bytes of a string literal. One place
// for every reader of source text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The value of a C integer literal (decimal, 0x, 0b, octal, digit separators, suffixes) or an Arduino B
// constant (B0 to B11111111); nullopt for anything else or a value that does not fit.
std::optional<std::int64_t> IntegerValue(std::string_view token);

// The value of digits in a base (2 to 16); nullopt for an empty text, a digit outside the base or a value
// that does not fit.
std::optional<std::int64_t> DigitsValue(std::string_view digits, int base);

// The low 64 bits of an integer literal's value, for a literal too large for IntegerValue (a slot written
// as 0xFFFFFFFFFFFFFFFF is converted to uint8_t by the compiler all the same); nullopt for anything else.
std::optional<std::uint64_t> IntegerLowBits(std::string_view token);

// One character of a string or character literal: its value and where its spelling stands in the token.
struct TLiteralChar {
    std::uint32_t Value = 0;
    std::size_t Offset = 0; // in the token's text
    std::size_t Length = 0; // of its spelling: 1 for a plain byte, 4 for "\x41"
    int HexDigits = 0;      // for a \x escape: how many digits it took
};

// The characters of a string or character literal token as the compiler reads them (prefixes, raw strings,
// every escape; \x takes every hex digit that follows); a UTF-8 sequence is one byte per character here,
// as in a narrow string. Empty for a token that is not a literal.
std::vector<TLiteralChar> StringLiteralBytes(std::string_view token);
