// Writing a command's result: to standard output, or to a file replaced whole and atomically, and only when
// its content changes, so that build tools see no change and rebuild nothing.
#pragma once

#include "cli/CliContext.h"

#include <string>
#include <string_view>

// path "-" (or /dev/stdout): standard output. A regular file (or a new one) is replaced through a temporary
// file beside it, keeping its mode and, where the process may set it, its owner; a target that exists and
// is no regular file (a device, FIFO or socket) is written as a stream and never replaced. False after
// printing "glyphkiln-cli: error: cannot write 'FILE': REASON"; a regular target is then untouched and no
// temporary file is left, also when the process is stopped by SIGINT, SIGTERM or SIGHUP while writing.
bool WriteOutput(const std::string& path, std::string_view content, const TCliContext& context);

// Checks that standard output took everything written to it; false after printing the reason.
bool FlushStandardOutput(const TCliContext& context);

// The check of an -o option: an empty name is a usage error, not standard output.
std::string CheckOutputName(const std::string& path);
