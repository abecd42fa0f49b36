// What C and C++ literals mean: the value of an integer literal, the bytes of a string literal. One place
// for every reader of source text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of a C integer literal (decimal, 0x, 0b, octal, digit separators, suffixes) or an Arduino B
// constant (B0 to B11111111); nullopt for anything else or a value that does not fit.
std::optional<std::int64_t> IntegerValue(std::string_view token);

// The value of digits in a base (2 to 16); nullopt for an empty text, a digit outside the base or a value
// that does not fit.
std::optional<std::int64_t> DigitsValue(std::string_view digits, int base);
