// The main window's design numbering: which of Shape1..Shape80 sits at each row and column of the grid and
// of the preview, and which OnMouseUp handler serves each row. The names leave reading order from row 4 on
// (the designer added cells out of order), so the window and its tests both read them from here and
// nothing derives them from a row and column.
#pragma once

#include "ui/Unit1.h"

#include <array>

namespace Unit1Design {

// Grid: rows 0-3 run in reading order; from row 4 on the column-0 cells are Shape21-Shape24 and the rest
// continue from Shape25.
inline constexpr std::array<std::array<int, kCols>, kRows> kGridShapeNumbers{{
    {1, 2, 3, 4, 5},
    {6, 7, 8, 9, 10},
    {11, 12, 13, 14, 15},
    {16, 17, 18, 19, 20},
    {21, 25, 26, 27, 28},
    {22, 29, 30, 31, 32},
    {23, 33, 34, 35, 37},
    {24, 36, 38, 39, 40},
}};

constexpr int GridShapeNumber(int row, int col) {
    return kGridShapeNumbers.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

// Preview: row 0 runs left to right from Shape41, every later row right to left.
constexpr int PreviewShapeNumber(int row, int col) {
    return row == 0 ? 41 + col : 45 + 5 * row - col;
}

using TRowHandler = void (TForm1::*)(TObject*, TMouseButton, TShiftState, int, int);

struct TRowHandlerDesign {
    int Number; // ShapeN of ShapeNMouseUp
    TRowHandler Handler;
};

// The OnMouseUp handler of each row, top to bottom, each named after one cell of its row.
inline constexpr std::array<TRowHandlerDesign, kRows> kRowHandlers{{
    {1, &TForm1::Shape1MouseUp},
    {10, &TForm1::Shape10MouseUp},
    {15, &TForm1::Shape15MouseUp},
    {20, &TForm1::Shape20MouseUp},
    {28, &TForm1::Shape28MouseUp},
    {32, &TForm1::Shape32MouseUp},
    {37, &TForm1::Shape37MouseUp},
    {40, &TForm1::Shape40MouseUp},
}};

using TShapeMember = TShape* TForm1::*;

// Shape1 .. Shape80 in number order: how a cell made in a loop reaches its designer name.
// clang-format off
inline constexpr std::array<TShapeMember, 80> kShapeMembers{{
    &TForm1::Shape1,  &TForm1::Shape2,  &TForm1::Shape3,  &TForm1::Shape4,  &TForm1::Shape5,
    &TForm1::Shape6,  &TForm1::Shape7,  &TForm1::Shape8,  &TForm1::Shape9,  &TForm1::Shape10,
    &TForm1::Shape11, &TForm1::Shape12, &TForm1::Shape13, &TForm1::Shape14, &TForm1::Shape15,
    &TForm1::Shape16, &TForm1::Shape17, &TForm1::Shape18, &TForm1::Shape19, &TForm1::Shape20,
    &TForm1::Shape21, &TForm1::Shape22, &TForm1::Shape23, &TForm1::Shape24, &TForm1::Shape25,
    &TForm1::Shape26, &TForm1::Shape27, &TForm1::Shape28, &TForm1::Shape29, &TForm1::Shape30,
    &TForm1::Shape31, &TForm1::Shape32, &TForm1::Shape33, &TForm1::Shape34, &TForm1::Shape35,
    &TForm1::Shape36, &TForm1::Shape37, &TForm1::Shape38, &TForm1::Shape39, &TForm1::Shape40,
    &TForm1::Shape41, &TForm1::Shape42, &TForm1::Shape43, &TForm1::Shape44, &TForm1::Shape45,
    &TForm1::Shape46, &TForm1::Shape47, &TForm1::Shape48, &TForm1::Shape49, &TForm1::Shape50,
    &TForm1::Shape51, &TForm1::Shape52, &TForm1::Shape53, &TForm1::Shape54, &TForm1::Shape55,
    &TForm1::Shape56, &TForm1::Shape57, &TForm1::Shape58, &TForm1::Shape59, &TForm1::Shape60,
    &TForm1::Shape61, &TForm1::Shape62, &TForm1::Shape63, &TForm1::Shape64, &TForm1::Shape65,
    &TForm1::Shape66, &TForm1::Shape67, &TForm1::Shape68, &TForm1::Shape69, &TForm1::Shape70,
    &TForm1::Shape71, &TForm1::Shape72, &TForm1::Shape73, &TForm1::Shape74, &TForm1::Shape75,
    &TForm1::Shape76, &TForm1::Shape77, &TForm1::Shape78, &TForm1::Shape79, &TForm1::Shape80,
}};
// clang-format on

} // namespace Unit1Design
