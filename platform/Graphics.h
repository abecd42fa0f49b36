// Drawing support: TColor to QColor, the design fonts and their stand-ins.
#pragma once

#include "schemes/Colors.h"

#include <QString>

class QColor;
class QFont;
class QPalette;

// A plain colour by its bytes; a system colour through the palette's matching role.
QColor ToQColor(TColor color, const QPalette& palette);

// A design font: a typeface name, a character height in pixels and a colour.
struct TFontSpec {
    QString Name;
    int Height;
    TColor Color;
};

// The design's typefaces are Windows faces; this returns the font with the face
// (or its installed stand-in) at the given character height.
QFont ToQFont(const TFontSpec& design);
