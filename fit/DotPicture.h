// A picture of lit and unlit dots, cut along the display's cells into cells of 5 x 8 dots and drawn back.
#pragma once

#include "fit/Fit.h"

#include <cstdint>
#include <vector>

struct TDotPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Lit; // row by row, 1 for a lit dot

    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height &&
               Lit[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                   static_cast<std::size_t>(x)];
    }
};

TDotPicture BlankPicture(int width, int height);

// The cells of columns x lines from the picture's top-left corner, line by line; dots past the picture's
// edge are unlit.
std::vector<TCellDots> CutCells(const TDotPicture& picture, int columns, int lines);

// The cells drawn side by side, columns to a line, with no gap between cells.
TDotPicture DrawCells(const std::vector<TCellDots>& cells, int columns, int lines);
