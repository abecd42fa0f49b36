// --text and --rom, which render, show and sketch share: lines of text on the display, with the
// controller's ROM characters beside the custom ones.
#pragma once

#include "cli/CliContext.h"
#include "display/DisplayText.h"
#include "glyphs/Glyph.h"

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// Adds --text LINE (repeatable, one per display line) and --rom a00|a02 to a command.
void AddTextOptions(CLI::App& command, std::vector<std::string>& lines, std::string& rom);

// The lines as codes, checked against the display's size and the glyphs loaded; nullopt after printing
// "glyphkiln-cli: error: --text: line L: column C: ...".
std::optional<TScreenText> ReadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                          const TGlyphSet& set, int columns, int displayLines,
                                          const TCliContext& context);

// Every cell of the display showing the lines (see ScreenCells), or nullopt after printing why not.
std::optional<TGlyphSet> LoadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                        const TGlyphSet& set, int columns, int displayLines,
                                        const TCliContext& context);

// The ROM a --rom value names (checked when the option was read).
TCharacterRom RomOption(const std::string& rom);
