/*
 * Turns glyph sets into terminal text in three ways. DrawGlyphs lays the blocks built by Block
 * side by side, in bands as wide as options.Width. ListGlyphs prints one aligned line of name,
 * place and row values for each glyph. DrawDisplay renders a whole screen of cells as one grid of
 * dots. Both drawing paths either print one '#' or '.' per dot, or pack two dot rows into each
 * line of half-block characters inside a box frame. Trailing spaces are trimmed, and every output
 * line ends with a newline.
 */
#include "glyphs/TextDrawing.h"

#include <algorithm>

namespace {

// Blank columns between neighbouring blocks in a band, counted both when fitting the band and when
// joining its lines.
constexpr int kSpacing = 2;

// One glyph's lines, each `width` terminal columns wide.
std::vector<std::string> Block(const TGlyph& glyph, bool ascii, std::size_t width) {
    std::vector<std::string> lines;
    // Takes the visible column count `shown` rather than line.size(), because box-drawing and
    // half-block characters are several bytes in UTF-8 but one terminal column each; callers keep
    // width >= shown.
    auto pad = [width](std::string line, std::size_t shown) {
        line.append(width - shown, ' ');
        return line;
    };
    // The name is the block's first line, so its width can exceed the picture's, which is why the
    // caller passes the wider of the two.
    lines.push_back(pad(glyph.Name, glyph.Name.size()));
    if (ascii) {
        for (int row = 0; row < glyph.Height; ++row) {
            std::string line;
            for (int col = 0; col < kGlyphCols; ++col)
                line += glyph.Lit(row, col) ? '#' : '.';
            lines.push_back(pad(line, kGlyphCols));
        }
        return lines;
    }
    std::string edge;
    for (int col = 0; col < kGlyphCols; ++col)
        edge += "\u2500";
    lines.push_back(pad("\u250c" + edge + "\u2510", kGlyphCols + 2));
    // Each text line covers rows row and row+1; with an odd Height the last line has only top
    // halves, because the bottom check fails past the end.
    for (int row = 0; row < glyph.Height; row += 2) {
        std::string line = "\u2502";
        for (int col = 0; col < kGlyphCols; ++col) {
            const bool top = glyph.Lit(row, col);
            const bool bottom = row + 1 < glyph.Height && glyph.Lit(row + 1, col);
            line += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
        }
        lines.push_back(pad(line + "\u2502", kGlyphCols + 2));
    }
    lines.push_back(pad("\u2514" + edge + "\u2518", kGlyphCols + 2));
    return lines;
}

} // namespace

std::string DrawGlyphs(const TGlyphSet& set, const TDrawingOptions& options) {
    // Picture width in columns: the half-block frame adds one border column on each side.
    const std::size_t frame = options.Ascii ? kGlyphCols : kGlyphCols + 2;
    std::string out;
    std::size_t first = 0;
    while (first < set.Glyphs.size()) {
        // As many glyphs as fit; at least one, however narrow the terminal.
        std::vector<std::vector<std::string>> band;
        std::size_t used = 0;
        std::size_t i = first;
        for (; i < set.Glyphs.size(); ++i) {
            const std::size_t width = std::max(frame, set.Glyphs[i].Name.size());
            const std::size_t needed = used + (band.empty() ? 0 : kSpacing) + width;
            // The first glyph of a band is taken even when wider than the terminal, so each pass
            // moves `first` forward and the loop ends; a Width below 1 counts as 1. Example:
            // blocks 7 wide and Width 20 give 7, then 7+2+7 = 16, then 25 > 20, so two per band.
            if (!band.empty() && needed > static_cast<std::size_t>(std::max(options.Width, 1)))
                break;
            used = needed;
            band.push_back(Block(set.Glyphs[i], options.Ascii, width));
        }
        // A blank line separates bands, with none before the first.
        if (first > 0)
            out += '\n';
        for (std::size_t line = 0; line < band.front().size(); ++line) {
            std::string text;
            for (std::size_t b = 0; b < band.size(); ++b)
                text += (b > 0 ? std::string(kSpacing, ' ') : std::string()) + band[b][line];
            // Removes the padding of the last block; an all-blank line becomes empty, because npos
            // + 1 wraps to 0.
            text.erase(text.find_last_not_of(' ') + 1);
            out += text + '\n';
        }
        first = i;
    }
    return out;
}

std::string ListGlyphs(const TGlyphSet& set) {
    // A first pass finds the longest name and place, so every column lines up in the second pass.
    std::size_t nameWidth = 0;
    std::size_t placeWidth = 0;
    std::vector<std::string> places;
    for (const auto& glyph : set.Glyphs) {
        places.push_back(glyph.Where.File + ":" + std::to_string(glyph.Where.Line));
        nameWidth = std::max(nameWidth, glyph.Name.size());
        placeWidth = std::max(placeWidth, places.back().size());
    }
    std::string out;
    for (std::size_t i = 0; i < set.Glyphs.size(); ++i) {
        const auto& glyph = set.Glyphs[i];
        std::string line = glyph.Name;
        // Pads to two spaces past the longest name: with "bell" and "heart", nameWidth is 5 and
        // "bell" gets 3 spaces.
        line.append(nameWidth + 2 - glyph.Name.size(), ' ');
        line += places[i];
        line.append(placeWidth + 2 - places[i].size(), ' ');
        for (std::size_t row = 0; row < glyph.Rows.size(); ++row)
            line += (row > 0 ? ", " : "") + std::to_string(glyph.Rows[row]);
        out += line + '\n';
    }
    return out;
}

std::string DrawDisplay(const TGlyphSet& cells, int columns, bool ascii) {
    if (columns <= 0 || cells.Glyphs.empty())
        return {};
    const auto perLine = static_cast<std::size_t>(columns);
    // Rounds up: 17 cells at 16 columns give (17 + 15) / 16 = 2 display lines, the second holding
    // one cell.
    const std::size_t lines = (cells.Glyphs.size() + perLine - 1) / perLine;
    const int height = cells.Height;
    // Rows of dots of the whole display, a blank row between display lines; each row's cells apart by one.
    std::vector<std::vector<int>> dots; // -1 gap, 0 unlit, 1 lit
    for (std::size_t line = 0; line < lines; ++line) {
        if (line > 0)
            dots.emplace_back(perLine * (kGlyphCols + 1) - 1, -1);
        for (int row = 0; row < height; ++row) {
            std::vector<int> dotRow;
            for (std::size_t column = 0; column < perLine; ++column) {
                if (column > 0)
                    dotRow.push_back(-1);
                const auto index = line * perLine + column;
                for (int col = 0; col < kGlyphCols; ++col)
                    dotRow.push_back(index < cells.Glyphs.size() && cells.Glyphs[index].Lit(row, col) ? 1
                                                                                                      : 0);
            }
            dots.push_back(std::move(dotRow));
        }
    }
    // Every row has the same length, so the first row's size gives the frame width.
    const std::size_t width = dots.front().size();
    std::string out;
    if (ascii) {
        for (const auto& dotRow : dots) {
            std::string text;
            for (const int dot : dotRow)
                text += dot < 0 ? ' ' : dot ? '#' : '.';
            text.erase(text.find_last_not_of(' ') + 1);
            out += text + '\n';
        }
        return out;
    }
    std::string edge;
    for (std::size_t i = 0; i < width; ++i)
        edge += "\u2500";
    out += "\u250c" + edge + "\u2510\n";
    // Pairs of rows share one text line, and gaps count as unlit because -1 > 0 is false. Example:
    // height 8 with 2 display lines gives 17 dot rows, drawn as 9 text lines, the last with top
    // halves only.
    for (std::size_t row = 0; row < dots.size(); row += 2) {
        std::string text = "\u2502";
        for (std::size_t i = 0; i < width; ++i) {
            const bool top = dots[row][i] > 0;
            const bool bottom = row + 1 < dots.size() && dots[row + 1][i] > 0;
            text += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
        }
        out += text + "\u2502\n";
    }
    out += "\u2514" + edge + "\u2518\n";
    return out;
}
