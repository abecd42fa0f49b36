/*
 * Parses a screens file line by line into its settings, named screens and their '|' text lines,
 * collecting each error with file, line and column instead of stopping at the first. Settings are
 * accepted only before the first screen and 'order' only once; a file with no screens and no other
 * error gets one error of its own.
 */
#include "plan/ScreensFile.h"

#include "base/Printable.h"

namespace {

// Strips spaces and tabs from both ends: "  ab \t" gives "ab", and an all-blank view gives an
// empty one.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

TScreensFile ReadScreensFile(std::string_view text, const std::string& fileName) {
    TScreensFile file;
    auto fail = [&](int line, int column, std::string message) {
        file.Diagnostics.push_back(
            {TDiagnostic::TSeverity::Error, {fileName, line, column}, std::move(message)});
    };
    // A UTF-8 byte order mark is skipped so the first line's word still matches.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos) {
        fail(0, 0, "binary file (it holds a NUL byte): not read");
        return file;
    }
    int number = 0;
    std::size_t at = 0;
    bool seenOrder = false;
    // Reading stops once 20 diagnostics have been gathered; later lines go unread.
    while (at < text.size() && file.Diagnostics.size() < 20) {
        auto end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(at, end - at);
        // CR LF counts as one line break and a lone CR or LF as one each, so line numbers match
        // any of the three endings.
        at = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'
                 ? end + 2
                 : end + 1;
        ++number;
        const auto indent = raw.find_first_not_of(" \t");
        // '#' marks a comment only as the first non-blank character.
        if (indent == std::string_view::npos || raw[indent] == '#')
            continue;
        const int column = static_cast<int>(indent) + 1;
        // Text after '|' is kept untrimmed, trailing blanks included, with its line number for
        // later errors.
        if (raw[indent] == '|') {
            if (file.Screens.empty()) {
                fail(number, column, "a line of text before the first 'screen NAME'");
                continue;
            }
            file.Screens.back().Lines.emplace_back(raw.substr(indent + 1));
            file.Screens.back().LineNumbers.push_back(number);
            continue;
        }
        const std::string_view line = Trim(raw);
        const auto space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
        if (word == "screen") {
            if (value.empty()) {
                fail(number, column, "'screen' needs a name");
                continue;
            }
            // A duplicate name is reported but the screen is still added, so the lines under it
            // still have a screen to join.
            for (const auto& screen : file.Screens) {
                if (screen.Name == value)
                    fail(number, column,
                         "a second screen named '" + Printable(value) + "' (the first is on line " +
                             std::to_string(screen.Line) + ")");
            }
            file.Screens.push_back({std::string(value), number, {}, {}});
            continue;
        }
        if (!file.Screens.empty() &&
            (word == "display" || word == "rom" || word == "glyphs" || word == "order")) {
            fail(number, column, "'" + std::string(word) + "' stands before the first screen");
            continue;
        }
        if (word == "display" && !value.empty()) {
            file.Size = value;
        } else if (word == "rom" && !value.empty()) {
            file.Rom = value;
        } else if (word == "glyphs" && !value.empty()) {
            file.GlyphFiles.emplace_back(value);
        } else if (word == "order" && (value == "listed" || value == "any") && !seenOrder) {
            file.AnyOrder = value == "any";
            seenOrder = true;
        } else if (word == "order") {
            fail(number, column, seenOrder ? "'order' is given twice" : "'order' is 'listed' or 'any'");
        } else if (word == "display" || word == "rom" || word == "glyphs") {
            fail(number, column, "'" + std::string(word) + "' needs a value");
        } else {
            fail(number, column,
                 "unknown line '" + PrintableExcerpt(line) +
                     "' (expected display, rom, glyphs, order, screen NAME, or '|' and a line of text)");
        }
    }
    if (file.Diagnostics.empty() && file.Screens.empty())
        fail(0, 0, "no screens (a screen starts with 'screen NAME')");
    return file;
}
