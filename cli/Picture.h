// A picture of a character LCD showing a set of glyphs, drawn as a real display looks: dots with gaps,
// character cells with gaps, the glass in a scheme's colours and a bezel. PNG through QtGui (no display
// needed, no text drawn) or SVG written directly.
#pragma once

#include "glyphs/Glyph.h"
#include "schemes/Schemes.h"

#include <string>

struct TPictureOptions {
    int Columns = 16; // characters per line
    int Lines = 2;
    int Scale = 6; // pixels from one dot to the next
    TScheme Scheme = kSchemes[0];
};

struct TPictureGeometry {
    int Width = 0;
    int Height = 0;
    int DotSize = 0;  // a dot's side; the rest of the pitch is the gap
    int CellRows = 0; // 8 for 5 x 8; 11 for 5 x 10 (the cursor row under the 10)
    // Top-left corner of the dot at (row, col) of the character cell at (line, column).
    int DotX(int column, int col) const;
    int DotY(int line, int row) const;
    int Pitch = 0;
    int Margin = 0; // bezel and the glass's border around the cells
};

TPictureGeometry PictureGeometry(int glyphHeight, const TPictureOptions& options);

// The image file's bytes; empty when the picture cannot be made.
std::string RenderPng(const TGlyphSet& set, const TPictureOptions& options);
std::string RenderSvg(const TGlyphSet& set, const TPictureOptions& options);
