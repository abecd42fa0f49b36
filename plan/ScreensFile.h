// The screens file: a program's screens as the display shows them, in plain text.
//
//   # comment lines start with '#'; blank lines are free
//   display 20x4        the display's size (default 16x2)
//   rom a02             the character ROM (default a00)
//   glyphs icons.glyphs the user's own characters (a glyph file or a source; repeatable; relative to this
//   file) order any           the program may go from any screen to any other (default: listed, in turn)
//   screen Clock        a screen and its name, then its lines:
//   |12:34 \{bell}      a line: everything after '|', exactly; \{name} shows the user's character of that
//   name
//
// Settings come before the first screen. Errors name FILE:LINE:COLUMN.
#pragma once

#include "glyphs/Glyph.h"

#include <string>
#include <string_view>
#include <vector>

struct TScreensFileScreen {
    std::string Name;
    int Line = 0;                   // where "screen" stands
    std::vector<std::string> Lines; // the text after '|', as written
    std::vector<int> LineNumbers;
};

struct TScreensFile {
    std::string Size = "16x2";
    std::string Rom = "a00";
    bool AnyOrder = false;
    std::vector<std::string> GlyphFiles; // as written
    std::vector<TScreensFileScreen> Screens;
    std::vector<TDiagnostic> Diagnostics; // errors, each with its place
    bool Ok() const { return Diagnostics.empty(); }
};

TScreensFile ReadScreensFile(std::string_view text, const std::string& fileName);
