// The glyph-file reader on arbitrary text: no crash or hang, and what it reads writes in the canonical
// form, which reads back to the same set and writes again to the same bytes.
#include "glyphs/GlyphFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = ReadGlyphFile(text, "fuzz.glyphs");
    if (first.HasErrors())
        return 0;
    const std::string written = WriteGlyphFile(first.Set);
    const auto second = ReadGlyphFile(written, "again.glyphs");
    if (!second.Diagnostics.empty() || !SameGlyphs(first.Set, second.Set) ||
        WriteGlyphFile(second.Set) != written)
        std::abort();
    return 0;
}
