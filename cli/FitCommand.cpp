// glyphkiln-cli fit: a picture, or a big font, drawn with at most K custom patterns and the ROM's own
// characters, the patterns chosen to get the fewest dots wrong (fit/Fit.h); written as a glyph file, a
// header, a sketch, a rendered picture or the display's dots.
#include "base/AsciiText.h"
#include "base/Printable.h"
#include "base/Utf8.h"
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/Output.h"
#include "cli/Picture.h"
#include "display/CharacterRom.h"
#include "fit/BigFont.h"
#include "fit/Fit.h"
#include "fit/RomTiles.h"
#include "glyphs/CWriter.h"
#include "glyphs/GlyphFile.h"
#include "sketch/FitSketch.h"

#include <CLI/CLI.hpp>
#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// Raw option values. TFitRun::ParseOptions checks and converts them before any input is read.
struct TFitArguments {
    std::string Input;
    std::string Cells;
    std::string At = "0,0";
    std::string Size = "16x2";
    // -1 means --slots was not given, and the budget becomes every free slot (kCharacterSlots).
    int Slots = -1;
    std::string Rom = "a00";
    // Compared with grey values from 0 to 255. Without --dither, 0 lights no dot and 256 lights
    // every dot.
    int Threshold = 128;
    bool Dither = false;
    bool Invert = false;
    // One entry per -o. Each file's extension alone decides what is written into it.
    std::vector<std::string> Outputs;
    std::string Library = "liquidcrystal";
    std::string Address;
    std::string Chars;
    std::string Show;
    int Scale = 6;
};

// Limit on characters times cells per character for a big font; RunFont enforces it.
constexpr std::size_t kMaxFontCells = 4096;

enum class TOutputKind { Glyphs, Header, Sketch, Png, Pbm };

// Folds each char with FoldAscii so that, for example, ".PNG" and ".png" pick the same output
// kind.
std::string Lower(std::string text) {
    for (auto& c : text)
        c = FoldAscii(c);
    return text;
}

// Matches the extension including its dot, so "logo.h" gives ".h". A name with no extension, or an
// unlisted one, gives nullopt.
std::optional<TOutputKind> OutputKind(const std::string& path) {
    const auto extension = Lower(std::filesystem::path(path).extension().string());
    static const std::map<std::string, TOutputKind> kinds = {{".glyphs", TOutputKind::Glyphs},
                                                             {".h", TOutputKind::Header},
                                                             {".ino", TOutputKind::Sketch},
                                                             {".png", TOutputKind::Png},
                                                             {".pbm", TOutputKind::Pbm}};
    const auto found = kinds.find(extension);
    return found == kinds.end() ? std::nullopt : std::optional(found->second);
}

// "3,1": the display's column and line (from 0, as setCursor takes them).
std::optional<std::pair<int, int>> ParsePlace(const std::string& text) {
    // Splits at the first comma and trims blanks around each half. "3, 1" gives (3, 1), while "3"
    // with no comma, or a half ParseDecimal rejects, gives nullopt.
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto column = ParseDecimal(TrimBlanks(std::string_view(text).substr(0, comma)));
    const auto line = ParseDecimal(TrimBlanks(std::string_view(text).substr(comma + 1)));
    if (!column || !line)
        return std::nullopt;
    return std::pair(*column, *line);
}

// A code below the number of patterns shows that custom pattern. Any other code shows the ROM's
// short glyph, cut to kCellRows rows. For example, with 3 patterns, code 2 is patterns[2] and 0x41
// comes from the ROM.
TCellDots CodeDots(std::uint8_t code, const std::vector<TCellDots>& patterns, TCharacterRom rom) {
    if (code < patterns.size())
        return patterns[code];
    const auto glyph = RomGlyph(rom, code, kShortGlyphRows);
    TCellDots dots{};
    std::copy_n(glyph.Rows.begin(), kCellRows, dots.begin());
    return dots;
}

TGlyph CellGlyph(const TCellDots& dots, const std::string& name) {
    TGlyph glyph;
    glyph.Name = name;
    glyph.Rows.assign(dots.begin(), dots.end());
    return glyph;
}

// The picture's dots: dark pixels are lit dots (as in PBM, where 1 is black), transparent ones unlit;
// grey by a threshold, or spread by Floyd-Steinberg error diffusion.
TDotPicture PictureDots(const QImage& source, int width, int height, const TFitArguments& arguments) {
    // ARGB32 makes qAlpha meaningful whatever the source format.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Scaled to exactly width x height, ignoring the aspect ratio, when --cells asks for a size
    // different from the picture's.
    if (image.width() != width || image.height() != height)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<double> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double alpha = qAlpha(pixel) / 255.0;
            // Composites onto white. A fully transparent pixel becomes 255 (unlit), and a black
            // pixel at half alpha becomes 127.5, which is lit at the default threshold of 128.
            const double value = qGray(pixel) * alpha + 255.0 * (1 - alpha);
            grey[static_cast<std::size_t>(y * width + x)] = arguments.Invert ? 255.0 - value : value;
        }
    }
    TDotPicture dots = BlankPicture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(y * width + x);
            // The dot is lit when its grey, including any error already spread onto it, is below
            // the threshold.
            const bool lit = grey[at] < arguments.Threshold;
            dots.Lit[at] = lit ? 1 : 0;
            if (!arguments.Dither)
                continue;
            // The error is how far the pixel's grey is from what the dot shows (0 lit, 255 unlit).
            // For example, grey 100 is lit at threshold 128, so error 100 is spread, 43.75 of it
            // to the pixel on the right.
            const double error = grey[at] - (lit ? 0.0 : 255.0);
            const auto spread = [&](int dx, int dy, double share) {
                // dy is never negative, so only the row's sides and the bottom edge need testing.
                // Error that would fall outside the picture is dropped.
                if (x + dx >= 0 && x + dx < width && y + dy < height)
                    grey[static_cast<std::size_t>((y + dy) * width + x + dx)] += error * share;
            };
            // The four shares sum to 16/16 and go only to pixels not yet decided: the one to the
            // right and three on the next row.
            spread(1, 0, 7.0 / 16);
            spread(-1, 1, 3.0 / 16);
            spread(0, 1, 5.0 / 16);
            spread(1, 1, 1.0 / 16);
        }
    }
    return dots;
}

std::string PbmText(const TDotPicture& picture) {
    // Plain PBM ("P1"): the width and height, then one text row per dot row, with 1 for a lit dot.
    std::string text = "P1\n" + std::to_string(picture.Width) + " " + std::to_string(picture.Height) + "\n";
    for (int y = 0; y < picture.Height; ++y) {
        // Digits apart: QtGui's reader, among others, wants blanks between them.
        for (int x = 0; x < picture.Width; ++x) {
            text += x == 0 ? "" : " ";
            text += picture.At(x, y) ? '1' : '0';
        }
        text += '\n';
    }
    return text;
}

// The display's cells showing codes (a row per display line, blank where no code is given).
std::vector<TCellDots> ScreenCellDots(const std::vector<std::vector<std::uint8_t>>& screen,
                                      const std::vector<TCellDots>& patterns, TCharacterRom rom,
                                      TDisplaySize size) {
    std::vector<TCellDots> cells;
    for (int line = 0; line < size.Rows; ++line) {
        for (int column = 0; column < size.Columns; ++column) {
            // 0x20 (space) fills every cell that screen gives no code for, including lines or
            // columns beyond its rows.
            std::uint8_t code = 0x20;
            if (line < static_cast<int>(screen.size()) && column < static_cast<int>(screen[line].size()))
                code = screen[line][static_cast<std::size_t>(column)];
            cells.push_back(CodeDots(code, patterns, rom));
        }
    }
    return cells;
}

// Pictures of a display of columns x lines showing cells, one above the other for each set; the cells that
// differ between the first and second set are framed in red on both.
std::string RenderCompared(const std::vector<std::vector<TCellDots>>& sets, int columns, int lines,
                           int scale) {
    // All images share one geometry, so they stack exactly and a cell index maps to the same spot
    // on each.
    TPictureOptions options;
    options.Columns = columns;
    options.Lines = lines;
    options.Scale = scale;
    std::vector<QImage> images;
    for (const auto& cells : sets) {
        TGlyphSet set;
        for (std::size_t i = 0; i < cells.size(); ++i)
            set.Glyphs.push_back(CellGlyph(cells[i], "c" + std::to_string(i)));
        const auto png = RenderPng(set, options);
        QImage image;
        // A render or decode failure returns an empty string, which WriteOutputs reports as
        // "cannot make".
        if (png.empty() || !image.loadFromData(QByteArray::fromStdString(png), "PNG"))
            return {};
        images.push_back(image);
    }
    const auto g = PictureGeometry(kShortGlyphRows, options);
    // Images are stacked with a gap of two dot pitches and no gap after the last. Two images 100
    // pixels high at pitch 6 make 2 * 112 - 12 = 212 rows.
    const int gap = g.Pitch * 2;
    QImage combined(g.Width, static_cast<int>(images.size()) * (g.Height + gap) - gap, QImage::Format_RGB32);
    combined.fill(Qt::white);
    QPainter painter(&combined);
    for (std::size_t s = 0; s < images.size(); ++s) {
        const int top = static_cast<int>(s) * (g.Height + gap);
        painter.drawImage(0, top, images[s]);
        // A single set is drawn plain. With two sets, every image gets the same frames.
        if (sets.size() < 2)
            continue;
        QPen pen(QColor(220, 30, 30));
        pen.setWidth(std::max(2, scale / 2));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Only indices present in both of the first two sets are compared. Any further set is
        // drawn but never compared.
        for (std::size_t i = 0; i < sets[0].size() && i < sets[1].size(); ++i) {
            if (sets[0][i] == sets[1][i])
                continue;
            const int column = static_cast<int>(i) % columns;
            const int line = static_cast<int>(i) / columns;
            // The frame starts half a pitch before the cell's first dot and spans 5 x 8 pitches,
            // so it encloses the whole cell.
            const int x = g.DotX(column, 0) - g.Pitch / 2;
            const int y = top + g.DotY(line, 0) - g.Pitch / 2;
            painter.drawRect(x, y, kCellCols * g.Pitch, kCellRows * g.Pitch);
        }
    }
    painter.end();
    // The PNG is encoded into memory and returned as bytes. WriteOutput writes it like any other
    // text.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!combined.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}

// The patterns become glyphs slot_0, slot_1, ... in slot order, so slot numbers in the comment's
// codes match the glyph file. The comment goes before the file's own text.
std::string GlyphFileWithCodes(const std::vector<TCellDots>& patterns, const std::string& comment) {
    TGlyphSet set;
    for (std::size_t i = 0; i < patterns.size(); ++i)
        set.Glyphs.push_back(CellGlyph(patterns[i], "slot_" + std::to_string(i)));
    std::string text = WriteGlyphFile(set);
    return comment + text;
}

// Codes as two-digit lowercase hex separated by single spaces, for example "20 00 01". hex holds
// at most a space, two digits and the terminator.
std::string HexCodes(const std::vector<std::uint8_t>& codes) {
    std::string text;
    char hex[8];
    for (const auto code : codes) {
        std::snprintf(hex, sizeof hex, "%s%02x", text.empty() ? "" : " ", code);
        text += hex;
    }
    return text;
}

// The display's lines as live --text arguments: \N for a slot, \xNN for every code but letters, digits
// and the space, so that no ROM's reading of a character matters.
std::string LiveTextComment(const std::string& glyphFile,
                            const std::vector<std::vector<std::uint8_t>>& screen) {
    // The command names the glyph file by its file name, then adds one --text per display line.
    std::string text =
        ";\n; On a board running the live sketch (glyphkiln-cli sketch --live):\n;   glyphkiln-cli live " +
        PrintableInComment(glyphFile) + " --port PORT";
    for (const auto& line : screen) {
        text += " --text '";
        for (const auto code : line) {
            char escape[8];
            // Codes 0-7 are slots and become "\N", for example code 3 gives "\3". Letters, digits
            // and space are written as themselves. Everything else becomes "\xNN", so a quote
            // (0x27) is escaped and cannot end the single-quoted argument.
            if (code < 8)
                std::snprintf(escape, sizeof escape, "\\%d", code);
            else if (code == ' ' || (code < 0x80 && std::isalnum(code)))
                std::snprintf(escape, sizeof escape, "%c", code);
            else
                std::snprintf(escape, sizeof escape, "\\x%02x", code);
            text += escape;
        }
        text += "'";
    }
    return text + "\n";
}

// What fit makes, checked whole before any file is written.
struct TProducts {
    std::vector<std::pair<std::string, std::string>> Files; // path, content
};

// One run of fit. Run calls ParseOptions, which fills the members below. Run then reads the input
// and goes to RunFont, RunFontPicture or RunPicture; each ends in WriteOutputs. The members set by
// ParseOptions are read by the later steps, so Run is the only entry point.
class TFitRun {
public:
    TFitRun(const TFitArguments& arguments, TCliContext& context)
        : arguments_(arguments), context_(context) {}

    int Run() {
        // Every option error, including bad -o names, is found before the input is read.
        if (const int usage = ParseOptions(); usage != kExitOk)
            return usage;
        const auto input = TInputText::Read(arguments_.Input, context_);
        if (!input)
            return kExitBadInput;
        name_ = input->Name;
        // Only the .bigfont extension, in any case, selects font text. Everything else is decoded
        // as a picture.
        const bool fontText =
            Lower(std::filesystem::path(arguments_.Input).extension().string()) == ".bigfont";
        if (fontText) {
            const auto read = ReadBigFont(input->Text());
            // Each error is printed as name:line:column: error: message, compiler style. All of
            // them are printed before giving up.
            for (const auto& error : read.Errors) {
                context_.Err << name_ << ':' << error.Line << ':' << error.Column
                             << ": error: " << Printable(error.Message) << '\n';
            }
            if (!read.Errors.empty())
                return kExitBadInput;
            return RunFont(read.Font);
        }
        QImage image;
        // QtGui guesses the format from the bytes themselves, so a picture read from standard
        // input needs no extension.
        if (!image.loadFromData(
                QByteArray(input->Text().data(), static_cast<qsizetype>(input->Text().size())))) {
            context_.Error(
                "cannot read " + name_ +
                " as a picture: not a picture QtGui reads (PNG, PBM, PGM, BMP, GIF, JPEG, ...), or a "
                "damaged one" +
                (input->Text().empty() ? " (the file is empty)" : ""));
            return kExitBadInput;
        }
        if (image.width() == 0 || image.height() == 0) {
            context_.Error(name_ + " is an empty picture");
            return kExitBadInput;
        }
        // --chars turns the picture into a strip of big-font characters instead of a picture to
        // place on the display.
        if (!arguments_.Chars.empty())
            return RunFontPicture(image);
        return RunPicture(image);
    }

private:
    // Converts and checks the options in order, stopping at the first problem with kExitUsage (2).
    // On success size_, rom_, at_, cells_ and sketch_ are set.
    int ParseOptions() {
        const auto size = ParseDisplaySize(arguments_.Size);
        if (!size.Value) {
            context_.Error("--size: " + size.Error);
            return kExitUsage;
        }
        size_ = *size.Value;
        if (!ParseCharacterRom(arguments_.Rom, rom_)) {
            context_.Error("--rom: expected a00 or a02, not '" + arguments_.Rom + "'");
            return kExitUsage;
        }
        const auto place = ParsePlace(arguments_.At);
        if (!place) {
            context_.Error("--at: expected COLUMN,LINE from 0 (as setCursor takes them), such as 0,0");
            return kExitUsage;
        }
        at_ = *place;
        if (!arguments_.Cells.empty()) {
            const auto cells = ParseDisplaySize(arguments_.Cells);
            if (!cells.Value) {
                context_.Error("--cells: " + cells.Error);
                return kExitUsage;
            }
            cells_ = *cells.Value;
        }
        // The command line allows --slots up to 1000. This check gives the clearer message for
        // anything above kCharacterSlots; -1 (not given) passes.
        if (arguments_.Slots > kCharacterSlots) {
            context_.Error("--slots " + std::to_string(arguments_.Slots) + " is more than the " +
                           std::to_string(kCharacterSlots) + " free slots of character RAM");
            return kExitUsage;
        }
        const auto library = ParseLcdLibrary(arguments_.Library);
        if (!library.Value) {
            context_.Error(library.Error);
            return kExitUsage;
        }
        sketch_.Library = *library.Value;
        sketch_.Size = size_;
        if (!arguments_.Address.empty()) {
            const auto address = ParseI2cAddress(arguments_.Address);
            // An address that parses is still refused with LiquidCrystal. The message says which
            // of the two problems it was.
            if (!address.Value || sketch_.Library == TLcdLibraryId::LiquidCrystal) {
                context_.Error(address.Value ? "--address is for the I2C libraries" : address.Error);
                return kExitUsage;
            }
            sketch_.Address = *address.Value;
        }
        // Checking every -o here means WriteOutputs can dereference OutputKind(path) without a
        // test.
        for (const auto& output : arguments_.Outputs) {
            if (!OutputKind(output)) {
                context_.Error(
                    "-o " + output +
                    ": the name must end in .glyphs, .h, .ino, .png or .pbm (which says what is written)");
                return kExitUsage;
            }
        }
        // Only the input's file name, made printable for a comment, goes into the sketch; standard
        // input is named as such.
        sketch_.Origin =
            arguments_.Input == "-"
                ? "standard input"
                : PrintableInComment(std::filesystem::path(arguments_.Input).filename().string());
        return kExitOk;
    }

    int RunPicture(const QImage& image) {
        // Without --cells, the picture's size is rounded up to whole cells. For example, 42 x 17
        // pixels needs 9 x 3 cells.
        const TDisplaySize cells = cells_ ? *cells_
                                          : TDisplaySize{(image.width() + kCellCols - 1) / kCellCols,
                                                         (image.height() + kCellRows - 1) / kCellRows};
        // The picture's cells, counted from --at, must lie within the display. For example, 9
        // columns at column 8 need 17, more than 16.
        if (at_.first + cells.Columns > size_.Columns || at_.second + cells.Rows > size_.Rows) {
            context_.Error(
                name_ + " takes " + std::to_string(cells.Columns) + " x " + std::to_string(cells.Rows) +
                " cells (" + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                " pixels, a dot each, 5 x 8 to a cell) from column " + std::to_string(at_.first) + ", line " +
                std::to_string(at_.second) + ": larger than the " + std::to_string(size_.Columns) + " x " +
                std::to_string(size_.Rows) + " display (--cells WxH scales it, --size names the display)");
            return kExitBadInput;
        }
        // With --cells, the picture is scaled to exactly its dots. Otherwise it keeps one dot per
        // pixel, and CutCells is given the rounded-up cell counts.
        const auto dots =
            cells_ ? PictureDots(image, cells.Columns * kCellCols, cells.Rows * kCellRows, arguments_)
                   : PictureDots(image, image.width(), image.height(), arguments_);
        const auto original = CutCells(dots, cells.Columns, cells.Rows);
        const int budget = arguments_.Slots >= 0 ? arguments_.Slots : kCharacterSlots;
        // ROM tiles cost no slot. Only the cells they cannot draw compete for the budget's custom
        // patterns.
        const auto fit = FitCells(original, RomTiles(rom_), budget);

        auto& out = context_.Out;
        out << name_ << ": " << cells.Columns << " x " << cells.Rows << " cells at column " << at_.first
            << ", line " << at_.second << " of a " << size_.Columns << " x " << size_.Rows << " display, ROM "
            << RomName(rom_) << "\n";
        out << "slots used: " << fit.Patterns.size() << " of " << budget << " (an exact fit needs "
            << fit.DistinctMissing << ")\n";
        const int all = cells.Columns * cells.Rows * kCellCols * kCellRows;
        out << "dots wrong: " << fit.Error << " of " << all;
        if (fit.Error > 0) {
            // worst is the first cell with the most wrong dots, an index in the picture's
            // row-major cells. For example, with 4 columns, index 5 is reported at at_ plus one
            // column and one line.
            const auto worst =
                std::max_element(fit.CellErrors.begin(), fit.CellErrors.end()) - fit.CellErrors.begin();
            const int cellsWrong = static_cast<int>(
                std::count_if(fit.CellErrors.begin(), fit.CellErrors.end(), [](int e) { return e > 0; }));
            out << " in " << cellsWrong << " cells; worst cell: column " << at_.first + worst % cells.Columns
                << ", line " << at_.second + worst / cells.Columns << ", "
                << fit.CellErrors[static_cast<std::size_t>(worst)] << " dots";
        }
        out << "\n";

        TFittedPicture picture;
        for (const auto& pattern : fit.Patterns)
            picture.Patterns.emplace_back(pattern.begin(), pattern.end());
        picture.Column = at_.first;
        picture.Line = at_.second;
        for (int line = 0; line < cells.Rows; ++line) {
            // fit.Codes runs row by row through the picture's cells, so each display line of the
            // picture is one slice of Columns codes.
            const auto first = fit.Codes.begin() + line * cells.Columns;
            picture.Codes.emplace_back(first, first + cells.Columns);
        }
        // The whole display: the picture at its place, blank around it.
        std::vector<std::vector<std::uint8_t>> screen(
            static_cast<std::size_t>(size_.Rows),
            std::vector<std::uint8_t>(static_cast<std::size_t>(size_.Columns), 0x20));
        std::vector<std::vector<std::uint8_t>> originalScreenCodes = screen;
        for (int line = 0; line < cells.Rows; ++line) {
            for (int column = 0; column < cells.Columns; ++column)
                screen[static_cast<std::size_t>(at_.second + line)]
                      [static_cast<std::size_t>(at_.first + column)] =
                          picture.Codes[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
        }
        // fitted is what the display would show. wanted is a blank display (spaces from the ROM)
        // with the picture's original cells pasted at the same place, so the two compare cell by
        // cell.
        const auto fitted = ScreenCellDots(screen, fit.Patterns, rom_, size_);
        auto wanted = ScreenCellDots({}, {}, rom_, size_);
        for (int line = 0; line < cells.Rows; ++line) {
            for (int column = 0; column < cells.Columns; ++column)
                wanted[static_cast<std::size_t>((at_.second + line) * size_.Columns + at_.first + column)] =
                    original[static_cast<std::size_t>(line * cells.Columns + column)];
        }

        // make is called once per -o, inside WriteOutputs, before this function returns, so
        // capturing the locals by reference is enough.
        return WriteOutputs([&](TOutputKind kind, const std::string& file) -> std::optional<std::string> {
            switch (kind) {
            case TOutputKind::Glyphs: {
                std::string comment = "; Fitted from " + PrintableInComment(name_) +
                                      " by glyphkiln-cli fit: " + std::to_string(fit.Error) +
                                      " dots wrong.\n; The code of each cell, line by line, from column " +
                                      std::to_string(at_.first) + ", line " + std::to_string(at_.second) +
                                      " (below 08: the slot of the glyph below; else ROM " +
                                      std::string(RomName(rom_)) + "):\n";
                for (const auto& line : picture.Codes)
                    comment += ";   " + HexCodes(line) + "\n";
                // The comment lists the codes of the picture's own cells. The live command that
                // follows covers the whole display, blanks included.
                return GlyphFileWithCodes(fit.Patterns, comment + LiveTextComment(file, screen));
            }
            case TOutputKind::Header:
                return MakePictureHeader(picture, GuardFromFileName(file), context_.CommandLine);
            case TOutputKind::Sketch:
                return SketchText(MakePictureSketch(picture, sketch_));
            case TOutputKind::Png:
                // The PNG shows the wanted display above the fitted one, with differing cells
                // framed.
                return RenderCompared(std::vector<std::vector<TCellDots>>{wanted, fitted}, size_.Columns,
                                      size_.Rows, arguments_.Scale);
            case TOutputKind::Pbm:
                return PbmText(DrawCells(fitted, size_.Columns, size_.Rows));
            }
            // Reached only for a kind the switch does not list.
            return std::nullopt;
        });
    }

    // A picture of the font's characters side by side, in the order --chars names them.
    int RunFontPicture(const QImage& image) {
        std::vector<std::string> characters;
        // Splits --chars into whole UTF-8 characters; decoded->second is each one's length in
        // bytes.
        for (std::size_t at = 0; at < arguments_.Chars.size();) {
            const auto decoded = DecodeUtf8(arguments_.Chars, at);
            if (!decoded) {
                context_.Error("--chars is not UTF-8 text");
                return kExitUsage;
            }
            characters.push_back(arguments_.Chars.substr(at, decoded->second));
            at += decoded->second;
        }
        const int count = static_cast<int>(characters.size());
        // Every character must be the same whole number of cells. For example, 11 characters in a
        // 165 x 16 strip are 15 pixels, or 3 cells, wide and 2 cells high.
        if (image.width() % count != 0 || (image.width() / count) % kCellCols != 0 ||
            image.height() % kCellRows != 0) {
            context_.Error(name_ + " is " + std::to_string(image.width()) + " x " +
                           std::to_string(image.height()) + " pixels: " + std::to_string(count) +
                           " characters of one size side by side need a width that divides into them, each a "
                           "multiple of 5, and a height that is a multiple of 8");
            return kExitBadInput;
        }
        // The threshold or dithering runs over the whole strip at once, so dithering error crosses
        // from one character into the next.
        const auto dots = PictureDots(image, image.width(), image.height(), arguments_);
        TBigFont font;
        const int width = image.width() / count;
        font.Columns = width / kCellCols;
        font.Lines = image.height() / kCellRows;
        for (int c = 0; c < count; ++c) {
            TBigCharacter character;
            character.Text = characters[static_cast<std::size_t>(c)];
            character.Dots = BlankPicture(width, image.height());
            // Copies character c's slice of the strip, columns c * width to c * width + width - 1,
            // into a picture of its own.
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < width; ++x)
                    character.Dots.Lit[static_cast<std::size_t>(y * width + x)] =
                        dots.At(c * width + x, y) ? 1 : 0;
            }
            font.Characters.push_back(std::move(character));
        }
        return RunFont(font);
    }

    int RunFont(const TBigFont& font) {
        // kMaxColumns and kMaxLines bound a single character here, before any fitting is done.
        if (font.Columns > kMaxColumns || font.Lines > kMaxLines) {
            context_.Error(name_ + ": its characters are " + std::to_string(font.Columns) + " x " +
                           std::to_string(font.Lines) +
                           " cells, larger than any display the controller drives (" +
                           std::to_string(kMaxColumns) + " x " + std::to_string(kMaxLines) + ")");
            return kExitBadInput;
        }
        // The search weighs every pair of distinct cells: a bound keeps a runaway file from taking minutes.
        if (font.Characters.size() * static_cast<std::size_t>(font.Columns * font.Lines) > kMaxFontCells) {
            context_.Error(name_ + ": more than " + std::to_string(kMaxFontCells) +
                           " cells in all; split the font");
            return kExitBadInput;
        }
        // Each character's cells are appended in turn, perCharacter of them each. Character c's
        // cells therefore start at c * perCharacter in cells, in each fit's Codes and in
        // CellErrors.
        std::vector<TCellDots> cells;
        for (const auto& character : font.Characters) {
            const auto own = CharacterCells(font, character);
            cells.insert(cells.end(), own.begin(), own.end());
        }
        const auto rom = RomTiles(rom_);
        const int perCharacter = font.Columns * font.Lines;
        // A fit with every free slot, used to report how many patterns an exact drawing needs
        // (DistinctMissing).
        const auto exact = FitCells(cells, rom, kCharacterSlots);
        auto& out = context_.Out;
        out << name_ << ": " << font.Characters.size() << " characters of " << font.Columns << " x "
            << font.Lines << " cells, ROM " << RomName(rom_) << "\n";
        out << "drawn exactly with " << exact.DistinctMissing << " custom patterns and the ROM's characters";
        if (exact.DistinctMissing > kCharacterSlots)
            out << " (more than the controller's 8)";
        out << "\n";
        // --slots if given, else the exact count capped at the free slots.
        const int wanted =
            arguments_.Slots >= 0 ? arguments_.Slots : std::min(exact.DistinctMissing, kCharacterSlots);
        TFitResult chosen;
        // Tries every budget from the largest useful one down to 0 and prints each one's wrong
        // dots per character. For example, with DistinctMissing 11, budgets 8 to 0 are fitted, and
        // chosen keeps the one equal to wanted.
        for (int budget = std::min(exact.DistinctMissing, kCharacterSlots); budget >= 0; --budget) {
            const auto fit = FitCells(cells, rom, budget);
            if (budget == wanted)
                chosen = fit;
            out << "  --slots " << budget << ": ";
            if (fit.Error == 0) {
                out << "exact\n";
                continue;
            }
            out << fit.Error << " dots wrong:";
            for (std::size_t c = 0; c < font.Characters.size(); ++c) {
                int wrong = 0;
                for (int i = 0; i < perCharacter; ++i)
                    wrong += fit.CellErrors[c * static_cast<std::size_t>(perCharacter) +
                                            static_cast<std::size_t>(i)];
                if (wrong > 0)
                    out << " '" << font.Characters[c].Text << "' " << wrong;
            }
            out << "\n";
        }
        // When --slots exceeds the loop's top budget (say 8 when 5 patterns already fit exactly),
        // no budget matched, and the full fit is used.
        if (wanted > std::min(exact.DistinctMissing, kCharacterSlots))
            chosen = exact;
        out << "written with " << chosen.Patterns.size() << " slots: " << chosen.Error << " dots wrong\n";

        TFittedFont fitted;
        for (const auto& pattern : chosen.Patterns)
            fitted.Patterns.emplace_back(pattern.begin(), pattern.end());
        fitted.Columns = font.Columns;
        fitted.Lines = font.Lines;
        // Each character, by its first code point, must have a ROM code of at least 0x20. A
        // missing code (negative) or a code below 0x20 stops the run.
        for (std::size_t c = 0; c < font.Characters.size(); ++c) {
            const auto& text = font.Characters[c].Text;
            const auto decoded = DecodeUtf8(text, 0);
            const int code = decoded ? RomCodeOf(decoded->first, rom_) : -1;
            if (code < 0x20) {
                context_.Error("'" + text + "' has no code in ROM " + std::string(RomName(rom_)) +
                               ": printBig's strings could not name it");
                return kExitBadInput;
            }
            fitted.Characters.push_back(static_cast<std::uint8_t>(code));
            const auto first = chosen.Codes.begin() + static_cast<long>(c) * perCharacter;
            fitted.Cells.emplace_back(first, first + perCharacter);
        }
        // What the sketch shows: --show, else the clock's 12:34 where the font has it, else its characters.
        std::string show = arguments_.Show;
        // Compares each byte as a one-character text, so the test only finds characters that are a
        // single byte.
        const auto has = [&](const std::string& text) {
            return std::all_of(text.begin(), text.end(), [&](char c) {
                return std::any_of(font.Characters.begin(), font.Characters.end(),
                                   [&](const TBigCharacter& b) { return b.Text == std::string(1, c); });
            });
        };
        if (show.empty()) {
            if (has("12:34"))
                show = "12:34";
            else
                for (std::size_t c = 0;
                     c < font.Characters.size() && static_cast<int>(c + 1) * font.Columns <= size_.Columns;
                     ++c)
                    show += font.Characters[c].Text;
        }
        std::vector<std::vector<std::uint8_t>> screen(
            static_cast<std::size_t>(size_.Rows),
            std::vector<std::uint8_t>(static_cast<std::size_t>(size_.Columns), 0x20));
        int column = 0;
        for (std::size_t at = 0; at < show.size();) {
            const auto decoded = DecodeUtf8(show, at);
            // A byte that is not valid UTF-8 is taken alone, so the error below names it.
            const std::string one = decoded ? show.substr(at, decoded->second) : show.substr(at, 1);
            at += decoded ? decoded->second : 1;
            const auto found = std::find_if(font.Characters.begin(), font.Characters.end(),
                                            [&](const TBigCharacter& b) { return b.Text == one; });
            if (found == font.Characters.end()) {
                context_.Error("--show: the font has no '" + one + "'");
                return kExitUsage;
            }
            const auto index = static_cast<std::size_t>(found - font.Characters.begin());
            fitted.Show.push_back(fitted.Characters[index]);
            // Checked per character, so the error comes as soon as one would overrun the display's
            // width, or when the font is taller than the display.
            if (column + font.Columns > size_.Columns || font.Lines > size_.Rows) {
                context_.Error("--show: '" + show + "' does not fit the " + std::to_string(size_.Columns) +
                               " x " + std::to_string(size_.Rows) + " display in this font");
                return kExitUsage;
            }
            // Big characters are always drawn from the display's top line, left to right.
            for (int line = 0; line < font.Lines; ++line) {
                for (int c = 0; c < font.Columns; ++c)
                    screen[static_cast<std::size_t>(line)][static_cast<std::size_t>(column + c)] =
                        fitted.Cells[index][static_cast<std::size_t>(line * font.Columns + c)];
            }
            column += font.Columns;
        }
        fitted.ShowText = show;

        return WriteOutputs([&](TOutputKind kind, const std::string& file) -> std::optional<std::string> {
            switch (kind) {
            case TOutputKind::Glyphs: {
                std::string comment = "; The big font " + PrintableInComment(name_) +
                                      " fitted by glyphkiln-cli fit: " + std::to_string(chosen.Error) +
                                      " dots wrong.\n; Each character's codes, line by line " +
                                      "(below 08: the slot of the glyph below; else ROM " +
                                      std::string(RomName(rom_)) + "):\n";
                for (std::size_t c = 0; c < font.Characters.size(); ++c)
                    comment += ";   " + PrintableInComment(font.Characters[c].Text) + "  " +
                               HexCodes(fitted.Cells[c]) + "\n";
                return GlyphFileWithCodes(chosen.Patterns, comment + LiveTextComment(file, screen));
            }
            case TOutputKind::Header:
                return MakeBigFontHeader(fitted, GuardFromFileName(file), context_.CommandLine);
            case TOutputKind::Sketch:
                return SketchText(MakeBigFontSketch(fitted, sketch_));
            case TOutputKind::Png: {
                // Every character, as many to a display line as 20 columns hold: drawn, then fitted.
                const int across = std::max(1, 20 / font.Columns);
                const int rows = (static_cast<int>(font.Characters.size()) + across - 1) / across;
                const int columns = across * font.Columns;
                const int lines = rows * font.Lines;
                // A limit of four times the controller's line count keeps the picture bounded.
                // make reports the problem itself and returns nothing.
                if (lines > kMaxLines * 4) {
                    context_.Error("too many characters for one picture");
                    return std::nullopt;
                }
                // Positions without a character in the last row stay blank (no dots lit).
                std::vector<TCellDots> drawn(static_cast<std::size_t>(columns * lines), TCellDots{});
                std::vector<TCellDots> shown = drawn;
                for (std::size_t c = 0; c < font.Characters.size(); ++c) {
                    const int left = static_cast<int>(c) % across * font.Columns;
                    const int top = static_cast<int>(c) / across * font.Lines;
                    for (int i = 0; i < perCharacter; ++i) {
                        const auto at = static_cast<std::size_t>((top + i / font.Columns) * columns + left +
                                                                 i % font.Columns);
                        drawn[at] =
                            cells[c * static_cast<std::size_t>(perCharacter) + static_cast<std::size_t>(i)];
                        shown[at] =
                            CodeDots(fitted.Cells[c][static_cast<std::size_t>(i)], chosen.Patterns, rom_);
                    }
                }
                // An exact fit shows only the fitted font. Otherwise the drawn font sits above the
                // fitted one with differing cells framed.
                return chosen.Error == 0 ? RenderCompared(std::vector<std::vector<TCellDots>>{shown}, columns,
                                                          lines, arguments_.Scale)
                                         : RenderCompared(std::vector<std::vector<TCellDots>>{drawn, shown},
                                                          columns, lines, arguments_.Scale);
            }
            case TOutputKind::Pbm:
                // The PBM holds the display showing the --show text, not the font layout used for
                // the PNG.
                return PbmText(DrawCells(ScreenCellDots(screen, chosen.Patterns, rom_, size_), size_.Columns,
                                         size_.Rows));
            }
            return std::nullopt;
        });
    }

    // Makes every -o output with make(kind, file name), then writes them all: nothing is written when one
    // cannot be made. make gives the content, or nothing after saying why.
    int WriteOutputs(const std::function<std::optional<std::string>(TOutputKind, const std::string&)>& make) {
        // Everything is built in memory first, so nothing is written if one output fails.
        TProducts products;
        for (const auto& path : arguments_.Outputs) {
            // make gets only the file name, without directories, for guards and comments.
            const auto content = make(*OutputKind(path), std::filesystem::path(path).filename().string());
            if (!content)
                return kExitBadInput;
            // An empty string means the output could not be made, for example when RenderCompared
            // failed.
            if (content->empty()) {
                context_.Error("cannot make " + DisplayName(path));
                return kExitBadInput;
            }
            products.Files.emplace_back(path, *content);
        }
        // Write stops at the first file WriteOutput fails on. Files earlier in the -o order are
        // left as WriteOutput wrote them.
        return Write(products);
    }

    // A sketch with an error is reported and yields nothing, which makes WriteOutputs stop.
    std::optional<std::string> SketchText(const TSketch& sketch) const {
        if (!sketch.Ok()) {
            context_.Error(sketch.Error);
            return std::nullopt;
        }
        return sketch.Text;
    }

    int Write(const TProducts& products) {
        for (const auto& [path, content] : products.Files) {
            if (!WriteOutput(path, content, context_))
                return kExitBadInput;
        }
        return kExitOk;
    }

    // A reference into the TFitArguments that the command's callback keeps alive through its
    // shared_ptr.
    const TFitArguments& arguments_;
    TCliContext& context_;
    std::string name_;
    TDisplaySize size_;
    TCharacterRom rom_ = TCharacterRom::A00;
    std::pair<int, int> at_{0, 0};
    // Empty without --cells, meaning one dot per pixel.
    std::optional<TDisplaySize> cells_;
    TSketchOptions sketch_;
};

} // namespace

// Registers fit. The parsed arguments live in a shared_ptr copied into the callback, and a fresh
// TFitRun is made each time it fires.
void AddFitCommand(CLI::App& app, TCliContext& context) {
    auto arguments = std::make_shared<TFitArguments>();
    auto* command = app.add_subcommand(
        "fit", "Fit a picture or a big font into the custom slots, with the ROM's characters as free tiles");
    command
        ->add_option("PICTURE", arguments->Input,
                     "A picture (PNG, PBM and what QtGui reads; dark pixels are lit dots) or a big font "
                     "(.bigfont); - reads standard input")
        ->required();
    command->add_option(
        "--cells", arguments->Cells,
        "Cells the picture is scaled to, as WxH (default: one dot per pixel, 5 x 8 to a cell)");
    command->add_option("--at", arguments->At, "Where the picture starts: COLUMN,LINE from 0 (default 0,0)");
    command->add_option("--size", arguments->Size, "The display, COLUMNSxLINES (default 16x2)");
    // This range only keeps the number sane at parse time. ParseOptions refuses anything above the
    // free slots with its own message.
    command
        ->add_option("--slots", arguments->Slots, "Custom patterns to use, 0-8 (default: all 8 free slots)")
        ->check(CLI::Range(0, 1000));
    command->add_option("--rom", arguments->Rom,
                        "The character ROM whose patterns are free: a00 or a02 (default a00)");
    command
        ->add_option("--threshold", arguments->Threshold,
                     "Grey below this (0-256) is a lit dot (default 128)")
        ->check(CLI::Range(0, 256));
    command->add_flag("--dither", arguments->Dither,
                      "Spread grey by error diffusion instead of a plain threshold");
    command->add_flag("--invert", arguments->Invert, "Light pixels are lit dots");
    command
        ->add_option(
            "-o,--output", arguments->Outputs,
            "Write FILE, its kind by its name: .glyphs, .h (header), .ino (sketch), .png (the picture "
            "beside the fit, cells that differ framed), .pbm (the display's dots); repeatable")
        ->check(CheckOutputName, "FILE");
    command->add_option("-l,--library", arguments->Library,
                        "The .ino's library: liquidcrystal (default), liquidcrystal-i2c, hd44780-i2cexp, "
                        "liquidcrystal-pcf8574");
    command->add_option("--address", arguments->Address,
                        "The .ino's I2C address (I2C libraries; default 0x27)");
    command->add_option(
        "--chars", arguments->Chars,
        "The picture is a big font: its characters side by side, these in order (\"0123456789:\")");
    command->add_option("--show", arguments->Show,
                        "Big fonts: what the sketch shows (default 12:34 where drawn)");
    // Pixels from one dot to the next in the PNG. RenderCompared also derives the frame's pen
    // width, half of this but at least 2.
    command->add_option("--scale", arguments->Scale, "The .png's pixels from one dot to the next (default 6)")
        ->check(CLI::Range(2, 64));
    command->callback([arguments, &context] { context.ExitCode = TFitRun(*arguments, context).Run(); });
}
