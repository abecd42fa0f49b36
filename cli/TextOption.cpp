/*
 * Adds --text, --rom and --fallback to a command and turns their values into a text layout or into
 * the display's cells. ReadScreenText lays the lines out against the loaded set and the display
 * size, printing an error or the --fallback warnings; LoadScreenText builds on it to produce every
 * cell the display shows.
 */
#include "cli/TextOption.h"

#include "display/CharacterRom.h"

#include <CLI/CLI.hpp>

#include <ostream>

// allow_extra_args(false) makes each --text take one value, so repeating the option is the only
// way to give more lines.
void AddTextOptions(CLI::App& command, std::vector<std::string>& lines, std::string& rom, bool& fallback) {
    command
        .add_option("--text", lines,
                    "A line of text on the display (repeat for each line), in any language: \\0 to \\7 "
                    "show the custom characters, \\xNN any code; the ROM's characters stand as "
                    "themselves, and letters and signs it lacks (ż, Ä, Ж, λ, €) take the free slots")
        // One line per --text: a FILE after it is no second line.
        ->allow_extra_args(false);
    command
        .add_option("--rom", rom,
                    "The controller's character ROM: a00 (Japanese standard, the default) or "
                    "a02 (European)")
        ->check(
            [](const std::string& text) {
                // Only whether ParseCharacterRom succeeds matters here; the parsed value is read
                // again later by RomOption.
                TCharacterRom parsed;
                return ParseCharacterRom(text, parsed) ? std::string()
                                                       : "unknown ROM '" + text + "' (expected a00 or a02)";
            },
            "ROM");
    command.add_flag("--fallback", fallback,
                     "When the text needs more slots than are free, show the least frequent letters as the "
                     "ROM's nearest (ż as z) until the rest fit");
}

// Starts from A00 so an unparsed value still yields a ROM; values given on the command line were
// already checked when the option was read.
TCharacterRom RomOption(const std::string& rom) {
    TCharacterRom parsed = TCharacterRom::A00;
    ParseCharacterRom(rom, parsed);
    return parsed;
}

std::optional<TTextLayout> ReadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                          bool fallback, const TGlyphSet& set, int columns, int displayLines,
                                          const TCliContext& context) {
    TTextLayoutOptions options;
    options.Rom = RomOption(rom);
    options.Columns = columns;
    options.Lines = displayLines;
    options.Fallback = fallback;
    // Any non-empty Error makes the whole layout fail, with the message prefixed by --text.
    auto layout = LayOutText(lines, set, options);
    if (!layout.Error.empty()) {
        context.Error("--text: " + layout.Error);
        return std::nullopt;
    }
    // Each letter that --fallback replaced with the ROM's nearest is a warning, not an error; the
    // layout is still returned.
    for (const auto& replaced : layout.Replaced)
        context.Err << "glyphkiln-cli: warning: --fallback: " << replaced << "\n";
    return layout;
}

std::optional<TGlyphSet> LoadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                        bool fallback, const TGlyphSet& set, int columns, int displayLines,
                                        const TCliContext& context) {
    const auto layout = ReadScreenText(lines, rom, fallback, set, columns, displayLines, context);
    if (!layout)
        return std::nullopt;
    TScreenText screen;
    screen.Lines = layout->Lines;
    // The cells use the layout's set, which holds the text's letters, and the same ROM, columns
    // and lines the layout was checked against.
    return ScreenCells(screen, layout->Set, RomOption(rom), columns, displayLines);
}
