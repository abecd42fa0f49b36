// glyphkiln-cli check: the custom-character mistakes in sketches, reported where they are, as compilers do.
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "glyphs/Check.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

namespace {

struct TCheckArguments {
    std::vector<std::string> Files;
    std::string Format = "text";
    std::vector<std::string> Disabled;
};

std::string RuleList() {
    std::string text = "Rules (switch one off with --disable NAME):\n";
    for (const auto& info : kCheckRules) {
        std::string name(info.Name);
        name.resize(std::max<std::size_t>(name.size(), 21), ' ');
        text += "  " + name + std::string(info.Summary) + "\n";
    }
    text +=
        "A note (not a warning) says that a rule could not be applied because the display object's library\n"
        "cannot be told from the file. Exit status: 0 nothing found, 1 warnings, 2 unreadable file or "
        "usage error.";
    return text;
}

int RunCheck(const TCheckArguments& arguments, TCliContext& context) {
    TCheckOptions options;
    for (const auto& name : arguments.Disabled) {
        const auto rule = CheckRuleByName(name);
        if (!rule) {
            std::string names;
            for (const auto& info : kCheckRules)
                names += (names.empty() ? "" : ", ") + std::string(info.Name);
            context.Error("unknown rule '" + name + "'; the rules are " + names);
            return kExitUsage;
        }
        options.Disable(*rule);
    }
    const bool json = arguments.Format == "json";
    std::vector<TFinding> all;
    bool unreadable = false;
    bool warned = false;
    for (const auto& path : arguments.Files) {
        const auto input = TInputText::Read(path, context);
        if (!input) {
            unreadable = true;
            continue;
        }
        auto findings = CheckSource(input->Text(), input->Name, options);
        for (auto& finding : findings) {
            warned = warned || finding.Severity == TFinding::TSeverity::Warning;
            if (!json)
                context.Out << FormatFinding(finding) << '\n';
            else
                all.push_back(std::move(finding));
        }
    }
    if (json)
        context.Out << FindingsToJson(all);
    context.Out.flush();
    if (unreadable)
        return kExitUsage;
    return warned ? kExitBadInput : kExitOk;
}

} // namespace

void AddCheckCommand(CLI::App& app, TCliContext& context) {
    auto arguments = std::make_shared<TCheckArguments>();
    CLI::App* check = app.add_subcommand(
        "check", "Find the custom-character mistakes in sketches: FILE:LINE:COLUMN: warning: ... [rule]");
    check
        ->add_option("FILE", arguments->Files,
                     "Arduino sketches, C or C++ sources and headers; - reads "
                     "standard input")
        ->required();
    check->add_option("--format", arguments->Format, "text (one finding and its fix per two lines) or json")
        ->check(CLI::IsMember({"text", "json"}));
    check->add_option("--disable", arguments->Disabled, "Switch a rule off (repeat, or separate by commas)")
        ->type_name("RULE")
        ->allow_extra_args(false)
        ->delimiter(',');
    check->footer(RuleList());
    check->callback([arguments, &context] { context.ExitCode = RunCheck(*arguments, context); });
}
