// Text laid out on the display from arbitrary bytes: lines split at newlines, the first byte choosing the
// ROM, the font height, --fallback and how many of the user's glyphs hold slots. No crash or hang; a
// success fits the display and the slots and names only glyphs it has, a failure gives no codes.
#include "display/Controller.h"
#include "display/TextLayout.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= text.size() && lines.size() < 6;) {
        const auto end = std::min(text.find('\n', at), text.size());
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    TGlyphSet set;
    set.Height = choice & 2 ? kTallGlyphRows : kShortGlyphRows;
    for (int i = 0; i < (choice >> 4) % 9; ++i) {
        TGlyph glyph;
        glyph.Name = "g" + std::to_string(i);
        glyph.Height = set.Height;
        glyph.Rows.assign(static_cast<std::size_t>(set.Height), static_cast<std::uint8_t>(i));
        glyph.Draws = i == 0 ? U'ż' : 0;
        set.Glyphs.push_back(glyph);
    }
    TTextLayoutOptions options;
    options.Rom = choice & 1 ? TCharacterRom::A02 : TCharacterRom::A00;
    options.Fallback = (choice & 4) != 0;
    options.Columns = choice & 8 ? 20 : 16;
    options.Lines = set.Height == kTallGlyphRows ? 1 : 4;
    const auto layout = LayOutText(lines, set, options);
    if (!layout.Error.empty()) {
        if (!layout.Lines.empty())
            std::abort();
        return 0;
    }
    const bool tall = set.Height == kTallGlyphRows;
    const auto capacity = static_cast<std::size_t>(CharacterCapacity(set.Height));
    if (layout.Lines.size() != lines.size() || layout.Set.Glyphs.size() < set.Glyphs.size() ||
        (layout.Set.Glyphs.size() > capacity && layout.Set.Glyphs.size() > set.Glyphs.size()))
        std::abort();
    for (const auto& glyph : layout.Set.Glyphs) {
        if (static_cast<int>(glyph.Rows.size()) != set.Height)
            std::abort();
    }
    for (const auto& line : layout.Lines) {
        if (static_cast<int>(line.size()) > options.Columns)
            std::abort();
        for (const auto code : line) {
            const std::size_t slot = code & 7;
            if (code < 0x10 && (tall ? slot / 2 : slot) >= layout.Set.Glyphs.size())
                std::abort();
        }
    }
    return 0;
}
