// Reading glyphs back from C, C++ and Arduino source: every array that can be a glyph, wherever and
// however it is declared, and every line the main window prints.
#pragma once

#include "glyphs/CppLexer.h"
#include "glyphs/Glyph.h"
#include "glyphs/Literals.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Arrays of 8 values (`name[8]`, `name[]`, or `name[][8]` for several) for height 8; of 10, 11 or 16
// values for height 10 (the rows, the cursor row, the rest of the controller's 16 bytes). Values in any
// C notation or Arduino's B constants. Fewer values than declared are read as C fills them (zeros) and
// values above 31 as the display shows them (bits 0-4): both with a warning. Anything that cannot be a
// glyph is skipped without a word. Names that are not identifiers (the main window prints whatever was
// typed, "<Array Name>" for none) are made usable, with a warning; repeated names get a suffix.
TReadResult ReadSourceArrays(std::string_view text, const std::string& fileName,
                             int height = kShortGlyphRows);
// The same from a stream read in blocks: memory follows the glyphs found and the longest line, not the
// input. A read error is an error at the end.
TReadResult ReadSourceArrays(std::istream& in, const std::string& fileName, int height = kShortGlyphRows,
                             std::size_t blockSize = TCppLexer::kBlockSize);
