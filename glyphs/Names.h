// Glyph names: C identifiers that are not C or C++ keywords nor names the Arduino core already has, the
// usable name made from any other text, and names made unique in a set.
#pragma once

#include "arduino/ReservedNames.h"

#include <map>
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

// Names made unique in the order they come, for the glyphs of one set: a name met again becomes the first of
// NAME_2, NAME_3, ... that no glyph has taken yet.
class TUniqueNames {
public:
    // The name itself the first time, else its unique form; either way, the name returned is taken.
    std::string Take(const std::string& name);

private:
    std::map<std::string, int> uses_; // how often each name was asked for or given
};
