/*
 * Gathers what the check rules find into a TReport and turns it into sorted, printable findings.
 * CheckSketch indexes the files, stops on an index error, runs each rule that has a Run function
 * against one report, then calls Take. Take adds the collected "via" paths to their warnings and
 * emits one note per display whose library could not be told. reported_ keeps a rule from
 * reporting the same place twice; paths_, unknown_ and findings_ are emptied or moved out by Take,
 * so it ends the report's use. The sorted findings are rendered as text by FormatFinding or as
 * JSON by FindingsToJson.
 */
#include "check/Check.h"

#include "check/Report.h"

#include <algorithm>
#include <tuple>

TReport::TReport(const TSketchIndex& index, const TCheckOptions& options)
    : index_(index), options_(options) {}

bool TReport::IsEnabled(TCheckRule rule) const {
    return options_.IsEnabled(rule);
}

void TReport::Warn(TCheckRule rule, std::size_t token, std::string message, std::string fix) {
    WarnInside(rule, token, 0, std::move(message), std::move(fix));
}

// The first call for a rule and token records the warning and the index of its finding; later
// calls only add paths not yet listed, and Take appends them to that message. If Warn added
// nothing (already reported at offset 0), no paths are kept.
void TReport::WarnVia(TCheckRule rule, std::size_t token, std::string message, std::string fix,
                      const std::string& path) {
    if (!IsEnabled(rule))
        return;
    const auto known = paths_.find({rule, token});
    if (known == paths_.end()) {
        const std::size_t before = findings_.size();
        Warn(rule, token, std::move(message), std::move(fix));
        if (findings_.size() == before)
            return;
        paths_[{rule, token}] = {before, {}};
    }
    auto& paths = paths_[{rule, token}].second;
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
}

void TReport::Note(TCheckRule rule, std::size_t token, std::string message, std::string fix) {
    // Notes share the key {rule, token, 0} with Warn, so whichever of the two comes first for a
    // rule and token is the only one kept.
    if (!IsEnabled(rule) || !reported_.insert({rule, token, 0}).second)
        return;
    const TToken& at = index_.At(token);
    findings_.push_back({TFinding::TSeverity::Note,
                         rule,
                         {index_.FileOf(token), at.Line, at.Column},
                         std::move(message),
                         std::move(fix)});
}

void TReport::WarnInside(TCheckRule rule, std::size_t token, std::size_t offset, std::string message,
                         std::string fix) {
    if (!IsEnabled(rule) || !reported_.insert({rule, token, offset}).second)
        return;
    const TToken& at = index_.At(token);
    int line = at.Line;
    int column = at.Column;
    // Moves offset bytes into the token's text, never past its end: a newline starts the next line
    // at column 1, and UTF-8 continuation bytes (10xxxxxx) do not count, so columns count
    // characters. Example: a token at 3:5 with text "a\nbé" and offset 4 passes 'a', '\n', 'b' and
    // the first byte of é, giving 4:3.
    for (std::size_t i = 0; i < offset && i < at.Text.size(); ++i) {
        const char c = at.Text[i];
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
            ++column;
        }
    }
    findings_.push_back({TFinding::TSeverity::Warning,
                         rule,
                         {index_.FileOf(token), line, column},
                         std::move(message),
                         std::move(fix)});
}

void TReport::LibraryUnknown(TCheckRule rule, const TDisplay& display, std::size_t token,
                             const std::string& why) {
    if (!IsEnabled(&kRuleUnknownLibrary))
        return;
    // The note stands at the first place any rule stopped at, switched off or not, so that switching a rule
    // off removes it from the note and moves nothing.
    // A display's other names (a helper's parameter, a member) share its note.
    auto [it, inserted] =
        unknown_.try_emplace({index_.FileOf(token), display.Object()}, TUnknown{token, {}, {}});
    // The first reason given sticks, and the display's own reason is preferred over the caller's.
    if (it->second.Why.empty())
        it->second.Why = display.Why.empty() ? why : display.Why;
    // Keeps the earliest token of the display in that file, whatever order the rules run in.
    if (token < it->second.Token)
        it->second.Token = token;
    // Only enabled rules are named; Take drops entries whose set stays empty.
    if (IsEnabled(rule))
        it->second.Rules.insert(CheckRuleName(rule));
    (void)inserted;
}

namespace {

// A class the table knows by name, from a header that is none of its libraries' (ShiftedLCD.h's
// LiquidCrystal): declaring it otherwise is no fix.
bool OfAnotherLibrary(const TDisplay& display) {
    // Only a display with no candidate libraries but a known class name can belong to another
    // library.
    if (!display.Candidates.empty() || display.Class.empty())
        return false;
    const auto libraries = LcdLibraries();
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const TLcdLibraryInfo& library) { return HasClass(library, display.Class); });
}

} // namespace

std::vector<TFinding> TReport::Take() {
    for (const auto& [key, found] : paths_) {
        const auto& [at, paths] = found;
        std::string via;
        for (std::size_t i = 0; i < paths.size(); ++i)
            via += (i == 0 ? " (via " : i + 1 == paths.size() ? ", and via " : ", via ") + paths[i];
        if (!via.empty())
            findings_[at].Message += via + ")";
    }
    paths_.clear();
    for (const auto& [key, unknown] : unknown_) {
        if (unknown.Rules.empty())
            continue;
        // The fix depends on the display: several candidates are told apart, a class of another
        // library is left to a hand check, and otherwise the sketch is asked to declare the class
        // or include one header.
        const TDisplay* display = index_.Display(key.second);
        std::string rules;
        for (const auto rule : unknown.Rules)
            rules += (rules.empty() ? "" : ", ") + std::string(rule);
        const TToken& at = index_.At(unknown.Token);
        findings_.push_back(
            {TFinding::TSeverity::Note,
             &kRuleUnknownLibrary,
             {key.first, at.Line, at.Column},
             (unknown.Why.empty() ? "'" + key.second + "': its library cannot be told" : unknown.Why) +
                 "; not checked here: " + rules,
             display != nullptr && display->Candidates.size() > 1 ? TellApart(*display)
             : display != nullptr && OfAnotherLibrary(*display)
                 ? "check these by hand for the library whose header declares '" + display->Class + "'"
                 : "declare '" + key.second +
                       "' with its library's class in the sketch, or include only that library's "
                       "header"});
    }
    unknown_.clear();
    return std::move(findings_);
}

std::vector<TFinding> CheckSketch(std::span<const TSketchSource> files, const TCheckOptions& options,
                                  std::string* error) {
    const TSketchIndex index(files);
    // The error is written even when empty, so a caller's old text is cleared.
    if (error != nullptr)
        *error = index.Error();
    if (!index.Error().empty())
        return {};
    TReport report(index, options);
    for (const auto rule : CheckRules()) {
        if (rule->Run != nullptr)
            rule->Run(index, report);
    }
    auto findings = report.Take();
    // Files in the order given, then by place.
    auto rank = [&files](const TFinding& f) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].Name == f.Where.File)
                return i;
        }
        return files.size();
    };
    // A stable sort keeps the order Take produced among findings at the same place.
    std::stable_sort(findings.begin(), findings.end(), [&](const TFinding& a, const TFinding& b) {
        return std::tuple(rank(a), a.Where.Line, a.Where.Column) <
               std::tuple(rank(b), b.Where.Line, b.Where.Column);
    });
    return findings;
}

std::vector<TFinding> CheckSource(std::string_view source, const std::string& fileName,
                                  const TCheckOptions& options) {
    const TSketchSource file{fileName, source};
    // The sketch is a single file, and its error is not passed back.
    return CheckSketch(std::span(&file, 1), options);
}

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

std::string FormatFinding(const TFinding& finding) {
    // Produces "file:line:column: warning: message [rule]", with the fix on a second, indented
    // line.
    std::string text = finding.Where.File + ':' + std::to_string(finding.Where.Line) + ':' +
                       std::to_string(finding.Where.Column) +
                       (finding.Severity == TFinding::TSeverity::Warning ? ": warning: " : ": note: ") +
                       finding.Message + " [" + std::string(CheckRuleName(finding.Rule)) + "]";
    text += "\n    fix: " + finding.Fix;
    return text;
}

std::string FindingsToJson(const std::vector<TFinding>& findings) {
    std::string out = "[";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const TFinding& f = findings[i];
        out += i == 0 ? "\n  {" : ",\n  {";
        out += "\"file\": ";
        AppendJsonString(out, f.Where.File);
        out +=
            ", \"line\": " + std::to_string(f.Where.Line) + ", \"column\": " + std::to_string(f.Where.Column);
        out += ", \"severity\": ";
        AppendJsonString(out, f.Severity == TFinding::TSeverity::Warning ? "warning" : "note");
        out += ", \"rule\": ";
        AppendJsonString(out, CheckRuleName(f.Rule));
        out += ", \"message\": ";
        AppendJsonString(out, f.Message);
        out += ", \"fix\": ";
        AppendJsonString(out, f.Fix);
        out += "}";
    }
    // An empty list is written as "[]" with no inner line break.
    out += findings.empty() ? "]\n" : "\n]\n";
    return out;
}
