// Complete Arduino sketches that load a glyph set into the LCD controller's character RAM and show it, for
// each LCD library whose record (arduino/LcdLibraries) has a sketch form, and the parsing of the options that
// shape them.
#pragma once

#include "arduino/LcdLibraries.h"
#include "base/Parsed.h"
#include "display/Controller.h"
#include "glyphs/Glyph.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The record of the LCD library table whose facts and sketch form the sketch for that library follows.
const TLcdLibraryInfo& LcdLibraryFor(TLcdLibraryId library);

// Where the arrays live: plain RAM arrays, const arrays, or const arrays in program memory (PROGMEM).
enum class TSketchStorage { Plain, Const, Progmem };

inline constexpr std::array<std::pair<TSketchStorage, std::string_view>, 3> kSketchStorageNames = {{
    {TSketchStorage::Plain, "plain"},
    {TSketchStorage::Const, "const"},
    {TSketchStorage::Progmem, "progmem"},
}};

// Arduino pins of the parallel wiring, in the constructor's order: RS, E, D4, D5, D6, D7.
using TParallelPins = std::array<int, 6>;
// As in the LiquidCrystal library's own examples.
inline constexpr TParallelPins kDefaultParallelPins = {12, 11, 5, 4, 3, 2};
inline constexpr int kDefaultI2cAddress = 0x27;

struct TSketchOptions {
    TLcdLibraryId Library = TLcdLibraryId::LiquidCrystal;
    TDisplaySize Size;
    // The backpack's I2C address; hd44780_I2Cexp finds it itself unless one is given.
    std::optional<int> Address;
    TParallelPins Pins = kDefaultParallelPins;
    TSketchStorage Storage = TSketchStorage::Plain;
    // What the glyphs came from, named in the sketch's first comment; may be empty.
    std::string Origin;
    // Lines of text to show in place of the glyphs one after another: each line's codes (TextToCodes), from
    // the start of the display's line of the same number.
    std::vector<std::vector<std::uint8_t>> Text;
};

// The sketch, or why there is none.
struct TSketch {
    std::string Text;
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

// The whole sketch: includes, the display object, the arrays, setup() that starts the display, loads every
// glyph and shows them in order on the first line, and an empty loop(). Fails when the set does not fit the
// controller (8 characters of 5 x 8, 4 of 5 x 10 on a one-line display), is empty, or a glyph's name is one
// the sketch needs for itself.
TSketch MakeSketch(const TGlyphSet& set, const TSketchOptions& options);

// The statements that show lines of codes from the start of each display line, for a display object named
// lcd: runs of printable ASCII as one print("..."), every other code (the custom characters' 0-15, the
// ROM's codes from 0x7E) by write(byte(n)) naming the set's glyph, so that no string holds a zero byte.
std::vector<std::string> TextStatements(const std::vector<std::vector<std::uint8_t>>& text,
                                        const TGlyphSet& set);

// What starts the display, for the other sketch writers: the comment lines on the library and its wiring
// with the includes, the display object, and setup()'s statements that start the display (indented, ending
// in a blank line); with height 10, in the 5 x 10 font on one line.
struct TSketchDisplayParts {
    std::string Library;
    std::string Object;
    std::string Start;
};
TSketchDisplayParts MakeSketchDisplayParts(const TSketchOptions& options, int height);

// A library by its sketch form's name (SketchLibraries()).
TParsed<TLcdLibraryId> ParseLcdLibrary(std::string_view text);
TParsed<TSketchStorage> ParseSketchStorage(std::string_view text);
// "0x27": a 7-bit I2C address in hexadecimal, 0x08-0x77.
TParsed<int> ParseI2cAddress(std::string_view text);
// "12,11,5,4,3,2": six different pin numbers 0-255.
TParsed<TParallelPins> ParseParallelPins(std::string_view text);
