// Cutting a picture into cells and drawing cells back.
#include "fit/DotPicture.h"

// All dots start unlit. The size is multiplied in size_t so that width times height is not
// computed in int.
TDotPicture BlankPicture(int width, int height) {
    TDotPicture picture;
    picture.Width = width;
    picture.Height = height;
    picture.Lit.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return picture;
}

std::vector<TCellDots> CutCells(const TDotPicture& picture, int columns, int lines) {
    std::vector<TCellDots> cells;
    // Cells go out line by line, then column by column, so cell i sits on line i / columns.
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < columns; ++column) {
            TCellDots cell{};
            for (int row = 0; row < kCellRows; ++row) {
                for (int col = 0; col < kCellCols; ++col) {
                    // At is false outside the picture, so the parts of cells past its edge stay
                    // unlit. The leftmost dot is bit 4 and the rightmost bit 0, so "#...#" gives
                    // 0x11.
                    if (picture.At(column * kCellCols + col, line * kCellRows + row))
                        cell[static_cast<std::size_t>(row)] |=
                            static_cast<std::uint8_t>(1 << (kCellCols - 1 - col));
                }
            }
            cells.push_back(cell);
        }
    }
    return cells;
}

TDotPicture DrawCells(const std::vector<TCellDots>& cells, int columns, int lines) {
    // Sized to the whole grid even when fewer cells are given; cells that are not given stay
    // unlit.
    TDotPicture picture = BlankPicture(columns * kCellCols, lines * kCellRows);
    // Cells beyond columns x lines are ignored.
    for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(columns * lines); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int line = static_cast<int>(i) / columns;
        for (int row = 0; row < kCellRows; ++row) {
            for (int col = 0; col < kCellCols; ++col) {
                // Reads the bits in the same order CutCells wrote them, so drawing cut cells gives
                // back their dots.
                const bool lit = (cells[i][static_cast<std::size_t>(row)] >> (kCellCols - 1 - col)) & 1;
                const auto at = static_cast<std::size_t>(line * kCellRows + row) *
                                    static_cast<std::size_t>(picture.Width) +
                                static_cast<std::size_t>(column * kCellCols + col);
                picture.Lit[at] = lit ? 1 : 0;
            }
        }
    }
    return picture;
}
