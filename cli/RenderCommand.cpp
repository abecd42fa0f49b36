// glyphkiln-cli render: a picture of a character LCD showing the glyphs, as PNG or SVG.
#include "base/AsciiText.h"
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/Output.h"
#include "cli/Picture.h"
#include "cli/TextOption.h"
#include "sketch/Sketch.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The defaults give a 16x2 display in the first colour scheme at scale 6 with ROM a00. An empty
// Text means the loaded glyphs themselves are drawn, one per cell.
struct TRenderOptions {
    TInputOptions Input;
    std::string Output;
    std::string Size = "16x2";
    std::string Scheme = std::string(kSchemes[0].Caption);
    int Scale = 6;
    std::vector<std::string> Text; // one per display line: the screen shows it, the ROM's characters too
    std::string Rom = "a00";
    bool Fallback = false; // --fallback: the least frequent letters as the ROM's nearest
};

// "White on Blue", "white on blue" and "white-on-blue" all name the first scheme.
const TScheme* FindScheme(std::string text) {
    // Hyphens become spaces before the case-insensitive comparison. A null result means no scheme
    // matched, which the --scheme check reports as an error.
    std::replace(text.begin(), text.end(), '-', ' ');
    for (const auto& scheme : kSchemes) {
        if (EqualIgnoringAsciiCase(text, scheme.Caption))
            return &scheme;
    }
    return nullptr;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The comparison ignores case, so "SHOT.PNG" ends with ".png"; a suffix longer than the text
    // never matches.
    return text.size() >= suffix.size() &&
           EqualIgnoringAsciiCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

// Loads the glyphs, sets the size, scheme and scale, and lays out --text if it was given. It then
// renders SVG or PNG according to the output name and writes the result. The size and scheme are
// used without further checks because their option checks have already refused values that do not
// parse.
int RunRender(const TRenderOptions& options, TCliContext& context) {
    const auto loaded = LoadGlyphs(options.Input, context);
    if (loaded.Status != TLoadStatus::Ok)
        return ExitCodeFor(loaded.Status);
    if (NoCharactersFound(loaded, options.Input, context))
        return kExitBadInput;
    TPictureOptions picture;
    const auto size = ParseDisplaySize(options.Size);
    picture.Columns = size.Value->Columns;
    picture.Lines = size.Value->Rows;
    picture.Scheme = *FindScheme(options.Scheme);
    picture.Scale = options.Scale;
    TGlyphSet shown;
    if (!options.Text.empty()) {
        const auto screen = LoadScreenText(options.Text, options.Rom, options.Fallback, loaded.Set,
                                           size.Value->Columns, size.Value->Rows, context);
        if (!screen)
            return kExitBadInput;
        shown = *screen;
    }
    // Without text, each glyph takes one cell, and glyphs beyond Columns × Lines are dropped with
    // a warning; for example, 40 glyphs on 16x2 show the first 32.
    const auto cells = static_cast<std::size_t>(picture.Columns * picture.Lines);
    if (options.Text.empty() && loaded.Set.Glyphs.size() > cells) {
        context.Err << "glyphkiln-cli: warning: " << loaded.Set.Glyphs.size() << " glyphs on a display of "
                    << cells << " characters: the first " << cells << " are shown\n";
    }
    const TGlyphSet& drawn = options.Text.empty() ? loaded.Set : shown;
    // Only a name ending in .svg selects SVG; "-" and .png names give PNG.
    const bool svg = EndsWith(options.Output, ".svg");
    const std::string bytes = svg ? RenderSvg(drawn, picture) : RenderPng(drawn, picture);
    if (bytes.empty()) {
        context.Error("cannot make the picture");
        return kExitBadInput;
    }
    return WriteOutput(options.Output, bytes, context) ? kExitOk : kExitBadInput;
}

} // namespace

void AddRenderCommand(CLI::App& app, TCliContext& context) {
    auto options = std::make_shared<TRenderOptions>();
    CLI::App* render =
        app.add_subcommand("render", "Draw the glyphs on a picture of a character LCD (PNG or SVG)");
    AddInputOptions(*render, options->Input);
    render
        ->add_option("-o,--output", options->Output,
                     "The picture: a .png or .svg file (- writes PNG to standard output)")
        ->required()
        ->check(
            [](const std::string& path) {
                // The path must first pass CheckOutputName, and then it must be "-" or end in .png
                // or .svg, in any case.
                if (!CheckOutputName(path).empty())
                    return CheckOutputName(path);
                return path == "-" || EndsWith(path, ".png") || EndsWith(path, ".svg")
                           ? std::string()
                           : "the picture's name must end in .png or .svg";
            },
            "PICTURE");
    render
        ->add_option(
            "--size", options->Size,
            "Characters per line and lines, e.g. 16x2 (the default), 20x4, 8x1: a size the controller drives")
        ->check([](const std::string& text) { return ParseDisplaySize(text).Error; }, "CxL");
    // The help text for --scheme lists every scheme caption, separated by commas.
    std::string schemes;
    for (const auto& scheme : kSchemes)
        schemes += (schemes.empty() ? "" : ", ") + std::string(scheme.Caption);
    render->add_option("--scheme", options->Scheme, "Colours, as the main window names them: " + schemes)
        ->check(
            [](const std::string& text) {
                return FindScheme(text) ? std::string() : "unknown scheme '" + text + "'";
            },
            "SCHEME");
    render->add_option("--scale", options->Scale, "Pixels from one dot to the next (default 6)")
        ->check(CLI::Range(2, 64));
    AddTextOptions(*render, options->Text, options->Rom, options->Fallback);
    render->callback([options, &context] { context.ExitCode = RunRender(*options, context); });
}
