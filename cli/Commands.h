// The commands of glyphkiln-cli. Each lives in its own source file, cli/<Name>Command.cpp, which defines
//   void Add<Name>Command(CLI::App& app, TCliContext& context);
// adding a subcommand to app whose callback sets context.ExitCode. To add a command, write that file and
// add one line to the list below; cli/CMakeLists.txt picks up every cli/*Command.cpp.
#pragma once

#include "cli/CliContext.h"

namespace CLI {
class App;
}

#define GLYPHKILN_CLI_COMMANDS(COMMAND)                                                                      \
    COMMAND(Show)                                                                                            \
    COMMAND(Convert)                                                                                         \
    COMMAND(Render)                                                                                          \
    COMMAND(Check)                                                                                           \
    COMMAND(Sketch)                                                                                          \
    COMMAND(Live)                                                                                            \
    COMMAND(Plan)                                                                                            \
    COMMAND(Fit)

#define GLYPHKILN_DECLARE_COMMAND(Name) void Add##Name##Command(CLI::App& app, TCliContext& context);
GLYPHKILN_CLI_COMMANDS(GLYPHKILN_DECLARE_COMMAND)
#undef GLYPHKILN_DECLARE_COMMAND
