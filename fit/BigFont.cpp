// Reading the big font's text form.
#include "fit/BigFont.h"

#include "base/Utf8.h"

#include <algorithm>
#include <optional>

namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF files read like LF ones. A line
// that is all blanks gives an empty view.
std::string_view Trim(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// A character being read: its rows of dots as written, checked when it ends.
struct TPending {
    TBigCharacter Character;
    // Each row's text is kept as written, so Finish can compare the widths once the character
    // ends.
    std::vector<std::string> Rows;
    // Runs alongside Rows and holds each row's line in the file, so a row of the wrong width is
    // reported where it stands.
    std::vector<int> RowLines;
};

// Keeps the result and the character being read across lines. Read moves the result out, so one
// reader serves one text.
class TReader {
public:
    TBigFontRead Read(std::string_view text) {
        int lineNumber = 0;
        std::size_t at = 0;
        // A UTF-8 byte order mark is skipped so that it does not become part of the first line.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            at = 3;
        // The `<=` reads a last line that has no newline. A text ending in '\n' gives one last
        // empty line, which ReadLine skips. For example, "char 1\n" reads "char 1", then "" at
        // position 7.
        while (at <= text.size()) {
            auto end = text.find('\n', at);
            if (end == std::string_view::npos)
                end = text.size();
            ++lineNumber;
            ReadLine(text.substr(at, end - at), lineNumber);
            at = end + 1;
        }
        // No 'char' line follows the last character to end it, so it is checked and kept here.
        Finish();
        // Reported only when nothing else failed, as with an empty or comment-only text. An empty
        // text still counts one line.
        if (result_.Errors.empty() && result_.Font.Characters.empty())
            Error(lineNumber, 1, "no characters: a character starts with a line 'char X'");
        return std::move(result_);
    }

private:
    void Error(int line, int column, std::string message) {
        result_.Errors.push_back({line, column, std::move(message)});
    }

    void ReadLine(std::string_view raw, int lineNumber) {
        const auto line = Trim(raw);
        if (line.empty() || line.starts_with(';') || line.starts_with("//"))
            return;
        // A 1-based column counted in bytes from the raw line, with a tab as one column.
        const int column = static_cast<int>(raw.find_first_not_of(" \t")) + 1;
        // A bare "char" is taken here so that it is reported as lacking its character rather than
        // as a bad row of dots.
        if (line.starts_with("char ") || line == "char") {
            // Ending the previous character first puts it into Characters, so the duplicate check
            // below also sees it.
            Finish();
            const auto name = Trim(line.substr(4));
            const auto decoded = name.empty() ? std::nullopt : DecodeUtf8(name, 0);
            // The decoded character must take up the whole name, so "char ab" is refused.
            if (!decoded || decoded->second != name.size()) {
                Error(lineNumber, column, "'char' takes one character: 'char 0', 'char :', 'char °'");
                return;
            }
            // Names are compared byte for byte. The first drawing is kept and the later one
            // refused.
            for (const auto& done : result_.Font.Characters) {
                if (done.Text == name) {
                    Error(lineNumber, column,
                          "'" + std::string(name) + "' is drawn twice (first on line " +
                              std::to_string(done.Line) + ")");
                    return;
                }
            }
            pending_.emplace();
            pending_->Character.Text = std::string(name);
            pending_->Character.Line = lineNumber;
            return;
        }
        // After a refused 'char' line pending_ is also empty, so that character's rows reach this
        // error too.
        if (!pending_) {
            Error(lineNumber, column, "dots before the first 'char X' line");
            return;
        }
        const auto bad = line.find_first_not_of("#.");
        if (bad != std::string_view::npos) {
            // The column points at the first bad byte. For "  #x." the column is 3, plus 1, giving
            // 4.
            Error(lineNumber, column + static_cast<int>(bad),
                  "'" + std::string(line.substr(bad, 1)) + "' is neither lit nor unlit: expected '#' or '.'");
            return;
        }
        // Widths are not checked yet: Finish compares all rows at once.
        pending_->Rows.emplace_back(line);
        pending_->RowLines.push_back(lineNumber);
    }

    // Checks the character's size against the cells and the first character, and keeps it.
    void Finish() {
        if (!pending_)
            return;
        // Moved out and reset before any check, so every early return below leaves no pending
        // character, and a failing character is dropped.
        TPending pending = std::move(*pending_);
        pending_.reset();
        auto& character = pending.Character;
        const std::string name = "'" + character.Text + "'";
        if (pending.Rows.empty()) {
            Error(character.Line, 1, name + " has no dots");
            return;
        }
        const auto width = pending.Rows.front().size();
        // Each row is compared with the first. Only the first mismatch is reported, at that row's
        // own line.
        for (std::size_t r = 1; r < pending.Rows.size(); ++r) {
            if (pending.Rows[r].size() != width) {
                Error(pending.RowLines[r], 1,
                      name + ": a row of " + std::to_string(pending.Rows[r].size()) +
                          " dots; its first row has " + std::to_string(width));
                return;
            }
        }
        const int dotsAcross = static_cast<int>(width);
        const int dotsDown = static_cast<int>(pending.Rows.size());
        // For example, 10 x 16 dots is 2 x 2 cells, while 12 dots across fails.
        if (dotsAcross % kCellCols != 0 || dotsDown % kCellRows != 0) {
            Error(character.Line, 1,
                  name + " is " + std::to_string(dotsAcross) + " x " + std::to_string(dotsDown) +
                      " dots: a character is whole cells, a multiple of 5 dots across and 8 down");
            return;
        }
        auto& font = result_.Font;
        // The first accepted character fixes the font's size. Characters refused before it do not.
        if (font.Characters.empty() && font.Columns == 0) {
            font.Columns = dotsAcross / kCellCols;
            font.Lines = dotsDown / kCellRows;
        } else if (dotsAcross != font.Columns * kCellCols || dotsDown != font.Lines * kCellRows) {
            Error(character.Line, 1,
                  name + " is " + std::to_string(dotsAcross / kCellCols) + " x " +
                      std::to_string(dotsDown / kCellRows) + " cells, but the font's characters are " +
                      std::to_string(font.Columns) + " x " + std::to_string(font.Lines) +
                      " (the first one's size): every character must be the same size");
            return;
        }
        // Lit is filled row by row at y * width + x, with 1 for '#', matching TDotPicture's
        // layout.
        character.Dots = BlankPicture(dotsAcross, dotsDown);
        for (int y = 0; y < dotsDown; ++y) {
            for (int x = 0; x < dotsAcross; ++x) {
                character.Dots.Lit[static_cast<std::size_t>(y * dotsAcross + x)] =
                    pending.Rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? 1 : 0;
            }
        }
        // Only characters that pass every check are kept, in file order.
        font.Characters.push_back(std::move(character));
    }

    TBigFontRead result_;
    std::optional<TPending> pending_;
};

} // namespace

TBigFontRead ReadBigFont(std::string_view text) {
    return TReader().Read(text);
}

std::vector<TCellDots> CharacterCells(const TBigFont& font, const TBigCharacter& character) {
    return CutCells(character.Dots, font.Columns, font.Lines);
}
