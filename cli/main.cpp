// glyphkiln-cli: the companion of the Glyphkiln window for sets of custom characters, on the command line.
#include "cli/CliContext.h"
#include "cli/Commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

void TCliContext::Error(const std::string& message) const {
    Err << "glyphkiln-cli: error: " << message << '\n';
}

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    TCliContext context{std::cout, std::cerr, "glyphkiln-cli", kExitOk};
    for (int i = 1; i < argc; ++i)
        context.CommandLine += std::string(" ") + argv[i];

    CLI::App app{"Sets of custom characters for HD44780 character LCDs: read them from glyph files and "
                 "Arduino sources, show, convert and render them.",
                 "glyphkiln-cli"};
    app.set_version_flag("--version", std::string("glyphkiln-cli ") + GLYPHKILN_VERSION);
    app.require_subcommand(1);
    app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
        const auto chosen = failed->get_subcommands();
        const std::string help = chosen.empty() ? "glyphkiln-cli --help"
                                                : "glyphkiln-cli " + chosen.front()->get_name() + " --help";
        return "glyphkiln-cli: error: " + std::string(error.what()) + "\nSee '" + help + "'.\n";
    });

#define GLYPHKILN_ADD_COMMAND(Name) Add##Name##Command(app, context);
    GLYPHKILN_CLI_COMMANDS(GLYPHKILN_ADD_COMMAND)
#undef GLYPHKILN_ADD_COMMAND

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error, std::cout, std::cerr);
        return code == 0 ? kExitOk : kExitUsage;
    }
    std::cout.flush();
    return context.ExitCode;
}
