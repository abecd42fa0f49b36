// --text, --rom and --fallback, which render, show, sketch, convert and live share: lines of text on the
// display in any language, with the controller's ROM characters beside the custom ones.
#pragma once

#include "cli/CliContext.h"
#include "display/DisplayText.h"
#include "display/TextLayout.h"
#include "glyphs/Glyph.h"

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// Adds --text LINE (repeatable, one per display line), --rom a00|a02 and --fallback to a command.
void AddTextOptions(CLI::App& command, std::vector<std::string>& lines, std::string& rom, bool& fallback);

// The lines as codes and the set that shows them (the glyphs loaded, then the letters the text needs),
// checked against the display's size and the slots; nullopt after printing
// "glyphkiln-cli: error: --text: line L: column C: ...". The letters --fallback replaced are said as
// warnings.
std::optional<TTextLayout> ReadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                          bool fallback, const TGlyphSet& set, int columns, int displayLines,
                                          const TCliContext& context);

// Every cell of the display showing the lines (see ScreenCells), or nullopt after printing why not.
std::optional<TGlyphSet> LoadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                        bool fallback, const TGlyphSet& set, int columns, int displayLines,
                                        const TCliContext& context);

// The ROM a --rom value names (checked when the option was read).
TCharacterRom RomOption(const std::string& rom);
