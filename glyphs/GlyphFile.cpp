/*
 * Reads and writes the plain-text glyph format. A one-shot reader walks the text line by line,
 * starting a glyph at each header, collecting its rows, and committing it when the next header or
 * the end arrives; problems become diagnostics rather than stopping the read. Names and claimed
 * characters seen so far are kept to reject duplicates, and the first accepted glyph fixes the
 * set's height. WriteGlyphFile emits what the reader accepts, and GlyphFileStart judges from the
 * first significant line, even of an unfinished text, whether input is in this format.
 */
#include "glyphs/GlyphFile.h"

#include "base/Printable.h"
#include "base/Utf8.h"
#include "csource/Literals.h"
#include "glyphs/Names.h"

#include <map>

namespace {

// Shared by reader and writer, so written rows read back to the same bits.
constexpr char kLit = '#';
constexpr char kUnlit = '.';
constexpr std::string_view kHeaderWord = "glyph";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Characters, not bytes, up to a position of a UTF-8 line: the column of what stands there.
int ColumnAt(std::string_view line, std::size_t at) {
    // Skips UTF-8 continuation bytes (10xxxxxx): in "  ż#" the '#' at byte 4 is column 4.
    int column = 1;
    for (std::size_t i = 0; i < at && i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xc0) != 0x80)
            ++column;
    }
    return column;
}

// The whole UTF-8 character that starts at a position, for messages.
std::string_view CharacterAt(std::string_view line, std::size_t at) {
    std::size_t end = at + 1;
    // At most four bytes, so a run of stray continuation bytes stays short.
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xc0) == 0x80 && end - at < 4)
        ++end;
    return line.substr(at, end - at);
}

// "U+017C" (4 to 6 hex digits) or one UTF-8 character: the character a glyph says it draws; nullopt for
// anything else, control characters and surrogates included.
std::optional<char32_t> ClaimedCharacter(std::string_view text) {
    // Four to six hex digits after "U+": "U+017C" gives 0x17C. Values below 0x20, above 0x10FFFF
    // or in the surrogate range are refused.
    if (text.size() >= 6 && text.size() <= 8 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        const auto value = DigitsValue(text.substr(2), 16);
        if (!value || *value < 0x20 || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF))
            return std::nullopt;
        return static_cast<char32_t>(*value);
    }
    // Otherwise exactly one character, above space and not DEL; "żz" fails because the decoded
    // character stops short of the end.
    const auto decoded = DecodeUtf8(text, 0);
    if (!decoded || decoded->second != text.size() || decoded->first < 0x21 || decoded->first == 0x7F)
        return std::nullopt;
    return decoded->first;
}

// How a glyph's character is written after its name: the character itself, or its number where the
// character would not stand alone (a combining mark, a control or space character).
std::string ClaimText(char32_t c) {
    // Controls, space, DEL to no-break space, combining marks and the soft hyphen are written as
    // numbers, with six digits above 0xFFFF: 0x1F600 gives "U+01F600", which ClaimedCharacter
    // reads back.
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0) || (c >= 0x300 && c <= 0x36F) || c == 0xAD) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string text = "U+";
        const int digits = c > 0xFFFF ? 6 : 4;
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            text += kDigits[(c >> shift) & 15];
        return text;
    }
    std::string text;
    AppendUtf8(text, c);
    return text;
}

// The end of the line that starts at a position and where the next one starts: LF, CR LF or a lone CR.
std::pair<std::size_t, std::size_t> LineEnd(std::string_view text, std::size_t at) {
    // For "ab\r\ncd" at 0 this gives {2, 4}; a last line with no break ends at the size and its
    // next start is one past it, which ends the callers' loops.
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
        return {end, end + 2};
    return {end, end + 1};
}

struct TLine {
    std::string_view Text; // blanks around it removed
    std::size_t Indent = 0;
    int Number = 0;
};

// Read moves the result out, so each reader serves one call.
class TGlyphFileReader {
public:
    TGlyphFileReader(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {
        if (text_.starts_with(kByteOrderMark))
            text_.remove_prefix(kByteOrderMark.size());
    }

    // The FinishGlyph after the loop commits the last glyph, which no later header would.
    TReadResult Read() {
        std::size_t at = 0;
        int number = 0;
        while (at < text_.size()) {
            const auto [end, next] = LineEnd(text_, at);
            ++number;
            ReadLine(text_.substr(at, end - at), number);
            at = next;
        }
        FinishGlyph();
        return std::move(result_);
    }

private:
    void Error(int line, int column, std::string message) {
        result_.Diagnostics.push_back(
            {TDiagnostic::TSeverity::Error, {file_, line, column}, std::move(message)});
    }

    void Warn(int line, int column, std::string message) {
        result_.Diagnostics.push_back(
            {TDiagnostic::TSeverity::Warning, {file_, line, column}, std::move(message)});
    }

    void ReadLine(std::string_view raw, int number) {
        std::size_t first = 0;
        while (first < raw.size() && IsBlank(raw[first]))
            ++first;
        std::size_t last = raw.size();
        while (last > first && IsBlank(raw[last - 1]))
            --last;
        const std::string_view line = raw.substr(first, last - first);
        // Comment markers count only at the start of the trimmed line; "glyph" must be followed by
        // a blank or nothing, so "glyphs" is read as a row.
        if (line.empty() || line.starts_with(';') || line.starts_with("//"))
            return;
        const int column = ColumnAt(raw, first);
        if (line.starts_with(kHeaderWord) &&
            (line.size() == kHeaderWord.size() || IsBlank(line[kHeaderWord.size()]))) {
            StartGlyph(raw, first, line, number);
            return;
        }
        // Every header, even a bad one, sets inGlyph_, and only FinishGlyph clears it just before
        // the next header or at the end, so orphan rows occur only before the first header and are
        // reported once.
        if (!inGlyph_) {
            if (!reportedOrphanRow_)
                Error(number, column, "expected 'glyph NAME' before the rows of a glyph");
            reportedOrphanRow_ = true;
            return;
        }
        ReadRow(raw, first, line, number);
    }

    void StartGlyph(std::string_view raw, std::size_t first, std::string_view line, int number) {
        // Commits the glyph before this header first, since glyph_ is reused below.
        FinishGlyph();
        inGlyph_ = true;
        reportedOrphanRow_ = false;
        std::size_t nameStart = kHeaderWord.size();
        while (nameStart < line.size() && IsBlank(line[nameStart]))
            ++nameStart;
        std::string_view name = line.substr(nameStart);
        const int column = ColumnAt(raw, first + nameStart);
        // "glyph NAME CHARACTER": what follows the name's first blank says what the glyph draws.
        std::string_view claim;
        std::size_t claimAt = 0;
        // For "  glyph z_dot ż": first is 2, nameStart 6, the blank 5, so claimAt is 6 within name
        // and then 14, where ż stands in raw.
        if (const auto blank = name.find_first_of(" \t"); blank != std::string_view::npos) {
            claimAt = blank;
            while (claimAt < name.size() && IsBlank(name[claimAt]))
                ++claimAt;
            claim = name.substr(claimAt);
            claimAt += first + nameStart;
            name = name.substr(0, blank);
        }
        glyph_ = TGlyph{};
        // Rows starts with eight zeros; cleared, it holds only the rows ReadRow pushes.
        glyph_.Rows.clear();
        glyph_.Name = std::string(name);
        glyph_.Where = {file_, number, ColumnAt(raw, first)};
        // A header that fails below still owns its rows, so they are counted and raise no orphan
        // errors, but FinishGlyph drops the glyph.
        glyphValid_ = false;
        if (name.empty()) {
            Error(number, column, "expected a name after 'glyph'");
            return;
        }
        // More than one character after the name reads as a name with a blank in it, as it always has.
        if (!claim.empty() && !ClaimedCharacter(claim)) {
            Error(number, column,
                  "'" + PrintableExcerpt(line.substr(nameStart)) +
                      "' is not a C identifier: expected letters, digits and '_', not starting with a digit");
            return;
        }
        if (!IsCIdentifier(name)) {
            Error(number, column,
                  "'" + PrintableExcerpt(name) +
                      "' is not a C identifier: expected letters, digits and '_', not "
                      "starting with a digit");
            return;
        }
        if (IsCKeyword(name)) {
            Error(number, column, "'" + std::string(name) + "' is a C/C++ keyword and cannot name an array");
            return;
        }
        if (IsReservedName(name)) {
            glyph_.Name = UsableName(name);
            Warn(number, column,
                 "'" + std::string(name) + "' is a name the Arduino core already has: read as '" +
                     glyph_.Name + "'");
        }
        if (const auto seen = names_.find(glyph_.Name); seen != names_.end()) {
            Error(number, column,
                  "duplicate name '" + glyph_.Name + "': first used on line " + std::to_string(seen->second));
            return;
        }
        if (!claim.empty()) {
            // Holds a value: an unreadable claim returned above.
            const auto claimed = ClaimedCharacter(claim);
            if (const auto seen = claims_.find(*claimed); seen != claims_.end()) {
                Error(number, ColumnAt(raw, claimAt),
                      "'" + PrintableExcerpt(claim) + "' is drawn by '" + seen->second.first + "' (line " +
                          std::to_string(seen->second.second) + ") already: a character has one glyph");
                return;
            }
            // Name and character are recorded only once every check passed, so a failed header
            // leaves both free for later glyphs.
            claims_.emplace(*claimed, std::make_pair(glyph_.Name, number));
            glyph_.Draws = *claimed;
        }
        names_.emplace(glyph_.Name, number);
        glyphValid_ = true;
    }

    void ReadRow(std::string_view raw, std::size_t first, std::string_view line, int number) {
        // Bad rows count toward the height too; only the eleventh row reports, later ones just
        // keep the glyph invalid.
        ++rowsSeen_;
        if (rowsSeen_ > kTallGlyphRows) {
            if (rowsSeen_ == kTallGlyphRows + 1)
                Error(number, ColumnAt(raw, first),
                      "glyph '" + Printable(glyph_.Name) + "' has more than 10 rows: expected 8 or 10");
            glyphValid_ = false;
            return;
        }
        std::uint8_t value = 0;
        int cells = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Cells are UTF-8 characters, so "ż" is one cell quoted whole by CharacterAt; a blank
            // inside the row is a cell and fails.
            if ((static_cast<unsigned char>(line[i]) & 0xc0) == 0x80)
                continue;
            ++cells;
            if (cells > kGlyphCols) {
                Error(number, ColumnAt(raw, first + i),
                      "row has more than 5 cells: expected 5 of '#' (lit) or '.' (unlit)");
                glyphValid_ = false;
                return;
            }
            const char c = line[i];
            if (c != kLit && c != kUnlit) {
                Error(number, ColumnAt(raw, first + i),
                      "'" + Printable(CharacterAt(line, i)) +
                          "' is neither lit nor unlit: expected '#' or '.'");
                glyphValid_ = false;
                return;
            }
            // The leftmost cell ends in bit 4: ".#.#." gives 0b01010, 10.
            value = static_cast<std::uint8_t>((value << 1) | (c == kLit ? 1 : 0));
        }
        if (cells < kGlyphCols) {
            Error(number, ColumnAt(raw, first + line.size()),
                  "row has " + std::to_string(cells) + " cell" + (cells == 1 ? "" : "s") +
                      ": expected 5 of '#' (lit) or '.' (unlit)");
            glyphValid_ = false;
            return;
        }
        glyph_.Rows.push_back(value);
    }

    void FinishGlyph() {
        if (!inGlyph_)
            return;
        inGlyph_ = false;
        // rowsSeen_ is reset before any early return; invalid glyphs and those over 10 rows were
        // reported already and are dropped here.
        const int rows = rowsSeen_;
        rowsSeen_ = 0;
        if (!glyphValid_ || rows > kTallGlyphRows)
            return;
        if (!IsGlyphHeight(rows)) {
            Error(glyph_.Where.Line, glyph_.Where.Column,
                  "glyph '" + glyph_.Name + "' has " + std::to_string(rows) + " row" +
                      (rows == 1 ? "" : "s") + ": expected 8 (or 10 for the 5 x 10 font)");
            return;
        }
        glyph_.Height = rows;
        // A later glyph of the other height is reported against the first one and left out.
        if (result_.Set.Glyphs.empty()) {
            result_.Set.Height = rows;
        } else if (rows != result_.Set.Height) {
            const auto& firstGlyph = result_.Set.Glyphs.front();
            Error(glyph_.Where.Line, glyph_.Where.Column,
                  "glyph '" + glyph_.Name + "' has " + std::to_string(rows) + " rows but '" +
                      firstGlyph.Name + "' (line " + std::to_string(firstGlyph.Where.Line) + ") has " +
                      std::to_string(result_.Set.Height) + ": a set has glyphs of one height");
            return;
        }
        result_.Set.Glyphs.push_back(std::move(glyph_));
    }

    std::string_view text_;
    std::string file_;
    TReadResult result_;
    // Name to the line of its header, for duplicate messages.
    std::map<std::string, int> names_;
    // Claimed character to the name and line of the glyph that drew it first.
    std::map<char32_t, std::pair<std::string, int>> claims_;
    TGlyph glyph_;
    bool inGlyph_ = false;
    bool glyphValid_ = false;
    bool reportedOrphanRow_ = false;
    // Row lines since the last header, valid or not.
    int rowsSeen_ = 0;
};

} // namespace

TReadResult ReadGlyphFile(std::string_view text, const std::string& fileName) {
    // A fresh reader for each call, so names and claims never carry over between files.
    return TGlyphFileReader(text, fileName).Read();
}

std::string WriteGlyphFile(const TGlyphSet& set) {
    // The ';' line is skipped on reading; each glyph follows a blank line and gets exactly Height
    // rows, row value 10 written as ".#.#.".
    std::string out = "; glyphkiln glyph file: 5 x " + std::to_string(set.Height) + ", '#' lit, '.' unlit\n";
    for (const auto& glyph : set.Glyphs) {
        out += "\nglyph " + glyph.Name + (glyph.Draws != 0 ? " " + ClaimText(glyph.Draws) : "") + "\n";
        for (int row = 0; row < glyph.Height; ++row) {
            for (int col = 0; col < kGlyphCols; ++col)
                out += glyph.Lit(row, col) ? kLit : kUnlit;
            out += '\n';
        }
    }
    return out;
}

bool LooksLikeGlyphFile(std::string_view text) {
    // With complete true GlyphFileStart never returns nullopt; value_or only unwraps.
    return GlyphFileStart(text, true).value_or(false);
}

std::optional<bool> GlyphFileStart(std::string_view text, bool complete) {
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto [end, next] = LineEnd(text, at);
        // An unfinished line, or a CR whose LF may be still to come.
        const bool ended = complete || !(end >= text.size() || (text[end] == '\r' && end + 1 == text.size()));
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        at = next;
        if (line.empty() || line.starts_with(';') || line.starts_with("//")) {
            // An unended blank or comment line may still become a header or be followed by one, so
            // nothing is decided yet.
            if (!ended)
                return std::nullopt;
            continue;
        }
        // The first word decides as soon as it is whole: a long first line need not end first.
        if (!ended && (line == "/" || (line.size() <= kHeaderWord.size() && kHeaderWord.starts_with(line))))
            return std::nullopt;
        // Only leading blanks were removed, so "glyph " counts as a header; line[5] is the byte
        // after the word.
        return line.starts_with(kHeaderWord) && (line.size() == kHeaderWord.size() || IsBlank(line[5]));
    }
    // Nothing but blank and comment lines: undecided for an incomplete text, false for a whole
    // one.
    if (!complete)
        return std::nullopt;
    return false;
}
