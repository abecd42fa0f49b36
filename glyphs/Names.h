// Glyph names: C identifiers that are not C or C++ keywords nor names the Arduino core already has, and the
// usable name made from any other text.
#pragma once

#include "arduino/ReservedNames.h"

#include <string>
#include <string_view>

bool IsCIdentifier(std::string_view text);
bool IsCKeyword(std::string_view text);
inline bool IsGlyphName(std::string_view text) {
    return IsCIdentifier(text) && !IsCKeyword(text) && !IsReservedName(text);
}

// A glyph name made from text that is not one: blanks trimmed, every run of other characters turned into
// one '_', a leading digit prefixed with '_', a keyword or reserved name suffixed with '_' (PI gives PI_); an
// empty result is "unnamed".
std::string UsableName(std::string_view text);
