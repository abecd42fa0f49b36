// Reading glyphs back from C, C++ and Arduino source: every array that can be a glyph, wherever and
// however it is declared, and every line the main window prints.
#pragma once

#include "csource/CppLexer.h"
#include "csource/Literals.h"
#include "glyphs/Glyph.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

struct TSourceReadOptions {
    int Height = kShortGlyphRows;
    // A note for each array with values that is not read, saying why (--verbose).
    bool Notes = false;
};

// Arrays of 8 values (`name[8]`, `name[]`, or `name[][8]` for several) for height 8; of 10, 11 or 16
// values for height 10 (the rows, the cursor row, the rest of the controller's 16 bytes). Values in any
// C notation or Arduino's B constants; `= {...}` or `{...}`; static members by their qualified name
// (`Icons::bell`, read as `bell`). Fewer values than declared are read as C fills them (zeros) and values
// above 31 as the display shows them (bits 0-4): both with a warning. An unsized array of a byte type with
// 5 to 7 values of 0-31 is read, with a warning, only in a file that calls createChar: createChar reads 8
// bytes and takes the rest from whatever follows the array. Code under `#if 0` or `#if false` is not read.
// Anything else is skipped, with a note only when asked. Names that are not identifiers (the main window
// prints whatever was typed, "<Array Name>" for none) are made usable, with a warning; repeated names get
// a suffix. Text with a NUL byte is a binary file: an error, and nothing read.
TReadResult ReadSourceArrays(std::string_view text, const std::string& fileName,
                             const TSourceReadOptions& options);
TReadResult ReadSourceArrays(std::string_view text, const std::string& fileName,
                             int height = kShortGlyphRows);
// The same from a stream read in blocks: memory follows the glyphs found, not the input. A read error is
// an error at the end; reading stops at a NUL byte.
TReadResult ReadSourceArrays(std::istream& in, const std::string& fileName, const TSourceReadOptions& options,
                             std::size_t blockSize = TCppLexer::kBlockSize);
TReadResult ReadSourceArrays(std::istream& in, const std::string& fileName, int height = kShortGlyphRows,
                             std::size_t blockSize = TCppLexer::kBlockSize);
