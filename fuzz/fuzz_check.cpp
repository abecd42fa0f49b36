// Any bytes as a sketch for the checker: it ends, every finding points into the text in order, the
// findings format, and a rule switched off reports nothing. The characters that show reads through the
// same index: rows of 0-31, each at a line of the text. The same bytes as two files of one program (split at
// a line), whose macros stand in each other: every finding at a line of its own file.
#include "check/Check.h"
#include "glyphs/SourceReader.h"
#include "index/IndexedGlyphs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto findings = CheckSource(text, "fuzz.ino");
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int lastLine = 0;
    int lastColumn = 0;
    for (const auto& finding : findings) {
        const int line = finding.Where.Line;
        const int column = finding.Where.Column;
        if (line < 1 || line > lines || column < 1 || static_cast<std::size_t>(column) > size + 1)
            std::abort();
        if (line < lastLine || (line == lastLine && column < lastColumn))
            std::abort();
        lastLine = line;
        lastColumn = column;
        if (finding.Message.empty() || finding.Fix.empty() || FormatFinding(finding).empty())
            std::abort();
    }
    if (FindingsToJson(findings).empty())
        std::abort();
    TReadResult read = ReadSourceArrays(text, "fuzz.ino", TSourceReadOptions{kShortGlyphRows, true});
    AddIndexedGlyphs(read, text, "fuzz.ino", true);
    for (const auto& glyph : read.Set.Glyphs) {
        if (glyph.Where.Line < 1 || glyph.Where.Line > lines || glyph.Rows.size() != kShortGlyphRows ||
            std::any_of(glyph.Rows.begin(), glyph.Rows.end(), [](auto row) { return row > kRowMask; }))
            std::abort();
    }
    if (const auto split = text.find('\n', size / 2); split != std::string_view::npos) {
        const std::array files{TSketchSource{"a.ino", text.substr(0, split + 1)},
                               TSketchSource{"b.h", text.substr(split + 1)}};
        for (const auto& finding : CheckSketch(files)) {
            const auto& file = finding.Where.File == "a.ino" ? files[0] : files[1];
            const auto fileLines = static_cast<int>(std::count(file.Text.begin(), file.Text.end(), '\n')) + 1;
            if (finding.Where.Line < 1 || finding.Where.Line > fileLines || FormatFinding(finding).empty())
                std::abort();
        }
        const TSketchIndex index(files);
        TReadResult second =
            ReadSourceArrays(files[1].Text, "b.h", TSourceReadOptions{kShortGlyphRows, true});
        if (index.Error().empty())
            AddIndexedGlyphs(second, index, "b.h", true);
        for (const auto& glyph : second.Set.Glyphs) {
            if (glyph.Rows.size() != kShortGlyphRows ||
                std::any_of(glyph.Rows.begin(), glyph.Rows.end(), [](auto row) { return row > kRowMask; }))
                std::abort();
        }
    }
    if (!findings.empty()) {
        TCheckOptions options;
        options.Disable(findings.front().Rule);
        for (const auto& finding : CheckSource(text, "fuzz.ino", options)) {
            if (finding.Rule == findings.front().Rule)
                std::abort();
        }
    }
    return 0;
}
