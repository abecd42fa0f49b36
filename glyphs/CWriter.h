// C output: declarations of glyph arrays in the notation, type and storage a code base uses, and a whole
// header with its guard, includes and a table of every glyph.
#pragma once

#include "glyphs/Glyph.h"

#include <string>

struct TCOptions {
    enum class TNotation { Decimal, Hex, Binary, Arduino }; // 10, 0x0A, 0b01010, B01010
    enum class TType { Byte, Uint8 };
    enum class TStorage { Plain, Const, Progmem };
    TNotation Notation = TNotation::Decimal;
    TType Type = TType::Byte;
    TStorage Storage = TStorage::Plain;
    bool OnePerLine = false; // one value per line, the row drawn in a comment beside it
};

// One declaration, ending in a newline. With the default options a 5 x 8 glyph gives exactly the main
// window's line.
std::string Declaration(const TGlyph& glyph, const TCOptions& options);
// Every glyph's declaration in order.
std::string WriteC(const TGlyphSet& set, const TCOptions& options);

struct THeaderOptions {
    std::string Guard = "GLYPHS_H";
    std::string Command;              // the command that made the header, for its banner
    std::string TableName = "glyphs"; // the table of all glyphs; its count is TABLENAME_COUNT
};

std::string WriteHeader(const TGlyphSet& set, const TCOptions& options, const THeaderOptions& header);

// Why the header would not compile because of its own names, or empty: a glyph named like the table, its
// count or the include guard (the guard's empty macro would erase the glyph's name), the table, its count
// and the guard named alike, or a guard that one of the Arduino core's headers defines.
std::string HeaderNameClash(const TGlyphSet& set, const THeaderOptions& header);

// An include guard made from a file name: "my-glyphs.h" gives "MY_GLYPHS_H".
std::string GuardFromFileName(const std::string& fileName);
