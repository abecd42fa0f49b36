// Sketches and headers for fitted pictures and big fonts: the custom patterns and the code of every cell in
// program memory, loaded and drawn by a short loop, for the four libraries of the sketch writer.
#pragma once

#include "sketch/Sketch.h"

#include <cstdint>
#include <string>
#include <vector>

// A fitted picture: Codes holds Lines rows of Columns codes (slots 0-7 or ROM codes), shown from the
// display's column Column and line Line.
struct TFittedPicture {
    std::vector<std::vector<std::uint8_t>> Patterns; // 8 rows each, one per slot from 0
    std::vector<std::vector<std::uint8_t>> Codes;
    int Column = 0;
    int Line = 0;
};

// A big font fitted: for every character (Characters[i], its code as the ROM shows it, for the strings the
// sketch's printBig takes) Lines x Columns codes, line by line.
struct TFittedFont {
    std::vector<std::vector<std::uint8_t>> Patterns;
    std::vector<std::uint8_t> Characters;
    std::vector<std::vector<std::uint8_t>> Cells; // per character, Lines * Columns codes
    int Columns = 0;
    int Lines = 0;
    std::vector<std::uint8_t> Show; // the codes printBig shows in setup(), from the first line's start
    std::string ShowText;           // the same as the user wrote it, for the comment
};

TSketch MakePictureSketch(const TFittedPicture& picture, const TSketchOptions& options);
TSketch MakeBigFontSketch(const TFittedFont& font, const TSketchOptions& options);

// A header of the patterns and the codes (arrays in program memory), guarded by guard.
std::string MakePictureHeader(const TFittedPicture& picture, const std::string& guard,
                              const std::string& command);
std::string MakeBigFontHeader(const TFittedFont& font, const std::string& guard, const std::string& command);
