/*
 * Finds characters stored in a flat byte table and read eight values at a time, then cuts each
 * such table into named glyphs of one block each. FlatTableGlyphs indexes the single text as a
 * one-file sketch and narrows the index's arrays to unwritten, one-dimensional byte or char tables
 * of at least two whole blocks. It keeps only the tables whose name the code subscripts or offsets
 * by a counter times 8 or shifted left by 3, as LoadedByEights and StepsByEight find.
 * MayHoldFlatTables is a cheap substring test for that multiply or shift, run before building any
 * index.
 */
#include "check/FlatTables.h"

#include "check/SketchIndex.h"

#include <algorithm>
#include <array>
#include <set>

bool MayHoldFlatTables(std::string_view text) {
    // Only these spellings are seen; for example "i  *  8" with two spaces on each side holds none
    // of them.
    for (const std::string_view mark : {"* 8", "*8", "8 *", "8*", "<< 3", "<<3"}) {
        if (text.find(mark) != std::string_view::npos)
            return true;
    }
    return false;
}

namespace {

constexpr std::size_t kRows = kShortGlyphRows;

// "i * 8", "8 * i", "i << 3" among [begin, end): a block of 8 chosen by a counter.
bool StepsByEight(const TSketchIndex& index, std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
        const bool times = index.Is(k, "*");
        const bool shift = index.Is(k, "<<");
        if (!times && !shift)
            continue;
        // With '*' the 8 may stand on either side of the operator, but with '<<' only the right
        // operand counts and must be 3. So "i << 3" matches and "3 << i" does not. Value reads
        // just the one token next to the operator.
        const std::int64_t step = times ? 8 : 3;
        if (index.Value(k + 1, k + 2) == step || (times && k > begin && index.Value(k - 1, k) == step))
            return true;
    }
    return false;
}

// Whether the table is used 8 values at a time somewhere: name + X or &name[X] with X stepping by 8.
bool LoadedByEights(const TSketchIndex& index, const TArray& array) {
    // Every use of the name except its declaring token is looked at; k + 1 < Size leaves room for
    // the token after it.
    for (std::size_t k = 0; k + 1 < index.Size(); ++k) {
        if (k == array.Token || !index.IsIdentifier(k) || index.Text(k) != array.Name)
            continue;
        if (index.Is(k + 1, "[")) {
            const std::size_t close = index.Match(k + 1);
            if (close < index.Size() && StepsByEight(index, k + 2, close))
                return true;
        } else if (index.Is(k + 1, "+")) {
            // The offset runs to the end of the argument.
            std::size_t end = k + 2;
            // Scans at most 40 tokens past the name and skips bracketed groups whole. It stops at
            // a comma, a semicolon or a ')' whose '(' lies before the name. In memcpy(buf, parts +
            // i * 8, 8) the range is "i * 8".
            while (end < index.Size() && end < k + 40 && !index.Is(end, ",") && !index.Is(end, ";") &&
                   !(index.Is(end, ")") && index.Match(end) < k))
                end = index.Is(end, "(") || index.Is(end, "[") ? index.Match(end) + 1 : end + 1;
            // Clamped because skipping a group jumps one past its match, which can lie beyond the
            // last token.
            if (StepsByEight(index, k + 2, std::min(end, index.Size())))
                return true;
        }
    }
    return false;
}

} // namespace

std::vector<TGlyph> FlatTableGlyphs(std::string_view text, const std::string& fileName) {
    const std::array files{TSketchSource{fileName, text}};
    const TSketchIndex index(files);
    std::vector<TGlyph> glyphs;
    // A text the index cannot read whole gives no glyphs rather than some.
    if (!index.Error().empty())
        return glyphs;
    // Names already cut are skipped, so a table declared again is cut only once, from the first
    // declaration AllArrays gives.
    std::set<std::string> done;
    for (const TArray* array : index.AllArrays()) {
        using E = TArray::TElement;
        if (array->TwoDimensional || array->Written || array->Rows.size() != 1 ||
            done.contains(array->Name) ||
            (array->Element != E::Bytes && array->Element != E::Chars && array->Element != E::SignedChars))
            continue;
        const auto& values = array->Rows[0];
        // A positive declared size wins over the count of values; an unsized table of 24 values
        // gives 3 blocks.
        const std::size_t count = array->Size > 0 ? static_cast<std::size_t>(array->Size) : values.size();
        // Needs at least two whole blocks, every value known and within -128..255, and no more
        // values than the size. So byte t[16] with 12 values passes, and its second block ends in
        // four zeros.
        if (count < 2 * kRows || count % kRows != 0 || values.size() > count ||
            std::any_of(values.begin(), values.end(),
                        [](const auto& v) { return !v || *v < -128 || *v > 255; }) ||
            !LoadedByEights(index, *array))
            continue;
        done.insert(array->Name);
        const TToken at = index.At(array->Token);
        for (std::size_t block = 0; block < count / kRows; ++block) {
            TGlyph glyph;
            glyph.Name = array->Name + "_" + std::to_string(block);
            glyph.Where = {fileName, at.Line, at.Column};
            for (std::size_t row = 0; row < kRows; ++row) {
                const std::size_t i = block * kRows + row;
                // Indices past the initialiser read as 0, as C fills them; each stored row keeps
                // only the bits in kRowMask.
                glyph.Rows[row] = i < values.size() ? static_cast<std::uint8_t>(*values[i] & kRowMask) : 0;
            }
            glyphs.push_back(std::move(glyph));
        }
    }
    return glyphs;
}
