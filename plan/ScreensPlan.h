// A program's screens laid out and planned: each screen's text in codes, the characters it needs, the slot
// each takes, what each change of screen loads and puts on the bus, against reloading every screen whole.
#pragma once

#include "display/DisplayText.h"
#include "glyphs/Glyph.h"
#include "plan/ScreensFile.h"
#include "plan/SlotPlan.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPlannedScreen {
    std::string Name;
    std::vector<std::vector<std::uint8_t>> Lines; // every cell of the display; 0-7 the planned slots
    std::vector<int> Wanted;                      // per slot, the index into Characters, or -1
    std::vector<int> Loads;                       // slots loaded on entry from the screen before
    int WorstLoads = 0;                           // from any other screen
    int Cells = 0;                                // cells that show a character loaded on entry
    int Runs = 0;                                 // ... in runs of neighbouring cells on a line
    int CustomCells = 0;                          // cells that show any of the screen's own characters
    int CustomRuns = 0;
    std::vector<std::string> Replaced; // letters shown as a ROM character (fallback)
};

struct TScreensPlan {
    std::vector<TGlyph> Characters; // each pattern once, named after its first glyph or letter
    std::vector<TPlannedScreen> Screens;
    TPlanOrder Order = TPlanOrder::Listed;
    int Columns = 16;
    int Lines = 2;
    std::vector<TDiagnostic> Diagnostics; // errors with their place in the screens file
    bool Ok() const { return Diagnostics.empty(); }
};

struct TScreensPlanOptions {
    TCharacterRom Rom = TCharacterRom::A00;
    int Columns = 16;
    int Lines = 2;
    bool Fallback = false; // letters beyond the slots fall back to ROM characters, least frequent first
    TPlanOrder Order = TPlanOrder::Listed;
};

// Lays out and plans the screens of `file` (named `fileName` in messages) with the user's glyphs.
TScreensPlan PlanScreens(const TScreensFile& file, const std::string& fileName, const TGlyphSet& glyphs,
                         const TScreensPlanOptions& options);

// Bytes the controller receives on entering a screen: every cell written (those that are to show a slot
// about to change, blank), then each character loaded (its address and 8 rows), then the cells that show
// them (an address for each run of neighbours, a code for each cell). Reloading all loads every character
// of the screen, in the same safe order.
int ControllerBytesOnEntry(const TScreensPlan& plan, const TPlannedScreen& screen);
int NaiveControllerBytes(const TScreensPlan& plan, const TPlannedScreen& screen);

// Bytes on an I2C backpack's bus for bytes the controller receives: LiquidCrystal_I2C 1.1.2 sends each
// half of a byte as three one-byte transmissions (data, E high, E low), each after the address byte.
inline constexpr int kI2cBytesPerControllerByte = 12;
