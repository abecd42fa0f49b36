// Characters kept in flat tables: one array of 8 x N values that the sketch loads 8 at a time
// (table + i * 8, &table[i * 8], a copy of table + i * 8), read from the same index the checker builds.
#pragma once

#include "glyphs/Glyph.h"

#include <string>
#include <string_view>
#include <vector>

// A quick look for what a flat table's use needs (an 8 in an index or an offset): false means the text
// holds none, and reading it for flat tables is not worth the index.
bool MayHoldFlatTables(std::string_view text);

// The characters of each flat table of the text that is loaded 8 at a time, named after the table and the
// block (`parts_0`, `parts_1`, ...), rows kept to their low 5 bits; in the order of the tables.
std::vector<TGlyph> FlatTableGlyphs(std::string_view text, const std::string& fileName);
