#include "cli/TextOption.h"

#include "display/CharacterRom.h"

#include <CLI/CLI.hpp>

void AddTextOptions(CLI::App& command, std::vector<std::string>& lines, std::string& rom) {
    command
        .add_option("--text", lines,
                    "A line of text on the display (repeat for each line): \\0 to \\7 show the custom "
                    "characters, \\xNN any code, and the ROM's characters (°, ¥, →, Greek, katakana, "
                    "accented letters) stand as themselves")
        // One line per --text: a FILE after it is no second line.
        ->allow_extra_args(false);
    command
        .add_option("--rom", rom,
                    "The controller's character ROM: a00 (Japanese standard, the default) or "
                    "a02 (European)")
        ->check(
            [](const std::string& text) {
                TCharacterRom parsed;
                return ParseCharacterRom(text, parsed) ? std::string()
                                                       : "unknown ROM '" + text + "' (expected a00 or a02)";
            },
            "ROM");
}

TCharacterRom RomOption(const std::string& rom) {
    TCharacterRom parsed = TCharacterRom::A00;
    ParseCharacterRom(rom, parsed);
    return parsed;
}

std::optional<TScreenText> ReadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                          const TGlyphSet& set, int columns, int displayLines,
                                          const TCliContext& context) {
    auto screen = ScreenText(lines, RomOption(rom), columns, displayLines);
    std::string error = screen.Error;
    if (error.empty())
        error = CheckCustomCodes(screen, set.Glyphs.size(), set.Height == kTallGlyphRows);
    if (!error.empty()) {
        context.Error("--text: " + error);
        return std::nullopt;
    }
    return screen;
}

std::optional<TGlyphSet> LoadScreenText(const std::vector<std::string>& lines, const std::string& rom,
                                        const TGlyphSet& set, int columns, int displayLines,
                                        const TCliContext& context) {
    const auto screen = ReadScreenText(lines, rom, set, columns, displayLines, context);
    if (!screen)
        return std::nullopt;
    return ScreenCells(*screen, set, RomOption(rom), columns, displayLines);
}
