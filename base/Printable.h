// Text from input (file names, names and source text) made safe to print on a terminal and to write into
// a comment: one escaping for every message and every generated file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Control characters as C writes them (\n, \t, \r, \x1b, \x7f, and the C1 controls byte by byte), bytes that
// are no UTF-8 as \xHH, and the characters that reorder text on screen (U+202A-U+202E, U+2066-U+2069) as
// \uXXXX. Everything else, other UTF-8 included, is kept. A backslash is kept as it is, so escaping twice
// changes nothing.
std::string Printable(std::string_view text);

// Printable, and cut to its first line and at most maxCharacters characters, "..." marking a cut: for
// quoting input that may be a whole file in a message.
std::string PrintableExcerpt(std::string_view text, std::size_t maxCharacters = 40);

// Printable, for a // comment of generated C: a last backslash, which would join the next line to the
// comment, is written as \x5c.
std::string PrintableInComment(std::string_view text);
