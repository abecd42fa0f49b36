// The sketch checker: the custom-character mistakes that compile and then show garbage (or do not compile
// for the library at hand), found in the files of a sketch by reading their tokens (no compiler, no
// preprocessor), each reported at its file, line and column.
#pragma once

#include "check/CheckRules.h"
#include "index/SketchIndex.h"

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TCheckOptions {
    std::set<TCheckRule> Disabled;
    bool IsEnabled(TCheckRule rule) const { return !Disabled.contains(rule); }
    void Disable(TCheckRule rule) { Disabled.insert(rule); }
};

// The findings in the files of one sketch (one program: a sketch folder's tabs and the sources beside
// them), ordered by file and position. A sketch that cannot be read whole (a binary file, far too many
// tokens) has no findings and says why in `error`.
std::vector<TFinding> CheckSketch(std::span<const TSketchSource> files, const TCheckOptions& options = {},
                                  std::string* error = nullptr);
// The same for one file.
std::vector<TFinding> CheckSource(std::string_view source, const std::string& fileName,
                                  const TCheckOptions& options = {});

// "FILE:LINE:COLUMN: warning: MESSAGE [rule]" and, on the next line, "    fix: FIX"; no final newline.
std::string FormatFinding(const TFinding& finding);

// The findings as one JSON array of objects: file, line, column, severity, rule, message, fix.
std::string FindingsToJson(const std::vector<TFinding>& findings);
