// Characters that only the sketch index reads, added to what the source reader read: flat tables (one
// array of 8 x N values loaded 8 at a time: table + i * 8, &table[i * 8], a copy of table + i * 8), and
// arrays whose size, values or initialiser come from macros or constant expressions.
#pragma once

#include "glyphs/Glyph.h"

#include <string>
#include <string_view>

// Adds to `read` (the source reader's result for the same text) the characters of the text that the
// sketch index reads and the reader did not: flat tables, named after the table and the block (`parts_0`,
// `parts_1`, ...), and arrays with macros or expressions, named as the reader names arrays; rows kept to
// their low 5 bits, with the reader's warnings. The reader's notes on arrays read now are dropped; with
// `notes`, a buffer that is loaded but filled at run time gets one. Only for 5 x 8 glyphs, and only when a
// quick look finds something the reader could not read: otherwise `read` is left as it is.
void AddIndexedGlyphs(TReadResult& read, std::string_view text, const std::string& fileName, bool notes);

class TSketchIndex;

// The same for one file of a program, from the index of all the program's files (the file among them by
// that name): sizes, values and brace lists that come from another file's macros are read, and an array of
// 5 to 7 values that the reader took because a createChar is near is kept only where the program hands it
// to a function (createChar, a helper, a copy): one that is only ever indexed, a mask, is no character.
void AddIndexedGlyphs(TReadResult& read, const TSketchIndex& index, const std::string& fileName, bool notes);

// Whether the program's index may change what the reader read of a file: arrays it passed over for a
// macro or an expression, or a file that loads characters.
bool NeedsProgramIndex(const TReadResult& read);
