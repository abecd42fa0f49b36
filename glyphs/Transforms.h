// Transforms of a glyph's dots, applied one after another in the order the user gives them.
#pragma once

#include "glyphs/Glyph.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TTransform {
    enum class TKind { Invert, Mirror, Flip, Shift };
    enum class TDirection { Left, Right, Up, Down };
    TKind Kind = TKind::Invert;
    TDirection Direction = TDirection::Left;
    int Count = 1;     // dots, for Shift
    bool Wrap = false; // dots pushed off one side come back on the other
};

// "invert", "mirror" (left-right), "flip" (top-bottom), "shift-left[=N]" ... "shift-down[=N]" (dots pushed
// off are lost), "roll-left[=N]" ... "roll-down[=N]" (they come back on the other side). nullopt when
// the text is none of them.
std::optional<TTransform> ParseTransform(std::string_view text);

void ApplyTransform(TGlyph& glyph, const TTransform& transform);
void ApplyTransforms(TGlyphSet& set, const std::vector<TTransform>& transforms);
