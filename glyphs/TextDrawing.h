// Glyphs drawn as text for a terminal: Unicode half blocks (two rows of dots per line of text) in a frame,
// or plain '#' and '.', several side by side as wide as the terminal allows.
#pragma once

#include "glyphs/Glyph.h"

#include <string>

struct TDrawingOptions {
    int Width = 80; // terminal columns
    bool Ascii = false;
};

std::string DrawGlyphs(const TGlyphSet& set, const TDrawingOptions& options);

// "name  FILE:LINE  v0, v1, ..." for each glyph, the names and places aligned.
std::string ListGlyphs(const TGlyphSet& set);

// A whole display as text: cells holds every character cell, columns per line, line by line (ScreenCells).
// Half blocks in one frame, a blank column between characters and a blank line between display lines; or
// '#' and '.' with the same gaps.
std::string DrawDisplay(const TGlyphSet& cells, int columns, bool ascii);
