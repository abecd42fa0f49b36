/*
 * Reads a screens file, checks its display size and ROM, and loads the glyph files it names
 * together with those given on the command line. It then hands everything to PlanScreens, taking
 * the order from the option, or from the file when the option is empty. On any failure it prints
 * the diagnostics to the error stream and returns nullopt, with status set to the exit code to end
 * with.
 */
#include "cli/ScreensInput.h"

#include "base/Printable.h"
#include "cli/Inputs.h"
#include "display/Controller.h"

#include <ostream>

namespace {

std::string Folder(const std::string& path) {
    // Keeps the trailing slash so that a name can be appended: "dir/a.screens" gives "dir/", and a
    // bare name gives "", so its glyph files resolve from the working directory.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

bool IsScreensFile(const std::string& path) {
    // The name must be longer than 8 characters, so a bare ".screens" does not count.
    return path.size() > 8 && path.ends_with(".screens");
}

std::optional<TLoadedScreens> LoadScreens(const std::string& path, const TScreensInputOptions& options,
                                          const TCliContext& context, int& status) {
    // Status starts as bad input, so every early return reports that unless a later step sets
    // something else.
    status = kExitBadInput;
    const auto input = TInputText::Read(path, context);
    if (!input)
        return std::nullopt;
    const auto file = ReadScreensFile(input->Text(), input->Name);
    if (!file.Ok()) {
        for (const auto& diagnostic : file.Diagnostics)
            context.Err << FormatDiagnostic(diagnostic) << '\n';
        return std::nullopt;
    }
    TLoadedScreens loaded;
    loaded.Name = input->Name;
    // Any ROM text other than "a02" is labelled A00 here; ParseCharacterRom just below refuses
    // unknown ROMs.
    loaded.RomName = file.Rom == "a02" ? "A02" : "A00";
    const auto size = ParseDisplaySize(file.Size);
    if (!size.Value || !ParseCharacterRom(file.Rom, loaded.Rom)) {
        context.Err << input->Name << ": error: "
                    << (!size.Value ? size.Error
                                    : "unknown ROM '" + Printable(file.Rom) + "' (expected a00 or a02)")
                    << '\n';
        return std::nullopt;
    }
    TGlyphSet glyphs{kShortGlyphRows, {}};
    TInputOptions glyphInput;
    for (const auto& glyphFile : file.GlyphFiles)
        glyphInput.Files.push_back(glyphFile.starts_with('/') ? glyphFile : Folder(path) + glyphFile);
    glyphInput.Files.insert(glyphInput.Files.end(), options.GlyphFiles.begin(), options.GlyphFiles.end());
    if (!glyphInput.Files.empty()) {
        glyphInput.Height = kShortGlyphRows;
        auto read = LoadGlyphs(glyphInput, context);
        if (read.Status != TLoadStatus::Ok) {
            status = ExitCodeFor(read.Status);
            return std::nullopt;
        }
        glyphs = std::move(read.Set);
    }
    TScreensPlanOptions planOptions;
    planOptions.Rom = loaded.Rom;
    planOptions.Columns = size.Value->Columns;
    planOptions.Lines = size.Value->Rows;
    planOptions.Fallback = options.Fallback;
    planOptions.Order = options.Order.empty()    ? (file.AnyOrder ? TPlanOrder::Any : TPlanOrder::Listed)
                        : options.Order == "any" ? TPlanOrder::Any
                                                 : TPlanOrder::Listed;
    loaded.Plan = PlanScreens(file, input->Name, glyphs, planOptions);
    if (!loaded.Plan.Ok()) {
        for (const auto& diagnostic : loaded.Plan.Diagnostics)
            context.Err << FormatDiagnostic(diagnostic) << '\n';
        return std::nullopt;
    }
    status = kExitOk;
    return loaded;
}
