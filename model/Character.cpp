#include "model/Character.h"

namespace {

// Designer numbering of the grid: rows 0-3 run in reading order, from row 4 on the
// column-0 cells are Shape21-Shape24 and the rest continue from Shape25.
constexpr std::array<std::array<int, kCols>, kRows> kGridNumbers{{
    {1, 2, 3, 4, 5},
    {6, 7, 8, 9, 10},
    {11, 12, 13, 14, 15},
    {16, 17, 18, 19, 20},
    {21, 25, 26, 27, 28},
    {22, 29, 30, 31, 32},
    {23, 33, 34, 35, 37},
    {24, 36, 38, 39, 40},
}};

constexpr std::array<int, kRows> kRowHandlers{1, 10, 15, 20, 28, 32, 37, 40};

} // namespace

int GridShapeNumber(int row, int col) {
    return kGridNumbers.at(row).at(col);
}

int PreviewShapeNumber(int row, int col) {
    // Row 0 runs left to right; every later row right to left.
    return row == 0 ? 41 + col : 45 + 5 * row - col;
}

int RowHandlerNumber(int row) {
    return kRowHandlers.at(row);
}

std::string DeclarationLine(const std::string& name, const TRowValues& rowValues) {
    std::string line = "byte ";
    line += name.empty() ? std::string("<Array Name>") : name;
    line += "[8] = {";
    for (int row = 0; row < kRows; ++row) {
        if (row > 0)
            line += ", ";
        line += std::to_string(rowValues[row]);
    }
    line += "};";
    return line;
}
