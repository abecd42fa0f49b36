// The source reader on arbitrary text: no crash or hang, and the glyphs it finds, written as C in any of
// the notations, types and storages (the first byte chooses them, the height and whether notes are asked
// for), read back the same; read as a stream, the input gives the same glyphs and messages; notes change
// nothing that is read; text with a NUL byte gives the one binary-file error and nothing else.
#include "glyphs/CWriter.h"
#include "glyphs/GlyphFile.h"
#include "glyphs/SourceReader.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    const int height = choice & 1 ? kTallGlyphRows : kShortGlyphRows;
    TCOptions options;
    options.Notation = static_cast<TCOptions::TNotation>((choice >> 1) & 3);
    options.Type = static_cast<TCOptions::TType>((choice >> 3) & 1);
    options.Storage = static_cast<TCOptions::TStorage>(((choice >> 4) & 3) % 3);
    options.OnePerLine = (choice >> 6) & 1;

    const TSourceReadOptions read{height, (choice >> 7) != 0};

    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto first = ReadSourceArrays(text, "fuzz.ino", read);
    if (first.Set.Height != height)
        std::abort();
    if (std::memchr(text.data(), 0, text.size()) != nullptr) {
        std::istringstream in{std::string(text)};
        const auto streamed = ReadSourceArrays(in, "fuzz.ino", read, 1 + size % 13);
        for (const auto* result : {&first, &streamed}) {
            if (!result->Set.Glyphs.empty() || result->Diagnostics.size() != 1 || !result->HasErrors())
                std::abort();
        }
        return 0;
    }
    if (first.HasErrors())
        std::abort();
    const auto quiet = ReadSourceArrays(text, "fuzz.ino", height);
    if (!SameGlyphs(first.Set, quiet.Set))
        std::abort();
    for (const auto& glyph : first.Set.Glyphs) {
        if (glyph.Height != height || glyph.Rows.size() != static_cast<std::size_t>(height))
            std::abort();
        for (const auto row : glyph.Rows) {
            if (row > kRowMask)
                std::abort();
        }
    }
    // Read as a stream in small blocks (the length chooses their size), so tokens and lines straddle
    // them: the same glyphs and the same messages at the same places.
    std::istringstream in{std::string(text)};
    const auto streamed = ReadSourceArrays(in, "fuzz.ino", read, 1 + size % 13);
    if (!SameGlyphs(first.Set, streamed.Set) || streamed.Diagnostics.size() != first.Diagnostics.size())
        std::abort();
    for (std::size_t i = 0; i < first.Diagnostics.size(); ++i) {
        const auto& a = first.Diagnostics[i];
        const auto& b = streamed.Diagnostics[i];
        if (a.Message != b.Message || a.Where.Line != b.Where.Line || a.Where.Column != b.Where.Column)
            std::abort();
    }
    for (std::size_t i = 0; i < first.Set.Glyphs.size(); ++i) {
        if (first.Set.Glyphs[i].Where.Line != streamed.Set.Glyphs[i].Where.Line)
            std::abort();
    }
    const auto asC = ReadSourceArrays(WriteC(first.Set, options), "again.ino", height);
    if (!asC.Diagnostics.empty() || !SameGlyphs(first.Set, asC.Set))
        std::abort();
    const auto asGlyphs = ReadGlyphFile(WriteGlyphFile(first.Set), "again.glyphs");
    if (!first.Set.Glyphs.empty() && (!asGlyphs.Diagnostics.empty() || !SameGlyphs(first.Set, asGlyphs.Set)))
        std::abort();
    return 0;
}
