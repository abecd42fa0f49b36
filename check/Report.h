// Where the rules put their findings: one per rule and place, rules switched off dropped, and one note per
// file and display whose library cannot be told, naming the rules it kept from applying.
#pragma once

#include "check/CheckRules.h"
#include "index/SketchIndex.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct TCheckOptions;

// The note the report gives itself (check/rules/UnknownLibrary.cpp), and what it says would tell the
// display's possible libraries apart.
extern const TCheckRuleInfo kRuleUnknownLibrary;
std::string TellApart(const TDisplay& display);

class TReport {
public:
    TReport(const TSketchIndex& index, const TCheckOptions& options);

    bool IsEnabled(TCheckRule rule) const;
    void Warn(TCheckRule rule, std::size_t token, std::string message, std::string fix);
    // A mistake the program reaches along a path of calls ("setup() → loadIcons() on line 12"): one finding
    // per place, which names every path that reaches it, in the order they were given.
    void WarnVia(TCheckRule rule, std::size_t token, std::string message, std::string fix,
                 const std::string& path);
    // Not a mistake for certain: something to look at, which leaves the exit status alone.
    void Note(TCheckRule rule, std::size_t token, std::string message, std::string fix);
    // At a byte inside the token (a character of a string literal).
    void WarnInside(TCheckRule rule, std::size_t token, std::size_t offset, std::string message,
                    std::string fix);
    // A library rule that would apply to the display if it were one of its possible libraries, but the
    // sketch does not show which one it is.
    // `why` says what cannot be told where the display's library is known but not its version.
    void LibraryUnknown(TCheckRule rule, const TDisplay& display, std::size_t token,
                        const std::string& why = {});

    std::vector<TFinding> Take();

private:
    struct TUnknown {
        std::size_t Token;
        std::set<std::string_view> Rules;
        std::string Why;
    };
    const TSketchIndex& index_;
    const TCheckOptions& options_;
    std::set<std::tuple<TCheckRule, std::size_t, std::size_t>> reported_;
    std::map<std::pair<TCheckRule, std::size_t>, std::pair<std::size_t, std::vector<std::string>>>
        paths_; // (rule, token): the finding's index and its paths
    std::map<std::pair<std::string, std::string>, TUnknown> unknown_; // (file, display)
    std::vector<TFinding> findings_;
};
