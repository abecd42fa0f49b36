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
