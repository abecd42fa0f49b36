// The seven colour schemes and the rule that recolours a cell when the scheme changes.
#pragma once

#include "schemes/Colors.h"

#include <array>
#include <string_view>

struct TScheme {
    std::string_view Caption;
    TColor Back; // unlit cells and the preview panel
    TColor Text; // lit cells
};

// In button order: RadioButton1 .. RadioButton7.
inline constexpr std::array<TScheme, 7> kSchemes{{
    {"White on Blue", clBlue, clWhite},
    {"Yellow on Green", clGreen, clYellow},
    {"Black on Grey", clSilver, clBlack},
    {"Red on Black", clBlack, clRed},
    {"Black on Yellow", clYellow, clBlack},
    {"Green on Black", clBlack, clLime},
    {"Black on Green", clLime, clBlack},
}};

// A cell's new fill when the pair (oldBack, oldText) gives way to (newBack, newText):
// the first matching rule wins, so an equal old pair maps to the new background,
// and a fill that is neither stays as it is.
constexpr TColor RecolouredFill(TColor fill, TColor oldBack, TColor oldText, TColor newBack, TColor newText) {
    if (fill == oldBack)
        return newBack;
    if (fill == oldText)
        return newText;
    return fill;
}
