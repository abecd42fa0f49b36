// What the parts of the sketch index share (index/*.cpp, behind SketchIndex.h): the limits that keep any
// input cheap, and the words it knows (display methods, statement keywords).
#pragma once

#include "index/SketchIndex.h"

#include <algorithm>
#include <initializer_list>

inline constexpr std::size_t kNoFunction = static_cast<std::size_t>(-1);
// A sketch drives a display or two through a few levels of helpers; deeper or longer walks are cut, so
// that no input costs more than its calls times this.
inline constexpr std::size_t kMostWalkDepth = 8;
inline constexpr std::size_t kMostEvents = 1 << 16;
inline constexpr std::size_t kMostLoops = 4;
// The tokens of the largest sketch checked: a sketch fills at most a few hundred KB of flash, its source a
// few MB; what is far beyond that is no sketch, and its tokens are not all kept.
inline constexpr std::size_t kMostTokens = 8'000'000;
// Macros that name other macros: a few levels are real, more is a puzzle (and grows as a power of it).
inline constexpr int kMostMacroDepth = 4;
// The most tokens a call of a macro with parameters is waited for, and the most files whose macros are
// shared (a token's file number is 16 bits).
inline constexpr std::size_t kMostMacroTokens = 4096;
inline constexpr std::size_t kMostFiles = 60000;

inline bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

// Words that come before a name without being its type.
inline bool IsStatementKeyword(std::string_view text) {
    return IsOneOf(text, {"return",   "else",     "case",    "goto",         "throw",     "delete",
                          "new",      "sizeof",   "typedef", "using",        "co_return", "co_yield",
                          "co_await", "public",   "private", "protected",    "operator",  "template",
                          "typename", "class",    "struct",  "union",        "enum",      "namespace",
                          "do",       "decltype", "alignof", "static_assert"});
}

// A method that starts the display in some library of the table.
inline bool IsStartMethod(std::string_view method) {
    const auto libraries = LcdLibraries();
    return std::any_of(libraries.begin(), libraries.end(), [&](const TLcdLibraryInfo& library) {
        return std::find(library.StartMethods.begin(), library.StartMethods.end(), method) !=
               library.StartMethods.end();
    });
}

inline bool IsPositionMethod(std::string_view method) {
    return IsOneOf(method, {"setCursor", "home", "clear"});
}

inline bool IsPrintMethod(std::string_view method) {
    return IsOneOf(method, {"print", "println", "write"});
}

inline bool IsDisplayMethod(std::string_view method) {
    return IsCreateMethod(method) || IsStartMethod(method) || IsPositionMethod(method) ||
           IsPrintMethod(method);
}

inline std::string_view BaseName(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
