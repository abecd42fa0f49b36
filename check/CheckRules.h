// The checker's rules: one registry from which the rule names, check --help, the JSON and the README's
// rule table come. A rule is one function (in check/rules/) and one line of the registry.
#pragma once

#include "glyphs/Glyph.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class TSketchIndex;
class TReport;

enum class TCheckRule {
    CreateBeforeBegin,
    NeverStarted,
    PrintAfterCreate,
    WriteZero,
    SlotClash,
    TableOverrun,
    BadGlyph,
    ConstToRam,
    RamToProgmem,
    NulInString,
    HexEscape,
    TallMultiline,
    UnknownLibrary,
};

using TRuleFunction = void (*)(const TSketchIndex&, TReport&);

struct TCheckRuleInfo {
    TCheckRule Rule;
    std::string_view Name;      // as shown in brackets after a finding and given to switch the rule off
    std::string_view Summary;   // one line for --help and the README
    std::string_view CannotSee; // what it misses, for the README
    TRuleFunction Run;          // nullptr for a rule that another's function reports (ram-to-progmem)
};

extern const std::array<TCheckRuleInfo, 13> kCheckRules;

std::string_view CheckRuleName(TCheckRule rule);
std::optional<TCheckRule> CheckRuleByName(std::string_view name);

struct TFinding {
    // A warning is a mistake; a note says that the library-specific rules could not be applied to a
    // display, because its library cannot be told from the sketch.
    enum class TSeverity { Warning, Note };
    TSeverity Severity = TSeverity::Warning;
    TCheckRule Rule = TCheckRule::CreateBeforeBegin;
    TSourceLocation Where;
    std::string Message;
    std::string Fix;
};
