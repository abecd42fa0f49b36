// Big fonts: characters drawn over k x m cells of the display (big digits for clocks and meters), read from
// their text form, in which each character is drawn dot by dot:
//
//   ; comment lines start with ';' or '//'; blank lines are free
//   char 1
//   ....###.......     every character the same size: 5 dots per cell across, 8 per cell down,
//   ...####.......     '#' lit and '.' unlit
//   ...
#pragma once

#include "fit/DotPicture.h"

#include <string>
#include <string_view>
#include <vector>

struct TBigCharacter {
    std::string Text; // the one character it draws, UTF-8
    int Line = 0;     // where its "char" line is in the file (0 when it came from elsewhere)
    TDotPicture Dots;
};

struct TBigFont {
    int Columns = 0; // cells across one character
    int Lines = 0;   // cells down
    std::vector<TBigCharacter> Characters;
};

// Where the text form is wrong (1-based line and column) and why.
struct TBigFontError {
    int Line = 0;
    int Column = 0;
    std::string Message;
};

struct TBigFontRead {
    TBigFont Font;
    std::vector<TBigFontError> Errors; // the font must not be used when there is any
};

TBigFontRead ReadBigFont(std::string_view text);

// The character's cells, line by line.
std::vector<TCellDots> CharacterCells(const TBigFont& font, const TBigCharacter& character);
