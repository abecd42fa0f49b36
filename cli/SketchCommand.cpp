// glyphkiln-cli sketch: a complete Arduino sketch for one of four LCD libraries that loads the glyphs into
// the controller and shows them.
#include "base/Printable.h"
#include "cli/CliContext.h"
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/Output.h"
#include "cli/TextOption.h"
#include "live/LiveSketch.h"
#include "sketch/Sketch.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Raw option values; an empty string means the option was left out, since the notEmpty checks in
// AddSketchCommand turn away an explicitly empty value.
struct TSketchArguments {
    TInputOptions Input;
    std::string Library;
    std::string Size;
    std::string Address;
    std::string Pins;
    std::string Storage = "plain";
    std::string Output = "-";
    std::vector<std::string> Text; // one per display line, shown in place of the glyphs in a row
    std::string Rom = "a00";
    bool Fallback = false; // --fallback: the least frequent letters as the ROM's nearest
    bool Live = false;
    int BusKilohertz = 0; // --i2c-clock; 0 when not given
};

// The options' values, or a usage error (exit status 2) before any file is read.
bool ParseOptions(const TSketchArguments& arguments, TSketchOptions& options, bool& sizeGiven,
                  const TCliContext& context) {
    // Library comes first because whether --address or --pins is allowed depends on the chosen
    // library's constructor form. The first value that fails to parse is printed and ends the
    // check, leaving options partly filled.
    const auto library = ParseLcdLibrary(arguments.Library);
    if (!library.Value) {
        context.Error(library.Error);
        return false;
    }
    options.Library = *library.Value;
    const auto storage = ParseSketchStorage(arguments.Storage);
    if (!storage.Value) {
        context.Error(storage.Error);
        return false;
    }
    options.Storage = *storage.Value;
    // Reported back so the caller can pick a one-line display for 5 x 10 glyphs only when the user
    // did not name a size.
    sizeGiven = !arguments.Size.empty();
    if (sizeGiven) {
        const auto size = ParseDisplaySize(arguments.Size);
        if (!size.Value) {
            context.Error(size.Error);
            return false;
        }
        options.Size = *size.Value;
    }
    const auto& form = LcdLibraryFor(options.Library).Sketch;
    // Only a ParallelPins constructor takes pins; every other form is treated as I2C and takes an
    // address, so each option is turned away for the other kind.
    const bool parallel = form.Constructor == TSketchConstructor::ParallelPins;
    if (!arguments.Address.empty()) {
        if (parallel) {
            context.Error("--address is for the I2C libraries; " + std::string(form.Name) +
                          " is wired in parallel (see --pins)");
            return false;
        }
        const auto address = ParseI2cAddress(arguments.Address);
        if (!address.Value) {
            context.Error(address.Error);
            return false;
        }
        options.Address = *address.Value;
    }
    if (!arguments.Pins.empty()) {
        if (!parallel) {
            context.Error("--pins is for liquidcrystal; the I2C libraries are wired through their backpack");
            return false;
        }
        const auto pins = ParseParallelPins(arguments.Pins);
        if (!pins.Value) {
            context.Error(pins.Error);
            return false;
        }
        options.Pins = *pins.Value;
    }
    return true;
}

// sketch --live: the sketch that glyphkiln-cli live talks to; the characters come later, over the port.
int RunLiveSketch(const TSketchArguments& arguments, const TCliContext& context) {
    // The live sketch carries no glyphs of its own, so any input file, transform or --text is a
    // usage error rather than something silently ignored.
    if (!arguments.Input.Files.empty() || !arguments.Input.Transforms.empty()) {
        context.Error("sketch --live reads no FILE: glyphkiln-cli live sends the characters to the board");
        return kExitUsage;
    }
    if (!arguments.Text.empty()) {
        context.Error("sketch --live shows no --text: glyphkiln-cli live --text sends it to the board");
        return kExitUsage;
    }
    TSketchOptions options;
    bool sizeGiven = false;
    if (!ParseOptions(arguments, options, sizeGiven, context))
        return kExitUsage;
    // Any height other than kTallGlyphRows, including one not given, builds the sketch for short
    // glyphs.
    const int height = arguments.Input.Height == kTallGlyphRows ? kTallGlyphRows : kShortGlyphRows;
    if (!sizeGiven && height == kTallGlyphRows)
        options.Size.Rows = 1;
    // Checked after ParseOptions because the library must be known first.
    if (arguments.BusKilohertz != 0 && options.Library == TLcdLibraryId::LiquidCrystal) {
        context.Error("--i2c-clock is for the I2C libraries; liquidcrystal is wired in parallel");
        return kExitUsage;
    }
    const TSketch sketch =
        MakeLiveSketch(options, height, arguments.BusKilohertz == 0 ? 100 : arguments.BusKilohertz);
    if (!sketch.Ok()) {
        context.Error(sketch.Error);
        return kExitUsage;
    }
    return WriteOutput(arguments.Output, sketch.Text, context) ? kExitOk : kExitBadInput;
}

// Options are checked before any file is read, so a bad option gives exit 2 even when the files
// could not be loaded.
int RunSketch(const TSketchArguments& arguments, const TCliContext& context) {
    if (arguments.Live)
        return RunLiveSketch(arguments, context);
    // Without --live the clock has no use, so giving it is a usage error rather than being
    // dropped.
    if (arguments.BusKilohertz != 0) {
        context.Error("--i2c-clock is for the live sketch (sketch --live)");
        return kExitUsage;
    }
    if (arguments.Input.Files.empty()) {
        context.Error("FILE is required (or --live for the sketch that glyphkiln-cli live talks to)");
        return kExitUsage;
    }
    TSketchOptions options;
    bool sizeGiven = false;
    if (!ParseOptions(arguments, options, sizeGiven, context))
        return kExitUsage;
    const TLoaded loaded = LoadGlyphs(arguments.Input, context);
    if (loaded.Status != TLoadStatus::Ok)
        return ExitCodeFor(loaded.Status);
    // 5 x 10 characters show only on a display driven as one line.
    if (!sizeGiven && loaded.Set.Height == kTallGlyphRows)
        options.Size.Rows = 1;
    // Names the inputs for the sketch's header; files "a.h" and "-" give "a.h, standard input".
    // Only the file name is kept, made printable so it cannot break the comment it lands in.
    for (const auto& file : arguments.Input.Files) {
        if (!options.Origin.empty())
            options.Origin += ", ";
        options.Origin += file == "-" ? "standard input"
                                      : PrintableInComment(std::filesystem::path(file).filename().string());
    }
    // Copied because a --text layout may return a set with the letters the text needs added.
    TGlyphSet set = loaded.Set;
    // Laid out against options.Size after the one-line default above, so with 5 x 10 glyphs and no
    // --size only one line of text fits.
    if (!arguments.Text.empty()) {
        const auto layout = ReadScreenText(arguments.Text, arguments.Rom, arguments.Fallback, loaded.Set,
                                           options.Size.Columns, options.Size.Rows, context);
        if (!layout)
            return kExitBadInput;
        options.Text = layout->Lines;
        set = layout->Set;
    }
    const TSketch sketch = MakeSketch(set, options);
    // A sketch that cannot be made is blamed on the input (bad input) rather than on usage, unlike
    // in RunLiveSketch.
    if (!sketch.Ok()) {
        context.Error(sketch.Error);
        return kExitBadInput;
    }
    return WriteOutput(arguments.Output, sketch.Text, context) ? kExitOk : kExitBadInput;
}

} // namespace

void AddSketchCommand(CLI::App& app, TCliContext& context) {
    auto arguments = std::make_shared<TSketchArguments>();
    auto* command = app.add_subcommand(
        "sketch", "Write a complete Arduino sketch that loads the glyphs into the display and shows them");
    AddInputOptions(*command, arguments->Input);
    std::string libraries = "LCD library the sketch is written for:";
    // Pads each library name to the longest one plus two spaces so the summaries line up; with a
    // longest name of 14, a 13-character name gets 3 spaces.
    std::size_t nameWidth = 0;
    for (const auto* library : SketchLibraries())
        nameWidth = std::max(nameWidth, library->Sketch.Name.size());
    for (const auto* library : SketchLibraries()) {
        const auto& form = library->Sketch;
        libraries += "\n  " + std::string(form.Name) + std::string(nameWidth - form.Name.size() + 2, ' ') +
                     std::string(form.Summary);
    }
    command->add_option("-l,--library", arguments->Library, libraries)->required();
    // An empty value is a mistake in the command, not a request for the default.
    const auto notEmpty = [](const std::string& value) {
        return value.empty() ? std::string("an empty value; leave the option out for the default")
                             : std::string();
    };
    command
        ->add_option(
            "--size", arguments->Size,
            "Display size as COLUMNSxLINES (default 16x2; 16x1 for 5 x 10 glyphs, which need one line)")
        ->check(notEmpty, "SIZE");
    command
        ->add_option(
            "--address", arguments->Address,
            "I2C address of the backpack in hexadecimal (default 0x27; hd44780-i2cexp finds it itself)")
        ->check(notEmpty, "ADDRESS");
    command
        ->add_option("--pins", arguments->Pins,
                     "liquidcrystal's pins RS,E,D4,D5,D6,D7 (default 12,11,5,4,3,2)")
        ->check(notEmpty, "PINS");
    command->add_option("--storage", arguments->Storage,
                        "Where the arrays live: plain, const or progmem (program memory) (default plain)");
    command
        ->add_option(
            "-o,--output", arguments->Output,
            "Write the sketch to FILE, replaced only when its content changes (default: standard output)")
        ->check(CheckOutputName, "FILE");
    AddTextOptions(*command, arguments->Text, arguments->Rom, arguments->Fallback);
    // FILE is made optional here because --live takes none; RunSketch itself demands it when
    // --live is absent.
    command->get_option("FILE")->required(false);
    command->add_flag(
        "--live", arguments->Live,
        "Write the sketch that glyphkiln-cli live talks to (no FILE; --height 10 for the 5 x 10 "
        "font; --storage does not apply)");
    command
        ->add_option("--i2c-clock", arguments->BusKilohertz,
                     "With --live: the I2C bus in kHz, 100 (the default: the PCF8574's limit) or 400 (a "
                     "backpack with a PCA8574)")
        ->check(CLI::IsMember({100, 400}));
    command->callback([arguments, &context] { context.ExitCode = RunSketch(*arguments, context); });
}
