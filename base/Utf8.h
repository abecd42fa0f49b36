// UTF-8, read and written one character at a time: for text typed on a command line or read from a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The character whose UTF-8 sequence starts at text[at], and the sequence's length; nullopt for a byte
// that starts no valid sequence (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, a value past U+10FFFF).
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text, std::size_t at);

// The UTF-8 sequence of a character.
void AppendUtf8(std::string& out, char32_t code);
