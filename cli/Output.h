// Writing a command's result: to standard output, or to a file replaced whole and atomically, and only when
// its content changes, so that build tools see no change and rebuild nothing.
#pragma once

#include "cli/CliContext.h"

#include <string>
#include <string_view>

// path "-" or empty: standard output. False after printing "glyphkiln-cli: error: cannot write ...";
// the old file is then untouched.
bool WriteOutput(const std::string& path, std::string_view content, const TCliContext& context);
