// The big font's reader and the fitting core on arbitrary text: no crash or hang; a font read has characters
// of one size in whole cells, and its fit never uses more slots than given nor counts its error wrong.
#include "fit/BigFont.h"
#include "fit/Fit.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = ReadBigFont(text);
    if (!read.Errors.empty())
        return 0;
    const auto& font = read.Font;
    std::vector<TCellDots> cells;
    for (const auto& character : font.Characters) {
        if (character.Dots.Width != font.Columns * kCellCols ||
            character.Dots.Height != font.Lines * kCellRows)
            std::abort();
        const auto own = CharacterCells(font, character);
        cells.insert(cells.end(), own.begin(), own.end());
    }
    if (cells.size() > 64)
        return 0;
    const std::vector<TRomTile> rom = {{0x20, TCellDots{}},
                                       {0xff, TCellDots{31, 31, 31, 31, 31, 31, 31, 31}}};
    const int slots = static_cast<int>(size % 9);
    const auto fit = FitCells(cells, rom, slots);
    if (static_cast<int>(fit.Patterns.size()) > slots || fit.Codes.size() != cells.size())
        std::abort();
    int error = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto code = fit.Codes[i];
        const TCellDots shown = code < fit.Patterns.size() ? fit.Patterns[code]
                                : code == 0xff             ? rom[1].Dots
                                                           : rom[0].Dots;
        if (DotDistance(shown, cells[i]) != fit.CellErrors[i])
            std::abort();
        error += fit.CellErrors[i];
    }
    if (error != fit.Error)
        std::abort();
    return 0;
}
