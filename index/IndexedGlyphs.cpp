/*
 * Finds character glyphs in a sketch's token index that the source reader did not read, and merges
 * them into the reader's result. TIndexedReader walks the arrays of one file. A short unsized byte
 * array is kept or dropped depending on whether the program uses it whole. An array of kRows
 * values becomes one glyph, a longer flat array becomes one glyph per block of kRows when some use
 * reads it block by block, and an N x kRows table becomes one glyph per row. The names_ set
 * mirrors the glyph names in the result, so nothing is added twice. Afterwards glyphs and
 * diagnostics are re-sorted by source position.
 */
#include "index/IndexedGlyphs.h"

#include "index/SketchIndex.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace {

// kRows is both the number of rows in a glyph and the block size a flat table is cut into.
constexpr std::size_t kRows = kShortGlyphRows;

// "i * 8", "8 * i", "i << 3" among [begin, end): a block of 8 chosen by a counter.
bool StepsByEight(const TSketchIndex& index, std::size_t begin, std::size_t end) {
    // Each "*" or "<<" in the range is tried. A multiply counts with 8 on either side, a shift
    // only with 3 after it. For "i * 8", the token after "*" has value 8; for "8 * i", the check
    // before it, guarded by k > begin, finds the 8.
    for (std::size_t k = begin; k < end; ++k) {
        const bool times = index.Is(k, "*");
        const bool shift = index.Is(k, "<<");
        if (!times && !shift)
            continue;
        const std::int64_t step = times ? 8 : 3;
        if (index.Value(k + 1, k + 2) == step || (times && k > begin && index.Value(k - 1, k) == step))
            return true;
    }
    return false;
}

// X in name + X or &name[X]: a block of 8 chosen by a counter, or a fixed block past the first.
bool SelectsBlock(const TSketchIndex& index, std::size_t begin, std::size_t end) {
    // A constant offset counts only as a positive multiple of kRows: &t[16] passes, while &t[0] or
    // &t[3] do not. An offset that is not a constant falls back to the counter check.
    const auto offset = index.Value(begin, end);
    return offset ? *offset > 0 && *offset % static_cast<std::int64_t>(kRows) == 0
                  : StepsByEight(index, begin, end);
}

// The pointer a statement sets from the name at `use`: V in "V = ... name ...;" or "T* V = c ? name : t;".
std::optional<std::string_view> PointerSetFrom(const TSketchIndex& index, std::size_t use) {
    // Walks back at most 40 tokens from the use. It hops over a matched ")" or "]" group so that a
    // condition or subscript does not stop it, and stops at a statement or group boundary without
    // a result.
    for (std::size_t k = use; k > 0 && use - k < 40; --k) {
        if ((index.Is(k, ")") || index.Is(k, "]")) && index.Match(k) < k) {
            k = index.Match(k); // a condition or an index before it
            continue;
        }
        if (index.Is(k, ";") || index.Is(k, "{") || index.Is(k, "}") || index.Is(k, "("))
            return std::nullopt;
        // The first "=" with an identifier just before it names the pointer. For "const byte* data
        // = bank ? parts : arrows;" this returns data.
        if (index.Is(k, "=") && index.IsIdentifier(k - 1))
            return index.Text(k - 1);
    }
    return std::nullopt;
}

// Whether the table is used 8 values at a time somewhere: name + X or &name[X], X selecting a block; or a
// pointer set from it is (data = bank == 1 ? parts : arrows; ... data + i * 8).
bool LoadedByEights(const TSketchIndex& index, const TArray& array, std::string_view name, int depth = 0) {
    // Every use of the name except the declaration token is tried; the first use that selects a
    // block settles it.
    for (std::size_t k = 0; k + 1 < index.Size(); ++k) {
        if (k == array.Token || !index.IsIdentifier(k) || index.Text(k) != name)
            continue;
        // Only one hop is followed: a pointer set from the array is checked, but a pointer set
        // from that pointer is not.
        if (depth == 0 && name == array.Name) {
            if (const auto pointer = PointerSetFrom(index, k);
                pointer && *pointer != name && LoadedByEights(index, array, *pointer, depth + 1))
                return true;
        }
        // Any subscript whose index selects a block counts, with or without a leading "&".
        if (index.Is(k + 1, "[")) {
            const std::size_t close = index.Match(k + 1);
            if (close < index.Size() && SelectsBlock(index, k + 2, close))
                return true;
        } else if (index.Is(k + 1, "+")) {
            // The offset runs to the end of the argument.
            std::size_t end = k + 2;
            // The offset ends at a comma, a semicolon or a ")" opened before the name, within 40
            // tokens, and bracketed groups are skipped whole. In memcpy(buf, table + i * 8, 8) the
            // offset is "i * 8", ending at the comma.
            while (end < index.Size() && end < k + 40 && !index.Is(end, ",") && !index.Is(end, ";") &&
                   !(index.Is(end, ")") && index.Match(end) < k))
                end = index.Is(end, "(") || index.Is(end, "[") ? index.Match(end) + 1 : end + 1;
            if (SelectsBlock(index, k + 2, std::min(end, index.Size())))
                return true;
        }
    }
    return false;
}

// True for an empty list.
bool AllKnown(const std::vector<std::optional<long long>>& values) {
    return std::all_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); });
}

// Whether a create call anywhere loads the array (its name among the glyph argument's words).
bool Loaded(const TSketchIndex& index, const TArray& array) {
    // Only the second argument of a create call with at least two arguments is searched; the name
    // may appear anywhere in it, as in createChar(0, table + i * 8).
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (!index.IsCreate(call) || call.Args.size() < 2)
                continue;
            for (std::size_t k = call.Args[1].first; k < call.Args[1].second; ++k) {
                if (index.IsIdentifier(k) && index.Text(k) == array.Name)
                    return true;
            }
        }
    }
    return false;
}

// Whether the array is ever used whole, as a pointer (handed to createChar, a helper, a copy), and not
// only element by element (mask[i]) or in sizeof.
bool UsedWhole(const TSketchIndex& index, const TArray& array) {
    // The first use that is not subscripted, not a member after "." or "->", and not under sizeof
    // proves whole use. For example, createChar(0, mask) counts, while mask[i] and sizeof(mask) do
    // not.
    for (std::size_t k = 0; k < index.Size(); ++k) {
        if (k == array.Token || !index.IsIdentifier(k) || index.Text(k) != array.Name)
            continue;
        if (index.Is(k + 1, "[") || (k > 0 && index.Is(k - 1, ".")) || (k > 0 && index.Is(k - 1, "->")))
            continue;
        if (k > 1 && index.Is(k - 1, "(") && index.Is(k - 2, "sizeof"))
            continue;
        if (k > 0 && index.Is(k - 1, "sizeof"))
            continue;
        return true;
    }
    return false;
}

bool IsByteElement(TArray::TElement element) {
    using E = TArray::TElement;
    return element == E::Bytes || element == E::Chars || element == E::SignedChars;
}

class TIndexedReader {
public:
    // names_ starts with every glyph the reader produced, so later takes skip those and Add
    // registers new ones.
    TIndexedReader(TReadResult& read, const TSketchIndex& index, const std::string& fileName, bool notes)
        : read_(read), index_(index), file_(fileName), notes_(notes) {
        for (const auto& glyph : read.Set.Glyphs)
            names_.insert(glyph.Name);
    }

    void Read() {
        // Arrays declared in other files are skipped. Once a name is taken, later arrays of that
        // name are skipped; an array that failed leaves its name open for another.
        std::set<std::string> done;
        for (const TArray* array : index_.AllArrays()) {
            if (done.contains(array->Name) || index_.FileOf(array->Token) != file_)
                continue;
            if (IsShortUnsized(*array)) {
                KeepIfHandedOn(*array);
                continue;
            }
            const bool taken = array->TwoDimensional ? TakeTable(*array) : TakeArray(*array);
            if (taken)
                done.insert(array->Name);
        }
    }

private:
    // An unsized array of 5 to 7 small byte values: createChar reads 8 bytes from it, so it is a character
    // only where the program hands it on.
    static bool IsShortUnsized(const TArray& array) {
        // Size -1 marks an unsized array, as TakeArray's check also assumes. The single brace list
        // must hold at least 5 and fewer than kRows known values, each within 0..kRowMask; {4, 14,
        // 31, 14, 4} qualifies.
        if (array.TwoDimensional || array.Size != -1 || array.Rows.size() != 1 ||
            !IsByteElement(array.Element))
            return false;
        const auto& values = array.Rows[0];
        return values.size() >= 5 && values.size() < kRows && AllKnown(values) &&
               std::all_of(values.begin(), values.end(),
                           [](const auto& v) { return *v >= 0 && *v <= kRowMask; });
    }

    void KeepIfHandedOn(const TArray& array) {
        const bool read = names_.contains(array.Name);
        const bool whole = UsedWhole(index_, array);
        // An array never used whole loses its glyph, any diagnostic starting "'name' has ", the
        // reader's notes and its entry in names_. With notes on, it gets a note of its own.
        if (!whole) {
            // A mask or a table of steps, only ever indexed: no glyph, and the reader's warning or note goes.
            std::erase_if(read_.Set.Glyphs, [&](const TGlyph& g) { return g.Name == array.Name; });
            const std::string said = "'" + array.Name + "' has ";
            std::erase_if(read_.Diagnostics,
                          [&](const TDiagnostic& d) { return d.Message.starts_with(said); });
            DropNotes(array.Name);
            names_.erase(array.Name);
            if (notes_)
                read_.Diagnostics.push_back(
                    {TDiagnostic::TSeverity::Note, Where(array),
                     "'" + array.Name + "' is not read: it has " + std::to_string(array.Rows[0].size()) +
                         " values and is only ever indexed, never handed to createChar"});
        } else if (!read) {
            // Loaded from another file of the program than its own, which the reader alone cannot see.
            Warn(array, "'" + array.Name + "' has " + std::to_string(array.Rows[0].size()) +
                            " values, but createChar reads 8 bytes: the last " +
                            std::to_string(kRows - array.Rows[0].size()) +
                            " come from whatever follows the array in memory (shown as 0)");
            Add(array, array.Name, array.Rows[0], 0, false);
        }
    }

    TSourceLocation Where(const TArray& array) const {
        const TToken at = index_.At(array.Token);
        // The location is given in this file, with the line and column of the declaring token.
        return {file_, at.Line, at.Column};
    }

    void Warn(const TArray& array, std::string message) {
        read_.Diagnostics.push_back({TDiagnostic::TSeverity::Warning, Where(array), std::move(message)});
    }

    // The reader's own note on the array ("'name' is not read: ...") no longer holds.
    void DropNotes(const std::string& name) {
        const std::string prefix = "'" + name + "' is not read";
        std::erase_if(read_.Diagnostics, [&](const TDiagnostic& d) {
            return d.Severity == TDiagnostic::TSeverity::Note && d.Message.starts_with(prefix);
        });
    }

    std::uint8_t Row(const TArray& array, const std::string& name, std::size_t row, long long value) {
        // Converting through unsigned keeps the low bits of negative values, so -1 reads as
        // kRowMask. If kRowMask is 31, as the message states, 33 reads as 1 and is warned.
        const auto shown = static_cast<std::uint8_t>(static_cast<unsigned long long>(value) & kRowMask);
        if (value < 0 || value > kRowMask) {
            Warn(array, "value " + std::to_string(value) + " (row " + std::to_string(row) + " of '" + name +
                            "') is outside 0-31: the display shows bits 0-4 only, read as " +
                            std::to_string(shown));
        }
        return shown;
    }

    void Add(const TArray& array, std::string name, const std::vector<std::optional<long long>>& values,
             std::size_t first, bool warnRows) {
        TGlyph glyph;
        glyph.Where = Where(array);
        // Rows past the end of values are left as TGlyph holds them. Every value read is
        // dereferenced, so callers must pass only fully known values.
        for (std::size_t row = 0; row < kRows; ++row) {
            const std::size_t i = first + row;
            if (i < values.size())
                glyph.Rows[row] = warnRows ? Row(array, name, row, *values[i])
                                           : static_cast<std::uint8_t>(*values[i] & kRowMask);
        }
        glyph.Name = std::move(name);
        // Keeps names_ in step with the result, so a later array of this name is not taken again.
        names_.insert(glyph.Name);
        read_.Set.Glyphs.push_back(std::move(glyph));
    }

    void FewerValues(const TArray& array, const std::string& name, std::size_t count, long long declared) {
        Warn(array, "'" + name + "' has " + std::to_string(count) + " value" + (count == 1 ? "" : "s") +
                        " for [" + std::to_string(declared) + "]: the rest are 0, as C fills them");
    }

    // One character, or a flat table of several.
    bool TakeArray(const TArray& array) {
        // No brace list, or several: nothing is read. A note is added only for a buffer that is
        // written at run time, not yet read, loaded by a create call, and declared with a size
        // divisible by 8.
        if (array.Rows.size() != 1) {
            if (notes_ && array.Rows.empty() && array.Written && (array.Size == 8 || array.Size % 8 == 0) &&
                !names_.contains(array.Name) && Loaded(index_, array))
                read_.Diagnostics.push_back({TDiagnostic::TSeverity::Note, Where(array),
                                             "'" + array.Name +
                                                 "' is not read: it is filled at run time, so its characters "
                                                 "are not in the source"});
            return false;
        }
        const auto& values = array.Rows[0];
        // Every value must be a known constant, the name must be new, and the element type must be
        // byte-sized.
        if (!AllKnown(values) || names_.contains(array.Name) || !IsByteElement(array.Element))
            return false;
        // Exactly one glyph: declared [kRows], or unsized with kRows values. More values than
        // declared are refused, and fewer are warned about.
        if (array.Size == static_cast<long long>(kRows) || (array.Size == -1 && values.size() == kRows)) {
            if (values.size() > kRows)
                return false;
            if (values.size() < kRows)
                FewerValues(array, array.Name, values.size(), array.Size);
            DropNotes(array.Name);
            Add(array, array.Name, values, 0, true);
            return true;
        }
        // A table written at run time, or one already split into _0, _1, ..., is left alone.
        if (array.Written || names_.contains(array.Name + "_0"))
            return false;
        // At least two blocks, a whole number of blocks, values fitting the count, each value
        // within -128..255, and a block-wise load elsewhere are all required. For parts[16] with
        // 16 values, parts_0 takes values 0..7 and parts_1 takes 8..15.
        const std::size_t count = array.Size > 0 ? static_cast<std::size_t>(array.Size) : values.size();
        if (count < 2 * kRows || count % kRows != 0 || values.size() > count ||
            std::any_of(values.begin(), values.end(), [](const auto& v) { return *v < -128 || *v > 255; }) ||
            !LoadedByEights(index_, array, array.Name))
            return false;
        DropNotes(array.Name);
        for (std::size_t block = 0; block < count / kRows; ++block)
            Add(array, array.Name + "_" + std::to_string(block), values, block * kRows, false);
        return true;
    }

    // name[N][8]: one character a row, named name_0, name_1, ...
    bool TakeTable(const TArray& array) {
        // Inner size must equal kRows, and each row must be non-empty, hold at most kRows values
        // and be fully known; otherwise nothing of the table is taken.
        if (array.InnerSize != static_cast<long long>(kRows) || array.Rows.empty() ||
            names_.contains(array.Name + "_0") || !IsByteElement(array.Element) ||
            std::any_of(array.Rows.begin(), array.Rows.end(),
                        [](const auto& row) { return row.empty() || row.size() > kRows || !AllKnown(row); }))
            return false;
        DropNotes(array.Name);
        // For arrows[3][8], the glyphs are arrows_0, arrows_1 and arrows_2. A row of 6 values
        // warns "'arrows_1' has 6 values for [8]".
        for (std::size_t i = 0; i < array.Rows.size(); ++i) {
            const std::string name = array.Name + "_" + std::to_string(i);
            if (array.Rows[i].size() < kRows)
                FewerValues(array, name, array.Rows[i].size(), array.InnerSize);
            Add(array, name, array.Rows[i], 0, true);
        }
        return true;
    }

    TReadResult& read_;
    const TSketchIndex& index_;
    // A reference to the caller's string, which must outlive the reader.
    const std::string& file_;
    bool notes_;
    // Mirrors the glyph names in read_, including removals, so the checks against it see the
    // current result.
    std::set<std::string, std::less<>> names_;
};

} // namespace

void AddIndexedGlyphs(TReadResult& read, const TSketchIndex& index, const std::string& fileName, bool notes) {
    // Works only on a result without errors and with glyphs of kShortGlyphRows rows.
    if (read.HasErrors() || read.Set.Height != kShortGlyphRows)
        return;
    TIndexedReader(read, index, fileName, notes).Read();
    // In the order of the text, as the reader gives its own.
    const auto byPlace = [](const auto& a, const auto& b) {
        return std::pair(a.Where.Line, a.Where.Column) < std::pair(b.Where.Line, b.Where.Column);
    };
    std::stable_sort(read.Set.Glyphs.begin(), read.Set.Glyphs.end(), byPlace);
    std::stable_sort(read.Diagnostics.begin(), read.Diagnostics.end(), byPlace);
}

bool NeedsProgramIndex(const TReadResult& read) {
    // Index work is needed only for an error-free result of short glyphs where the reader left
    // something unresolved or the file calls a loader.
    return !read.HasErrors() && read.Set.Height == kShortGlyphRows && (read.Unresolved || read.CallsLoader);
}

void AddIndexedGlyphs(TReadResult& read, std::string_view text, const std::string& fileName, bool notes) {
    if (!NeedsProgramIndex(read))
        return;
    // A one-file index sees only this text's macros. An index error, such as a NUL byte or too
    // many tokens, adds nothing.
    const std::array files{TSketchSource{fileName, text}};
    const TSketchIndex index(files);
    if (index.Error().empty())
        AddIndexedGlyphs(read, index, fileName, notes);
}
