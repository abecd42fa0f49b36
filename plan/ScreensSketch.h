// The sketch of a program's screens: every screen's text and characters in flash, and one showScreen(n)
// that loads only the characters that change, in an order that never changes a character the display
// shows.
#pragma once

#include "sketch/Sketch.h"

#include <cstdint>
#include <string>
#include <vector>

struct TSketchScreen {
    std::string Name;
    std::vector<int> Wanted;                      // per slot, the index of its character, or -1 (any)
    std::vector<std::vector<std::uint8_t>> Lines; // codes, every line the display's width; 0-7 the slots
};

struct TScreensSketchInput {
    std::vector<TGlyph> Characters; // 5 x 8, each pattern once; Wanted indexes it
    std::vector<TSketchScreen> Screens;
    TSketchOptions Options;   // library, wiring, size; Origin names the screens file
    int SecondsPerScreen = 3; // loop() steps through the screens in order, this long each
};

// The whole sketch, or why there is none.
TSketch MakeScreensSketch(const TScreensSketchInput& input);
