// The checker's rules: one registry from which the rule names, check --help, the JSON and the README's
// rule table come. A rule is one file in check/rules/ named after it (its record, description and
// examples at the top) and one line of the registry (CheckRules.cpp).
#pragma once

#include "glyphs/Glyph.h"

#include <span>
#include <string>
#include <string_view>

class TSketchIndex;
class TReport;
struct TCheckRuleInfo;

// A rule is known by its record.
using TCheckRule = const TCheckRuleInfo*;

using TRuleFunction = void (*)(const TSketchIndex&, TReport&);

struct TCheckRuleInfo {
    std::string_view Name;      // as shown in brackets after a finding and given to switch the rule off
    std::string_view Summary;   // one line for --help and the README
    std::string_view CannotSee; // what it misses, for the README
    // A small sketch with the mistake, on which the rule reports, and the same sketch mended, on which the
    // checker reports nothing; the tests run both.
    std::string_view Mistake;
    std::string_view Fixed;
    TRuleFunction Run; // nullptr for a rule that the report itself gives (unknown-library)
};

// In the order --help and the README list them and the checker runs them.
std::span<const TCheckRule> CheckRules();

std::string_view CheckRuleName(TCheckRule rule);
// nullptr for a name no rule has.
TCheckRule CheckRuleByName(std::string_view name);

struct TFinding {
    // A warning is a mistake; a note says that the library-specific rules could not be applied to a
    // display, because its library cannot be told from the sketch.
    enum class TSeverity { Warning, Note };
    TSeverity Severity = TSeverity::Warning;
    TCheckRule Rule = nullptr;
    TSourceLocation Where;
    std::string Message;
    std::string Fix;
};
