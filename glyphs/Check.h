// The sketch checker: the custom-character mistakes that compile and then show garbage, found in C, C++ and
// Arduino source by reading its tokens (no compiler, no preprocessor), each reported at its line and column.
#pragma once

#include "glyphs/Glyph.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TCheckRule {
    CreateBeforeBegin,
    PrintAfterCreate,
    WriteZero,
    SlotRange,
    TooManySlots,
    BadGlyph,
    ConstToRam,
    RamToProgmem,
    NulInString,
    TallMultiline,
};

struct TCheckRuleInfo {
    TCheckRule Rule;
    std::string_view Name;    // as shown in brackets after a finding and given to switch the rule off
    std::string_view Summary; // one line for --help
};

extern const std::array<TCheckRuleInfo, 10> kCheckRules;

std::string_view CheckRuleName(TCheckRule rule);
std::optional<TCheckRule> CheckRuleByName(std::string_view name);

struct TFinding {
    // A warning is a mistake; a note says that a rule could not be applied because the library of the
    // display object cannot be told from the file, and what would be wrong if it is one of those libraries.
    enum class TSeverity { Warning, Note };
    TSeverity Severity = TSeverity::Warning;
    TCheckRule Rule = TCheckRule::CreateBeforeBegin;
    TSourceLocation Where;
    std::string Message;
    std::string Fix;
};

struct TCheckOptions {
    std::array<bool, kCheckRules.size()> Enabled{true, true, true, true, true, true, true, true, true, true};
    bool IsEnabled(TCheckRule rule) const { return Enabled[static_cast<std::size_t>(rule)]; }
    void Disable(TCheckRule rule) { Enabled[static_cast<std::size_t>(rule)] = false; }
};

// The findings in one source text, ordered by position. fileName is only used in the findings' places.
std::vector<TFinding> CheckSource(std::string_view source, const std::string& fileName,
                                  const TCheckOptions& options = {});

// "FILE:LINE:COLUMN: warning: MESSAGE [rule]" and, on the next line, "    fix: FIX"; no final newline.
std::string FormatFinding(const TFinding& finding);

// The findings as one JSON array of objects: file, line, column, severity, rule, message, fix.
std::string FindingsToJson(const std::vector<TFinding>& findings);
