#include "fit/RomTiles.h"

#include "display/CharacterRom.h"

#include <algorithm>

std::vector<TRomTile> RomTiles(TCharacterRom rom) {
    std::vector<TRomTile> tiles;
    for (int code = 0x10; code <= 0xff; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        if (!RomHasCode(rom, c))
            continue;
        const auto glyph = RomGlyph(rom, c, kShortGlyphRows);
        TRomTile tile;
        tile.Code = c;
        std::copy_n(glyph.Rows.begin(), kCellRows, tile.Dots.begin());
        tiles.push_back(tile);
    }
    // The space first among equal tiles, so blank cells show as the space users expect.
    std::stable_partition(tiles.begin(), tiles.end(), [](const TRomTile& t) { return t.Code == 0x20; });
    return tiles;
}
