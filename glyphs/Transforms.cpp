/*
 * Parses the transform names typed by the user into TTransform values and changes glyph rows in
 * place. Invert and Mirror rewrite each row, and Flip reverses the row order. Shift repeats a
 * one-dot step Count times, dropping the dot that leaves or wrapping it round when Wrap is set.
 * ApplyTransforms runs the whole list on every glyph in the given order, and different orders can
 * give different results.
 */
#include "glyphs/Transforms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace {

// Bit col moves to bit kGlyphCols - 1 - col; bits at or above kGlyphCols are never read, so they
// do not survive.
std::uint8_t MirrorRow(std::uint8_t row) {
    std::uint8_t mirrored = 0;
    for (int col = 0; col < kGlyphCols; ++col) {
        if (row & (1 << col))
            mirrored = static_cast<std::uint8_t>(mirrored | (1 << (kGlyphCols - 1 - col)));
    }
    return mirrored;
}

// One step; rows and columns both move with wrapping or without.
void ShiftOnce(std::vector<std::uint8_t>& rows, TTransform::TDirection direction, bool wrap) {
    switch (direction) {
    case TTransform::TDirection::Left:
        for (auto& row : rows) {
            // Saves the dot at the highest column bit before the shift pushes it out.
            const int out = (row >> (kGlyphCols - 1)) & 1;
            // The mask drops the bit shifted past the top column, and with wrap the saved dot
            // re-enters at bit 0.
            row = static_cast<std::uint8_t>(((row << 1) & kRowMask) | (wrap ? out : 0));
        }
        break;
    case TTransform::TDirection::Right:
        for (auto& row : rows) {
            const int out = row & 1;
            row = static_cast<std::uint8_t>((row >> 1) | (wrap && out ? 1 << (kGlyphCols - 1) : 0));
        }
        break;
    case TTransform::TDirection::Up: {
        // Every row moves one index toward the front: {a,b,c} becomes {b,c,a} when rolling and
        // {b,c,0} when shifting.
        const std::uint8_t out = rows.front();
        std::rotate(rows.begin(), rows.begin() + 1, rows.end());
        rows.back() = wrap ? out : 0;
        break;
    }
    case TTransform::TDirection::Down: {
        const std::uint8_t out = rows.back();
        // Rotating through reverse iterators moves the other way: {a,b,c} becomes {c,a,b}, and the
        // front becomes 0 without wrap.
        std::rotate(rows.rbegin(), rows.rbegin() + 1, rows.rend());
        rows.front() = wrap ? out : 0;
        break;
    }
    }
}

} // namespace

std::optional<TTransform> ParseTransform(std::string_view text) {
    TTransform t;
    // Names are matched exactly, so "invert=2" falls through to the prefix checks and yields
    // nullopt.
    if (text == "invert") {
        t.Kind = TTransform::TKind::Invert;
        return t;
    }
    if (text == "mirror") {
        t.Kind = TTransform::TKind::Mirror;
        return t;
    }
    if (text == "flip") {
        t.Kind = TTransform::TKind::Flip;
        return t;
    }
    // Kind is set before the rest is checked; t is returned only when the direction and count also
    // parse.
    t.Kind = TTransform::TKind::Shift;
    if (text.starts_with("shift-")) {
        text.remove_prefix(6);
    } else if (text.starts_with("roll-")) {
        text.remove_prefix(5);
        t.Wrap = true;
    } else {
        return std::nullopt;
    }
    const auto equals = text.find('=');
    // Without '=', substr(0, npos) takes the rest, so "shift-up" gives direction "up" and Count
    // keeps its default of 1.
    const std::string_view direction = text.substr(0, equals);
    constexpr std::array<std::pair<std::string_view, TTransform::TDirection>, 4> kDirections{{
        {"left", TTransform::TDirection::Left},
        {"right", TTransform::TDirection::Right},
        {"up", TTransform::TDirection::Up},
        {"down", TTransform::TDirection::Down},
    }};
    const auto found = std::find_if(kDirections.begin(), kDirections.end(),
                                    [&](const auto& d) { return d.first == direction; });
    if (found == kDirections.end())
        return std::nullopt;
    t.Direction = found->second;
    if (equals != std::string_view::npos) {
        const std::string_view count = text.substr(equals + 1);
        const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), t.Count);
        // The whole count must parse, in the range 0 to 100: "=", "=3x", "=-1" and "=101" are all
        // rejected.
        if (count.empty() || error != std::errc() || end != count.data() + count.size() || t.Count < 0 ||
            t.Count > 100)
            return std::nullopt;
    }
    return t;
}

void ApplyTransform(TGlyph& glyph, const TTransform& transform) {
    auto& rows = glyph.Rows;
    switch (transform.Kind) {
    case TTransform::TKind::Invert:
        for (auto& row : rows)
            row = static_cast<std::uint8_t>(~row & kRowMask);
        break;
    case TTransform::TKind::Mirror:
        for (auto& row : rows)
            row = MirrorRow(row);
        break;
    case TTransform::TKind::Flip:
        std::reverse(rows.begin(), rows.end());
        break;
    case TTransform::TKind::Shift:
        // ShiftOnce's Up and Down read front() and back(), so a glyph without rows is skipped; a
        // Count of 0 leaves rows unchanged.
        if (rows.empty())
            break;
        for (int i = 0; i < transform.Count; ++i)
            ShiftOnce(rows, transform.Direction, transform.Wrap);
        break;
    }
}

void ApplyTransforms(TGlyphSet& set, const std::vector<TTransform>& transforms) {
    // Each glyph receives the transforms in list order, for example a shift before a mirror when
    // given that way.
    for (auto& glyph : set.Glyphs) {
        for (const auto& t : transforms)
            ApplyTransform(glyph, t);
    }
}
