// Draws what a controller's RAM shows, as dumped by the simulation host (tests/sketch/sim/lcd_sim.c with
// LCD_SIM_DUMP): each code of display RAM's first 16 columns of 2 lines drawn from character RAM (codes
// 0-15) or ROM A00, written as the plain PBM that glyphkiln-cli fit -o x.pbm writes for its fit.
//
//   ram_picture DUMP OUT.pbm
#include "display/CharacterRom.h"
#include "fit/DotPicture.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ram_picture DUMP OUT.pbm\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string key, hex;
    std::vector<std::uint8_t> cgram;
    std::vector<std::vector<std::uint8_t>> lines;
    while (in >> key >> hex) {
        if (key == "cgram")
            cgram = Bytes(hex);
        else
            lines.push_back(Bytes(hex));
    }
    constexpr int kColumns = 16;
    if (cgram.size() != 64 || lines.size() != 2) {
        std::cerr << "ram_picture: " << argv[1] << " is no dump of the simulation host\n";
        return 2;
    }
    std::vector<TCellDots> cells;
    for (const auto& line : lines) {
        for (int column = 0; column < kColumns; ++column) {
            const std::uint8_t code = line[static_cast<std::size_t>(column)];
            TCellDots dots{};
            if (code < 16) {
                for (int row = 0; row < kCellRows; ++row)
                    dots[static_cast<std::size_t>(row)] =
                        cgram[static_cast<std::size_t>((code & 7) * 8 + row)] & 0x1f;
            } else {
                const auto glyph = RomGlyph(TCharacterRom::A00, code, 8);
                for (int row = 0; row < kCellRows; ++row)
                    dots[static_cast<std::size_t>(row)] = glyph.Rows[static_cast<std::size_t>(row)];
            }
            cells.push_back(dots);
        }
    }
    const auto picture = DrawCells(cells, kColumns, 2);
    std::ostringstream text;
    text << "P1\n" << picture.Width << ' ' << picture.Height << '\n';
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
            text << (x == 0 ? "" : " ") << (picture.At(x, y) ? '1' : '0');
        text << '\n';
    }
    std::ofstream(argv[2]) << text.str();
    return 0;
}
