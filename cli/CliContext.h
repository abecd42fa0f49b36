// What every command of glyphkiln-cli shares: its streams, the command line for banners, the exit status.
#pragma once

#include <iosfwd>
#include <string>

// Exit statuses: success, bad input (a file that cannot be read or holds errors), a usage error.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

struct TCliContext {
    std::ostream& Out;
    std::ostream& Err;
    std::string CommandLine; // "glyphkiln-cli convert a.glyphs --to header", for banners of generated files
    int ExitCode = kExitOk;  // set by the command that ran
    mutable bool OutFailed = false; // standard output's failure was reported: once is enough

    // "glyphkiln-cli: error: MESSAGE" on standard error.
    void Error(const std::string& message) const;
};
