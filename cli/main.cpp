// glyphkiln-cli: the companion of the Glyphkiln window for sets of custom characters, on the command line.
#include "base/Printable.h"
#include "cli/CliContext.h"
#include "cli/Commands.h"
#include "cli/Output.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <utility>

namespace {

// An argument as a shell reads it back: bare when it is plain, else in quotes; control characters as $'\n'.
// Quoted words never end in a backslash, so the command line can stand at the end of a // comment.
std::string ShellWord(const std::string& word) {
    if (!word.empty() &&
        word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                               "_@%+=:,./-") == std::string::npos)
        return word;
    if (Printable(word) == word && word.find('\\') == std::string::npos) {
        std::string quoted = "'";
        for (const char c : word)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
    std::string quoted = "$'";
    for (const char c : word) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return Printable(quoted) + "'";
}

} // namespace

void TCliContext::Error(const std::string& message) const {
    Err << "glyphkiln-cli: error: " << Printable(message) << '\n';
}

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    TCliContext context{std::cout, std::cerr, "glyphkiln-cli", kExitOk};
    for (int i = 1; i < argc; ++i)
        context.CommandLine += " " + ShellWord(argv[i]);

    CLI::App app{"Sets of custom characters for HD44780 character LCDs: read them from glyph files and "
                 "Arduino sources, show, convert and render them.",
                 "glyphkiln-cli"};
    app.set_version_flag("--version", std::string("glyphkiln-cli ") + GLYPHKILN_VERSION);
    app.require_subcommand(1);
    app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
        const auto chosen = failed->get_subcommands();
        const std::string help = chosen.empty() ? "glyphkiln-cli --help"
                                                : "glyphkiln-cli " + chosen.front()->get_name() + " --help";
        return "glyphkiln-cli: error: " + Printable(error.what()) + "\nSee '" + help + "'.\n";
    });

#define GLYPHKILN_ADD_COMMAND(Name) Add##Name##Command(app, context);
    GLYPHKILN_CLI_COMMANDS(GLYPHKILN_ADD_COMMAND)
#undef GLYPHKILN_ADD_COMMAND

    // A first word that is no option and no command: name it, rather than say a command is missing.
    if (argc > 1 && argv[1][0] != '-') {
        bool known = false;
        std::string commands;
        const std::function<bool(const CLI::App*)> all = [](const CLI::App*) { return true; };
        for (const auto* command : std::as_const(app).get_subcommands(all)) {
            known = known || command->check_name(argv[1]);
            commands += (commands.empty() ? "" : ", ") + command->get_name();
        }
        if (!known) {
            context.Error("unknown command '" + std::string(argv[1]) + "'; the commands are " + commands);
            context.Err << "See 'glyphkiln-cli --help'.\n";
            return kExitUsage;
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error, std::cout, std::cerr);
        // --help and --version succeed only once their text is out.
        if (!FlushStandardOutput(context))
            return kExitBadInput;
        return code == 0 ? kExitOk : kExitUsage;
    }
    if (!FlushStandardOutput(context) && context.ExitCode == kExitOk)
        return kExitBadInput;
    return context.ExitCode;
}
