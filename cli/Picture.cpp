/*
 * Draws a picture of a character LCD. PictureGeometry turns the options' scale and grid into pixel
 * sizes. ForEachDot walks every dot of every cell through the geometry's DotX and DotY, handing
 * each position and its lit state to a drawing callback. RenderPng paints those dots onto a QImage
 * and encodes it as PNG, and RenderSvg emits the same layout as rect elements. Both draw a dark
 * bezel, then the glass in the scheme's back colour inset by the bezel, then the dots, unlit ones
 * in a faint mix of the text colour.
 */
#include "cli/Picture.h"

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <functional>

namespace {

// Margins and gaps are counted in dots and multiplied by the pitch; with Scale 6 the margin is (4
// + 3) * 6 = 42 pixels.
constexpr int kBezelDots = 4; // the frame around the glass
constexpr int kGlassDots = 3; // the glass around the cells
constexpr int kCellGapDots = 1;
constexpr QRgb kBezel = 0xff1c1c1c;

struct TRgb {
    int R, G, B;
};

// Reads the low byte as red, the next as green and the third as blue; the masks keep each channel
// in 0..255, which the SVG hex conversion relies on.
TRgb FromTColor(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    return {static_cast<int>(value & 0xff), static_cast<int>((value >> 8) & 0xff),
            static_cast<int>((value >> 16) & 0xff)};
}

// An unlit dot shows faintly on a real display: a little of the lit colour over the glass.
TRgb Faint(TRgb back, TRgb lit) {
    // Moves 15% of the way toward the lit colour, truncating: back 0 and lit 200 give 0 + 200 * 15
    // / 100 = 30.
    auto mix = [](int a, int b) { return a + (b - a) * 15 / 100; };
    return {mix(back.R, lit.R), mix(back.G, lit.G), mix(back.B, lit.B)};
}

// Calls draw(x, y, size, lit) for every dot of every cell, glyphs in order, line by line.
void ForEachDot(const TGlyphSet& set, const TPictureOptions& options, const TPictureGeometry& g,
                const std::function<void(int, int, bool)>& draw) {
    for (int line = 0; line < options.Lines; ++line) {
        for (int column = 0; column < options.Columns; ++column) {
            const auto index = static_cast<std::size_t>(line * options.Columns + column);
            // Cells past the end of the set get no glyph, so all their dots show unlit.
            const TGlyph* glyph = index < set.Glyphs.size() ? &set.Glyphs[index] : nullptr;
            for (int row = 0; row < g.CellRows; ++row) {
                for (int col = 0; col < kGlyphCols; ++col) {
                    // Rows at or beyond the glyph's height, such as the extra cursor row of a tall
                    // cell, stay unlit.
                    const bool lit = glyph != nullptr && row < glyph->Height && glyph->Lit(row, col);
                    draw(g.DotX(column, col), g.DotY(line, row), lit);
                }
            }
        }
    }
}

} // namespace

int TPictureGeometry::DotX(int column, int col) const {
    return Margin + (column * (kGlyphCols + kCellGapDots) + col) * Pitch;
}

int TPictureGeometry::DotY(int line, int row) const {
    return Margin + (line * (CellRows + kCellGapDots) + row) * Pitch;
}

TPictureGeometry PictureGeometry(int glyphHeight, const TPictureOptions& options) {
    TPictureGeometry g;
    g.Pitch = options.Scale;
    // The gap is a sixth of the pitch, at least one pixel: Scale 6 gives 5-pixel dots, and Scale
    // 12 gives 10-pixel dots.
    g.DotSize = options.Scale - std::max(1, options.Scale / 6);
    // Any height other than the tall one is laid out with the short row count.
    g.CellRows = glyphHeight == kTallGlyphRows ? kTallGlyphRows + 1 : kShortGlyphRows;
    g.Margin = (kBezelDots + kGlassDots) * g.Pitch;
    const int cellsWide = options.Columns * (kGlyphCols + kCellGapDots) - kCellGapDots;
    const int cellsHigh = options.Lines * (g.CellRows + kCellGapDots) - kCellGapDots;
    // The gap after the last dot is dropped once, so the space right of the cells equals the
    // margin on the left.
    g.Width = 2 * g.Margin + cellsWide * g.Pitch - (g.Pitch - g.DotSize);
    g.Height = 2 * g.Margin + cellsHigh * g.Pitch - (g.Pitch - g.DotSize);
    return g;
}

std::string RenderPng(const TGlyphSet& set, const TPictureOptions& options) {
    const auto g = PictureGeometry(set.Height, options);
    QImage image(g.Width, g.Height, QImage::Format_RGB32);
    // A null image means the size could not be allocated, and the caller gets empty bytes.
    if (image.isNull())
        return {};
    const TRgb back = FromTColor(options.Scheme.Back);
    const TRgb lit = FromTColor(options.Scheme.Text);
    const TRgb faint = Faint(back, lit);
    {
        // The painter lives in its own scope so painting ends before the image is saved.
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor::fromRgb(kBezel));
        const int bezel = kBezelDots * g.Pitch;
        // The glass is inset by the bezel only, so kGlassDots of glass remain around the cells
        // inside the margin.
        painter.fillRect(bezel, bezel, g.Width - 2 * bezel, g.Height - 2 * bezel,
                         QColor(back.R, back.G, back.B));
        const QColor litColor(lit.R, lit.G, lit.B);
        const QColor faintColor(faint.R, faint.G, faint.B);
        ForEachDot(set, options, g, [&](int x, int y, bool on) {
            painter.fillRect(x, y, g.DotSize, g.DotSize, on ? litColor : faintColor);
        });
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}

std::string RenderSvg(const TGlyphSet& set, const TPictureOptions& options) {
    const auto g = PictureGeometry(set.Height, options);
    // Writes two hex digits per channel, which is valid because FromTColor keeps each channel
    // below 256.
    auto hex = [](TRgb c) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string text = "#";
        for (const int v : {c.R, c.G, c.B}) {
            text += kHex[v >> 4];
            text += kHex[v & 15];
        }
        return text;
    };
    const TRgb back = FromTColor(options.Scheme.Back);
    const TRgb lit = FromTColor(options.Scheme.Text);
    const std::string w = std::to_string(g.Width);
    const std::string h = std::to_string(g.Height);
    const int bezel = kBezelDots * g.Pitch;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
        "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    svg += "<title>" + std::to_string(options.Columns) + " x " + std::to_string(options.Lines) +
           " character LCD, " + std::string(options.Scheme.Caption) + "</title>\n";
    // Rounds the bezel's corners with a radius of one pitch.
    svg += "<rect width=\"" + w + "\" height=\"" + h + "\" rx=\"" + std::to_string(g.Pitch) +
           "\" fill=\"#1c1c1c\"/>\n";
    svg += "<rect x=\"" + std::to_string(bezel) + "\" y=\"" + std::to_string(bezel) + "\" width=\"" +
           std::to_string(g.Width - 2 * bezel) + "\" height=\"" + std::to_string(g.Height - 2 * bezel) +
           "\" fill=\"" + hex(back) + "\"/>\n";
    const std::string size = std::to_string(g.DotSize);
    // Dots are gathered into two groups that carry the fill, so no rect needs its own colour; the
    // unlit group is written first and the lit one paints after it.
    std::string unlitDots = "<g fill=\"" + hex(Faint(back, lit)) + "\">\n";
    std::string litDots = "<g fill=\"" + hex(lit) + "\">\n";
    ForEachDot(set, options, g, [&](int x, int y, bool on) {
        (on ? litDots : unlitDots) += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                                      "\" width=\"" + size + "\" height=\"" + size + "\"/>\n";
    });
    return svg + unlitDots + "</g>\n" + litDots + "</g>\n</svg>\n";
}
