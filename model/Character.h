// The character being designed: the rows and their weights, the toggle rule and the declaration line built
// from the row values. Shared by the main window and the companion program.
#pragma once

#include "schemes/Colors.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int kRows = 8;
constexpr int kCols = 5;

using TRowValues = std::array<std::int32_t, kRows>;

// The designed Tag of the cells in a column: bit 4 on the left, bit 0 on the right.
constexpr std::int32_t ColumnWeight(int col) {
    return 1 << (kCols - 1 - col);
}

// Plain 32-bit arithmetic that wraps as the hardware does.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

struct TToggled {
    TColor Fill;
    std::int32_t RowValue;
};

// One toggle: a fill equal to backColor lights (adds the weight); any other fill
// counts as lit and goes dark (subtracts the weight). textColor is only written.
constexpr TToggled Toggled(TColor fill, std::int32_t rowValue, std::int32_t weight, TColor backColor,
                           TColor textColor) {
    if (fill == backColor)
        return {textColor, WrappingAdd(rowValue, weight)};
    return {backColor, WrappingSub(rowValue, weight)};
}

// "byte <name>[8] = {v0, ..., v7};" with "<Array Name>" for an empty name.
std::string DeclarationLine(const std::string& name, const TRowValues& rowValues);
