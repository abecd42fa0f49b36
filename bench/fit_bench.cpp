// The fitting core's speed and error: each picture given (plain PBM, a dot a pixel) fitted with 8 slots and
// ROM A00's patterns, and a big font's characters at its exact budget; the best of several runs each.
//   fit_bench FONT.bigfont PICTURE.pbm...   prints: NAME DOTS_WRONG SLOTS MILLISECONDS
#include "display/CharacterRom.h"
#include "fit/BigFont.h"
#include "fit/Fit.h"
#include "fit/RomTiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kRuns = 9;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the magic word, width and height first, then replaces the picture with a blank one of that
// size so Lit has one entry per dot before the loop fills it; the magic word is not checked.
TDotPicture ReadPlainPbm(const std::string& path) {
    std::istringstream in(Read(path));
    std::string magic;
    TDotPicture picture;
    in >> magic >> picture.Width >> picture.Height;
    picture = BlankPicture(picture.Width, picture.Height);
    for (auto& dot : picture.Lit) {
        // Starts at 0, so a dot the stream cannot read (short or bad file) stays unlit.
        int value = 0;
        in >> value;
        dot = static_cast<std::uint8_t>(value);
    }
    return picture;
}

// Times FitCells kRuns times and keeps the fastest run; the error and slot count printed come from
// the last run's result.
void Measure(const std::string& name, const std::vector<TCellDots>& cells, const std::vector<TRomTile>& rom,
             int slots) {
    double best = 1e9;
    TFitResult fit;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        fit = FitCells(cells, rom, slots);
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%s %d %zu %.2f\n", name.c_str(), fit.Error, fit.Patterns.size(), best);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fit_bench FONT.bigfont PICTURE.pbm...\n");
        return 2;
    }
    // The ROM patterns are built once and shared by every measurement, so their cost is outside
    // the timings.
    const auto rom = RomTiles(TCharacterRom::A00);
    const auto font = ReadBigFont(Read(argv[1]));
    if (!font.Errors.empty()) {
        std::fprintf(stderr, "fit_bench: %s: line %d: %s\n", argv[1], font.Errors[0].Line,
                     font.Errors[0].Message.c_str());
        return 1;
    }
    // Every character's cells go into one list, so the whole font is fitted in one call against
    // the same 8 slots.
    std::vector<TCellDots> fontCells;
    for (const auto& character : font.Font.Characters) {
        const auto cells = CharacterCells(font.Font, character);
        fontCells.insert(fontCells.end(), cells.begin(), cells.end());
    }
    Measure("font-" + std::to_string(font.Font.Characters.size()) + "-characters", fontCells, rom, 8);
    for (int i = 2; i < argc; ++i) {
        const auto picture = ReadPlainPbm(argv[i]);
        std::string name = argv[i];
        // Keeps the file name up to its first dot: "pics/logo.small.pbm" becomes "logo"; with no
        // slash, npos + 1 wraps to 0 and the whole path is kept.
        name = name.substr(name.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        // Integer division counts only whole cells across and down.
        Measure(name, CutCells(picture, picture.Width / kCellCols, picture.Height / kCellRows), rom, 8);
    }
    return 0;
}
