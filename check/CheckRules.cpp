/*
 * Builds the rule registry from one macro list. Each entry declares the record kRule<Name> that
 * its rule file defines and puts that record's address into a constant array. That array's order
 * is the order CheckRules hands out. A rule is identified by the address of its record, so two
 * rules compare equal only when they are the same record. Lookup by name walks the array from the
 * front.
 */
#include "check/CheckRules.h"

#include <array>

// The registry: one line per rule, in the order the checker runs them and --help and the README list them
// (the first rule to meet a display whose library cannot be told places its note). Each names the record
// kRule<Name> of check/rules/<Name>.cpp.
#define GLYPHKILN_CHECK_RULES(RULE)                                                                          \
    RULE(CreateBeforeBegin)                                                                                  \
    RULE(NeverStarted)                                                                                       \
    RULE(PrintAfterCreate)                                                                                   \
    RULE(WriteZero)                                                                                          \
    RULE(SlotClash)                                                                                          \
    RULE(RewriteShown)                                                                                       \
    RULE(UnloadedSlot)                                                                                       \
    RULE(TableOverrun)                                                                                       \
    RULE(BadGlyph)                                                                                           \
    RULE(ConstToRam)                                                                                         \
    RULE(RamToProgmem)                                                                                       \
    RULE(NulInString)                                                                                        \
    RULE(HexEscape)                                                                                          \
    RULE(5x10Multiline)                                                                                      \
    RULE(UnknownLibrary)

// Declared extern here so the array below can take each record's address; with no definition of
// the record in some file the program fails to link.
#define GLYPHKILN_DECLARE_RULE(name) extern const TCheckRuleInfo kRule##name;
GLYPHKILN_CHECK_RULES(GLYPHKILN_DECLARE_RULE)

namespace {

#define GLYPHKILN_LIST_RULE(name) &kRule##name,
// The element type is deduced as pointers to const TCheckRuleInfo and the size is the number of
// registry lines, 15 here. Addresses of static objects are constant expressions, so the whole
// array is fixed at compile time.
constexpr std::array kRules{GLYPHKILN_CHECK_RULES(GLYPHKILN_LIST_RULE)};

} // namespace

std::span<const TCheckRule> CheckRules() {
    // The span views a static array, so it stays valid for the whole run.
    return kRules;
}

std::string_view CheckRuleName(TCheckRule rule) {
    // A null rule gives an empty name instead of a dereference.
    return rule != nullptr ? rule->Name : std::string_view();
}

TCheckRule CheckRuleByName(std::string_view name) {
    // Compares against each record's Name, such as "5x10-multiline", exactly and case included,
    // not against the identifier in the macro list.
    for (const auto rule : kRules) {
        if (rule->Name == name)
            return rule;
    }
    return nullptr;
}
