// glyphkiln-cli convert: glyphs to the glyph file, C declarations or a whole header.
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/Output.h"
#include "cli/TextOption.h"
#include "display/Controller.h"
#include "glyphs/CWriter.h"
#include "glyphs/GlyphFile.h"
#include "glyphs/Names.h"
#include "sketch/Sketch.h"

#include <CLI/CLI.hpp>

#include <map>
#include <memory>

namespace {

// Holds each option as CLI11 fills it in. Notation, Type and Storage stay strings until RunConvert
// maps them onto the enums in C, so the defaults here must be names that the matching --notation,
// --type and --storage checks accept.
struct TConvertOptions {
    TInputOptions Input;
    std::string To = "c";
    std::string Notation = "decimal";
    std::string Type = "byte";
    std::string Storage = "plain";
    TCOptions C;
    std::string Output = "-";
    std::string Guard;
    std::string Table = "glyphs";
    std::vector<std::string> Text; // lines of text: the letters they need join the glyphs
    std::string Rom = "a00";
    bool Fallback = false;
    std::string Size = "16x2";
};

// The statements that load the set and show the text, as comment lines for the user to copy into setup().
std::string TextComment(const TGlyphSet& set, const std::vector<std::vector<std::uint8_t>>& lines,
                        const std::string& prefix) {
    // When the set's height equals kTallGlyphRows, each glyph's createChar slot is its index
    // doubled. For example, the third glyph (i = 2) goes into slot 4; otherwise it goes into slot
    // 2.
    const int step = set.Height == kTallGlyphRows ? 2 : 1;
    // The caller passes prefix: ";" for a glyph file and "//" for C or a header. Every line,
    // including the leading blank-ish one, is made into a comment of that kind.
    std::string text = "\n" + prefix +
                       " The text, in setup() after lcd.begin(): each array into its slot, then the lines.\n";
    for (std::size_t i = 0; i < set.Glyphs.size(); ++i)
        text += prefix + "   lcd.createChar(" + std::to_string(static_cast<int>(i) * step) + ", " +
                set.Glyphs[i].Name + ");\n";
    text += prefix + "   lcd.setCursor(0, 0);\n";
    for (const auto& statement : TextStatements(lines, set))
        text += prefix + "   " + statement + "\n";
    return text;
}

// Turns the option strings into writer settings, loads the glyphs, optionally lays out --text,
// writes the chosen kind and returns the exit status for the callback.
int RunConvert(TConvertOptions& options, TCliContext& context) {
    const std::map<std::string, TCOptions::TNotation> notations{{"decimal", TCOptions::TNotation::Decimal},
                                                                {"hex", TCOptions::TNotation::Hex},
                                                                {"binary", TCOptions::TNotation::Binary},
                                                                {"arduino", TCOptions::TNotation::Arduino}};
    // at() would throw on an unknown name, but the --notation check only lets the four keys of
    // this map through.
    options.C.Notation = notations.at(options.Notation);
    // Any value but "uint8_t" falls to Byte. Likewise any storage but const or progmem falls to
    // Plain. The option checks allow nothing else.
    options.C.Type = options.Type == "uint8_t" ? TCOptions::TType::Uint8 : TCOptions::TType::Byte;
    options.C.Storage = options.Storage == "const"     ? TCOptions::TStorage::Const
                        : options.Storage == "progmem" ? TCOptions::TStorage::Progmem
                                                       : TCOptions::TStorage::Plain;
    // Load failures are reported by LoadGlyphs. ExitCodeFor only turns the status into a number.
    const auto loaded = LoadGlyphs(options.Input, context);
    if (loaded.Status != TLoadStatus::Ok)
        return ExitCodeFor(loaded.Status);
    if (NoCharactersFound(loaded, options.Input, context))
        return kExitBadInput;
    TGlyphSet set = loaded.Set;
    std::vector<std::vector<std::uint8_t>> lines;
    // With --text, the screen layout's set replaces the loaded one. Its lines are kept for the
    // trailing comment.
    if (!options.Text.empty()) {
        // Value is dereferenced without a test. This relies on the --size check having refused any
        // text for which ParseDisplaySize gives an Error.
        const auto size = ParseDisplaySize(options.Size);
        const auto layout = ReadScreenText(options.Text, options.Rom, options.Fallback, loaded.Set,
                                           size.Value->Columns, size.Value->Rows, context);
        if (!layout)
            return kExitBadInput;
        set = layout->Set;
        lines = layout->Lines;
    }
    std::string text;
    if (options.To == "glyphs") {
        text = WriteGlyphFile(set);
    } else if (options.To == "c") {
        text = WriteC(set, options.C);
    } else {
        THeaderOptions header;
        header.Command = context.CommandLine;
        header.TableName = options.Table;
        // The include guard comes from --guard if given, else from the -o file name, else GLYPHS_H
        // when writing to standard output.
        header.Guard = !options.Guard.empty()  ? options.Guard
                       : options.Output != "-" ? GuardFromFileName(options.Output)
                                               : "GLYPHS_H";
        // The header is refused, and nothing is written, when HeaderNameClash returns a message,
        // for example when a glyph name collides with a header name.
        if (const std::string clash = HeaderNameClash(set, header); !clash.empty()) {
            context.Error(clash);
            return kExitBadInput;
        }
        text = WriteHeader(set, options.C, header);
    }
    if (!options.Text.empty())
        text += TextComment(set, lines, options.To == "glyphs" ? ";" : "//");
    // "-" is standard output. A failed write is bad input (1), not a usage error.
    return WriteOutput(options.Output, text, context) ? kExitOk : kExitBadInput;
}

// Validator for --guard and --table. As CLI11 expects, an empty string accepts the name and any
// other text is the rejection message. The syntax check runs before the keyword and Arduino-name
// checks.
std::string CheckName(const std::string& text) {
    if (!IsCIdentifier(text))
        return "'" + text + "' is not a C identifier";
    if (IsCKeyword(text))
        return "'" + text + "' is a C/C++ keyword";
    if (IsReservedName(text))
        return "'" + text + "' is a name the Arduino core already has";
    return {};
}

} // namespace

// Registers the subcommand. Options are parsed into a TConvertOptions that the callback then hands
// to RunConvert.
void AddConvertCommand(CLI::App& app, TCliContext& context) {
    // CLI11 keeps references to these fields after this function returns. The shared_ptr, copied
    // into the callback, keeps them alive for as long as the app holds the callback.
    auto options = std::make_shared<TConvertOptions>();
    CLI::App* convert =
        app.add_subcommand("convert", "Write glyphs as a glyph file, C declarations or a header");
    AddInputOptions(*convert, options->Input);
    convert->add_option("--to", options->To, "What to write: glyphs, c (the default) or header")
        ->check(CLI::IsMember({"glyphs", "c", "header"}));
    convert
        ->add_option("-o,--output", options->Output,
                     "Write to this file, replaced whole and only when it changes (default: standard output)")
        ->check(CheckOutputName, "FILE");
    convert
        ->add_option("--notation", options->Notation,
                     "Values as decimal (10, the default), hex (0x0A), binary (0b01010) or arduino (B01010)")
        ->check(CLI::IsMember({"decimal", "hex", "binary", "arduino"}));
    convert->add_option("--type", options->Type, "Element type: byte (the default) or uint8_t")
        ->check(CLI::IsMember({"byte", "uint8_t"}));
    convert->add_option("--storage", options->Storage, "plain (the default), const, or progmem (flash)")
        ->check(CLI::IsMember({"plain", "const", "progmem"}));
    convert->add_flag("--one-per-line", options->C.OnePerLine, "One value per line, the row drawn beside it");
    convert
        ->add_option("--guard", options->Guard, "Header: the include guard (default: from the -o file name)")
        ->check(CheckName);
    convert
        ->add_option("--table", options->Table,
                     "Header: the name of the table of all glyphs (default: glyphs)")
        ->check(CheckName);
    // Binds the shared text options (--text and the ROM and fallback settings it uses) to the same
    // fields ReadScreenText reads.
    AddTextOptions(*convert, options->Text, options->Rom, options->Fallback);
    convert
        ->add_option("--size", options->Size,
                     "With --text: characters per line and lines, e.g. 16x2 (the default), 20x4")
        ->check([](const std::string& text) { return ParseDisplaySize(text).Error; }, "CxL");
    // context is captured by reference, so it must outlive the parse that fires this callback.
    convert->callback([options, &context] { context.ExitCode = RunConvert(*options, context); });
}
