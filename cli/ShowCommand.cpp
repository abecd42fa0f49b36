// glyphkiln-cli show: every glyph found, with its name, place and row values, drawn in the terminal.
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/Output.h"
#include "cli/TextOption.h"
#include "glyphs/TextDrawing.h"
#include "sketch/Sketch.h"

#include <CLI/CLI.hpp>

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fields that AddShowCommand binds to the options; Width 0 means --width was not given, so RunShow
// asks TerminalWidth, and Size is only read when Text is not empty.
struct TShowOptions {
    TInputOptions Input;
    bool Ascii = false;
    int Width = 0;
    std::vector<std::string> Text; // one per display line: the display is drawn showing it
    std::string Rom = "a00";
    bool Fallback = false; // --fallback: the least frequent letters as the ROM's nearest
    std::string Size = "16x2";
};

// $COLUMNS wins when atoi gives a positive number ("abc" or "0" gives 0 and falls through); the
// terminal is asked only when standard output is one, so output sent to a pipe or file is laid out
// at 80 columns.
int TerminalWidth() {
    if (const char* columns = std::getenv("COLUMNS")) {
        const int value = std::atoi(columns);
        if (value > 0)
            return value;
    }
    winsize size{};
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// With --text, the display showing those lines replaces the glyph list entirely; without it, the
// list of names and places comes first, then the drawings. The size.Value dereference relies on
// the --size check having already turned away any size that does not parse.
int RunShow(const TShowOptions& options, TCliContext& context) {
    const auto loaded = LoadGlyphs(options.Input, context);
    if (loaded.Status != TLoadStatus::Ok)
        return ExitCodeFor(loaded.Status);
    if (!options.Text.empty()) {
        const auto size = ParseDisplaySize(options.Size);
        const auto cells = LoadScreenText(options.Text, options.Rom, options.Fallback, loaded.Set,
                                          size.Value->Columns, size.Value->Rows, context);
        if (!cells)
            return kExitBadInput;
        const std::string text = DrawDisplay(*cells, size.Value->Columns, options.Ascii);
        return WriteOutput("-", text, context) ? kExitOk : kExitBadInput;
    }
    // An empty set is reported on standard error but still ends with success, as there was nothing
    // wrong with the input itself.
    if (loaded.Set.Glyphs.empty()) {
        context.Err << "glyphkiln-cli: no glyphs found\n";
        return kExitOk;
    }
    TDrawingOptions drawing;
    drawing.Ascii = options.Ascii;
    drawing.Width = options.Width > 0 ? options.Width : TerminalWidth();
    const std::string text = ListGlyphs(loaded.Set) + "\n" + DrawGlyphs(loaded.Set, drawing);
    return WriteOutput("-", text, context) ? kExitOk : kExitBadInput;
}

} // namespace

void AddShowCommand(CLI::App& app, TCliContext& context) {
    // Shared so the callback below keeps the options alive after this function returns; CLI11
    // fills them while parsing and runs the callback once show is chosen.
    auto options = std::make_shared<TShowOptions>();
    CLI::App* show =
        app.add_subcommand("show", "Draw each glyph in the terminal with its name, place and row values");
    AddInputOptions(*show, options->Input);
    show->add_flag("--ascii", options->Ascii, "Draw with '#' and '.' instead of Unicode half blocks");
    show->add_flag(
        "-v,--verbose", options->Input.Notes,
        "Name each array of a source that is not read as a glyph, and why (as notes on standard error)");
    show->add_option("--width", options->Width,
                     "Columns to fill (default: the terminal's, or $COLUMNS, or 80)")
        ->check(CLI::Range(1, 10000));
    AddTextOptions(*show, options->Text, options->Rom, options->Fallback);
    // The check passes when ParseDisplaySize gives an empty Error, so a value such as "16x" stops
    // the parse before RunShow runs.
    show->add_option("--size", options->Size,
                     "With --text: characters per line and lines, e.g. 16x2 (the default), 20x4")
        ->check([](const std::string& text) { return ParseDisplaySize(text).Error; }, "CxL");
    show->callback([options, &context] { context.ExitCode = RunShow(*options, context); });
}
