// glyphkiln-cli check: the custom-character mistakes in sketches, reported where they are, as compilers do.
#include "arduino/Program.h"
#include "base/Printable.h"
#include "check/Check.h"
#include "cli/Commands.h"
#include "cli/Inputs.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

namespace {

// Filled by CLI11 while parsing; Format starts as text and Disabled holds rule names as typed.
struct TCheckArguments {
    std::vector<std::string> Files;
    std::string Format = "text";
    std::vector<std::string> Disabled;
};

std::string RuleList() {
    std::string text = "Rules (switch one off with --disable NAME):\n";
    for (const auto* info : CheckRules()) {
        // The summary wrapped at 80 columns, under its own start.
        constexpr std::size_t kIndent = 23;
        constexpr std::size_t kWidth = 80;
        std::string line = "  " + std::string(info->Name);
        // Pads the rule name out to column 23, where the summary starts, keeping at least one
        // space after a longer name.
        line.resize(std::max(line.size() + 1, kIndent), ' ');
        std::string_view words = info->Summary;
        while (!words.empty()) {
            const auto space = words.find(' ');
            const std::string_view word = words.substr(0, space);
            // A word moves to a fresh indented line when the line, trailing space included, would
            // pass 80 columns; the first word after the indent is always placed, so an overlong
            // word still appears rather than leaving empty lines.
            if (line.size() > kIndent && line.size() + word.size() > kWidth) {
                line.pop_back(); // the space after the last word
                text += line + "\n";
                line.assign(kIndent, ' ');
            }
            line += std::string(word) + " ";
            words = space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
        }
        // Drops the space left after the summary's last word.
        line.pop_back();
        text += line + "\n";
    }
    text += "A program is what the build compiles: a sketch folder, a PlatformIO project, or\n"
            "the files given together, with every file their local #includes reach.\n"
            "A note (not a warning) says that rules were not applied because the display's\n"
            "library cannot be told.\n"
            "Exit status: 0 nothing found, 1 warnings, 2 unreadable file or usage error.";
    return text;
}

int RunCheck(const TCheckArguments& arguments, TCliContext& context) {
    TCheckOptions options;
    // Every --disable name is checked before any file is read; one unknown name stops the run with
    // the usage status and the full list of rule names.
    for (const auto& name : arguments.Disabled) {
        const auto rule = CheckRuleByName(name);
        if (rule == nullptr) {
            std::string names;
            for (const auto* info : CheckRules())
                names += (names.empty() ? "" : ", ") + std::string(info->Name);
            context.Error("unknown rule '" + name + "'; the rules are " + names);
            return kExitUsage;
        }
        options.Disable(rule);
    }
    const bool json = arguments.Format == "json";
    std::vector<TFinding> all;
    bool unreadable = false;
    bool warned = false;
    std::vector<std::string> errors;
    const auto programs = ProgramsOf(arguments.Files, errors);
    for (const auto& error : errors) {
        context.Error(error);
        unreadable = true;
    }
    // Each program is checked on its own; an unreadable file is left out and the program is
    // checked with the rest, while a program with no readable file is skipped.
    for (const auto& program : programs) {
        std::vector<std::unique_ptr<TInputText>> inputs;
        std::vector<TSketchSource> sources;
        for (const auto& path : program.Files) {
            auto input = TInputText::Read(path, context);
            if (!input) {
                unreadable = true;
                continue;
            }
            sources.push_back({input->Name, input->Text()});
            inputs.push_back(std::move(input));
        }
        if (sources.empty())
            continue;
        std::string error;
        auto findings = CheckSketch(sources, options, &error);
        // An error from CheckSketch marks the run unreadable, but the findings it did return are
        // still printed.
        if (!error.empty()) {
            context.Error(error);
            unreadable = true;
        }
        for (auto& finding : findings) {
            // Names and text quoted from the source reach the terminal escaped.
            finding.Message = Printable(finding.Message);
            finding.Fix = Printable(finding.Fix);
            // Only warnings set the warning status; notes alone leave the run at kExitOk.
            warned = warned || finding.Severity == TFinding::TSeverity::Warning;
            // Text output prints each finding as it comes; JSON gathers the findings of every
            // program and writes a single document at the end.
            if (!json)
                context.Out << FormatFinding(finding) << '\n';
            else
                all.push_back(std::move(finding));
        }
    }
    if (json)
        context.Out << FindingsToJson(all);
    context.Out.flush();
    // kExitUsage wins even when warnings were found.
    if (unreadable)
        return kExitUsage;
    return warned ? kExitBadInput : kExitOk;
}

} // namespace

void AddCheckCommand(CLI::App& app, TCliContext& context) {
    // Shared so the callback below, which runs after this function returns, keeps the parsed
    // values alive; context is captured by reference and must outlive the app.
    auto arguments = std::make_shared<TCheckArguments>();
    CLI::App* check = app.add_subcommand(
        "check", "Find the custom-character mistakes in sketches: FILE:LINE:COLUMN: warning: ... [rule]");
    check
        ->add_option("FILE", arguments->Files,
                     "Arduino sketches, sketch folders, C or C++ sources and headers; - reads standard input")
        ->required();
    // IsMember rejects any other value at parse time, so RunCheck only ever sees text or json.
    check->add_option("--format", arguments->Format, "text (one finding and its fix per two lines) or json")
        ->check(CLI::IsMember({"text", "json"}));
    // Each --disable takes a single value, so a FILE after it is not swallowed as a rule name, and
    // "a,b" is split into two names.
    check->add_option("--disable", arguments->Disabled, "Switch a rule off (repeat, or separate by commas)")
        ->type_name("RULE")
        ->allow_extra_args(false)
        ->delimiter(',');
    check->footer(RuleList());
    // CLI11 runs this only when the check subcommand was given, storing RunCheck's status as the
    // exit code.
    check->callback([arguments, &context] { context.ExitCode = RunCheck(*arguments, context); });
}
