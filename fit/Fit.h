// The fitting core: cells of 5 x 8 dots drawn with at most K custom patterns and the character ROM's own
// patterns as free tiles, choosing the patterns and a code per cell that get the fewest dots wrong.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kCellCols = 5;
inline constexpr int kCellRows = 8;

// One cell as character RAM holds it: a row per byte, top row first, bit 4 the leftmost dot.
using TCellDots = std::array<std::uint8_t, kCellRows>;

// A pattern the ROM shows for a code (codes 0x10 and up: below them are the custom slots).
struct TRomTile {
    std::uint8_t Code = 0;
    TCellDots Dots{};
};

struct TFitResult {
    std::vector<TCellDots> Patterns; // slot i of character RAM holds Patterns[i]
    // Per cell: a slot (below Patterns.size()) or the ROM code drawing it.
    std::vector<std::uint8_t> Codes;
    std::vector<int> CellErrors; // dots wrong per cell
    int Error = 0;               // dots wrong in all
    // The cells the ROM lacks, counted once each: the slots an exact fit needs.
    int DistinctMissing = 0;
};

// Dots that differ between two cells (the Hamming distance of their 40 dots).
int DotDistance(const TCellDots& a, const TCellDots& b);

// The dots of the cells, drawn with at most slots custom patterns and the ROM's tiles (the first of equal
// tiles wins, so pass them in the order of preference). Exact whenever the distinct cells the ROM lacks
// number slots or fewer. Otherwise K-medians in Hamming space with the ROM as fixed centres: a group's
// best pattern is its cells' dot-wise majority; centres are swapped for cells while that lowers the error
// (local search), from several seedings of a fixed random sequence, so the same input gives the same fit.
TFitResult FitCells(const std::vector<TCellDots>& cells, const std::vector<TRomTile>& rom, int slots);
