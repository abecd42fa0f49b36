/*
 * Checks and builds C identifiers for glyph names. A keyword list and ASCII character tests decide
 * whether text is already an identifier or a keyword. UsableName rewrites any text into an
 * identifier that is neither a keyword nor a reserved name. TUniqueNames hands out distinct names
 * by counting requests in a map. That map is the only state, so one TUniqueNames must serve all
 * the names that have to differ.
 */
#include "glyphs/Names.h"

#include <algorithm>
#include <iterator>

namespace {

// C23 and C++23 keywords, the alternative operator spellings and the names that C's headers take.
constexpr std::string_view kKeywords[]{"alignas",
                                       "alignof",
                                       "and",
                                       "and_eq",
                                       "asm",
                                       "atomic_cancel",
                                       "atomic_commit",
                                       "atomic_noexcept",
                                       "auto",
                                       "bitand",
                                       "bitor",
                                       "bool",
                                       "break",
                                       "case",
                                       "catch",
                                       "char",
                                       "char8_t",
                                       "char16_t",
                                       "char32_t",
                                       "class",
                                       "compl",
                                       "concept",
                                       "const",
                                       "consteval",
                                       "constexpr",
                                       "constinit",
                                       "const_cast",
                                       "continue",
                                       "co_await",
                                       "co_return",
                                       "co_yield",
                                       "decltype",
                                       "default",
                                       "delete",
                                       "do",
                                       "double",
                                       "dynamic_cast",
                                       "else",
                                       "enum",
                                       "explicit",
                                       "export",
                                       "extern",
                                       "false",
                                       "float",
                                       "for",
                                       "friend",
                                       "goto",
                                       "if",
                                       "inline",
                                       "int",
                                       "long",
                                       "mutable",
                                       "namespace",
                                       "new",
                                       "noexcept",
                                       "not",
                                       "not_eq",
                                       "nullptr",
                                       "operator",
                                       "or",
                                       "or_eq",
                                       "private",
                                       "protected",
                                       "public",
                                       "reflexpr",
                                       "register",
                                       "reinterpret_cast",
                                       "requires",
                                       "restrict",
                                       "return",
                                       "short",
                                       "signed",
                                       "sizeof",
                                       "static",
                                       "static_assert",
                                       "static_cast",
                                       "struct",
                                       "switch",
                                       "synchronized",
                                       "template",
                                       "this",
                                       "thread_local",
                                       "throw",
                                       "true",
                                       "try",
                                       "typedef",
                                       "typeid",
                                       "typename",
                                       "typeof",
                                       "typeof_unqual",
                                       "union",
                                       "unsigned",
                                       "using",
                                       "virtual",
                                       "void",
                                       "volatile",
                                       "wchar_t",
                                       "while",
                                       "xor",
                                       "xor_eq",
                                       "_Alignas",
                                       "_Alignof",
                                       "_Atomic",
                                       "_Bool",
                                       "_Complex",
                                       "_Generic",
                                       "_Imaginary",
                                       "_Noreturn",
                                       "_Static_assert"};

// Only ASCII letters and the underscore count. '$' and non-ASCII bytes never start or continue an
// identifier, so UsableName treats them as separators.
bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

} // namespace

// The text must be non-empty, start with a letter or underscore, and hold only ASCII letters,
// digits and underscores. Keywords pass, so callers test IsCKeyword separately.
bool IsCIdentifier(std::string_view text) {
    return !text.empty() && IsIdentifierStart(text.front()) &&
           std::all_of(text.begin(), text.end(), IsIdentifierChar);
}

// The search is exact, case-sensitive and linear: _Bool is a keyword, but Bool is not.
bool IsCKeyword(std::string_view text) {
    return std::find(std::begin(kKeywords), std::end(kKeywords), text) != std::end(kKeywords);
}

std::string UsableName(std::string_view text) {
    // Only spaces and tabs are trimmed. An all-blank text becomes empty and ends as unnamed.
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    text = first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
    std::string name;
    // Each run of other characters becomes one underscore, never at the start and never after an
    // underscore already there. So "a - b" gives a_b, "a_ b" gives a_b and "!x" gives x.
    for (const char c : text) {
        if (IsIdentifierChar(c))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    // A trailing underscore is dropped only when the trimmed text ends in a non-identifier
    // character. So "x!" gives x, "x_" keeps its underscore, and "x_!" loses it.
    while (!name.empty() && name.back() == '_' && text.size() > 0 && !IsIdentifierChar(text.back()))
        name.pop_back();
    // Text with nothing usable, or only a single underscore, gets the fixed name unnamed.
    if (name.empty() || name == "_")
        return "unnamed";
    // A leading digit cannot start an identifier, so "8x" gives _8x.
    if (name.front() >= '0' && name.front() <= '9')
        name.insert(name.begin(), '_');
    // Underscores are appended until the result is neither a keyword nor reserved: int gives int_
    // and PI gives PI_.
    while (IsCKeyword(name) || IsReservedName(name))
        name += '_';
    return name;
}

// Every request is counted in uses_, and the first request for a name returns it as given. Later
// requests start at name_N, with N the request count, and step upward past any name already
// requested or given. So a, a, a gives a, a_2, a_3, and in the sequence a, a_2, a the last request
// gets a_3.
std::string TUniqueNames::Take(const std::string& name) {
    const int uses = ++uses_[name];
    if (uses == 1)
        return name;
    std::string unique;
    for (int n = uses;; ++n) {
        unique = name + "_" + std::to_string(n);
        if (uses_.find(unique) == uses_.end())
            break;
    }
    // The generated name is recorded so that no later request can return it again. After a and a
    // (which gave a_2), a request for a_2 gives a_2_2.
    ++uses_[unique];
    return unique;
}
