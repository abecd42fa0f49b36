/*
 * Reads an Arduino sketch as tokens and reports misuses of character-LCD calls as findings, each
 * with a rule, a message and a fix. TChecker::Run works in a fixed order: it filters preprocessor
 * lines, matches brackets, reads declarations, and finds function bodies with their display calls
 * and counted loops. Each of these steps indexes the token list that the steps before it left
 * behind. Each function is then walked in call order, keeping per display whether the controller's
 * address is still in character memory; the state at the end of setup() becomes the start of
 * loop(). Slot counts and the tall-font rule are checked over the whole file, and the findings are
 * sorted by position. CheckSource runs the checker, and FormatFinding and FindingsToJson render
 * the findings as text or JSON.
 */
#include "glyphs/Check.h"

#include "glyphs/CppLexer.h"
#include "glyphs/SourceReader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

// CheckRuleName indexes this table by a rule's numeric value, so entry i must describe the rule
// whose value is i. The names are what CheckRuleByName matches and what findings show in brackets
// and in JSON.
const std::array<TCheckRuleInfo, 10> kCheckRules{{
    {TCheckRule::CreateBeforeBegin, "create-before-begin", "createChar before the display is started"},
    {TCheckRule::PrintAfterCreate, "print-after-create",
     "print or write after createChar without setCursor, home or clear"},
    {TCheckRule::WriteZero, "write-zero", "write(0), which does not compile where it is ambiguous"},
    {TCheckRule::SlotRange, "slot-range", "a literal slot outside 0-7"},
    {TCheckRule::TooManySlots, "too-many-slots", "more than 8 different slots loaded"},
    {TCheckRule::BadGlyph, "bad-glyph", "an array of fewer than 8 values or with values above 31"},
    {TCheckRule::ConstToRam, "const-to-ram", "a const or PROGMEM array to a createChar that reads RAM"},
    {TCheckRule::RamToProgmem, "ram-to-progmem", "an array in RAM to a createChar that reads PROGMEM"},
    {TCheckRule::NulInString, "nul-in-string", "a zero byte inside a printed string"},
    {TCheckRule::TallMultiline, "5x10-multiline", "LCD_5x10DOTS on a display of more than one row"},
}};

std::string_view CheckRuleName(TCheckRule rule) {
    return kCheckRules[static_cast<std::size_t>(rule)].Name;
}

// An exact, case-sensitive match against the table's names; an unknown name gives nullopt.
std::optional<TCheckRule> CheckRuleByName(std::string_view name) {
    for (const auto& info : kCheckRules) {
        if (info.Name == name)
            return info.Rule;
    }
    return std::nullopt;
}

namespace {

enum class TLibrary { Unknown, LiquidCrystal, LiquidCrystalI2C, Hd44780, Pcf8574 };

// Unknown falls out of the switch, and so does any value not listed, giving the text "an unknown
// library".
std::string_view LibraryName(TLibrary library) {
    switch (library) {
    case TLibrary::LiquidCrystal:
        return "LiquidCrystal";
    case TLibrary::LiquidCrystalI2C:
        return "LiquidCrystal_I2C";
    case TLibrary::Hd44780:
        return "hd44780";
    case TLibrary::Pcf8574:
        return "LiquidCrystal_PCF8574";
    case TLibrary::Unknown:
        break;
    }
    return "an unknown library";
}

// The library a class name belongs to: the classes the four libraries declare for their displays.
TLibrary LibraryOfClass(std::string_view name) {
    if (name == "LiquidCrystal")
        return TLibrary::LiquidCrystal;
    if (name == "LiquidCrystal_I2C")
        return TLibrary::LiquidCrystalI2C;
    if (name == "LiquidCrystal_PCF8574")
        return TLibrary::Pcf8574;
    if (name == "hd44780" || name.starts_with("hd44780_"))
        return TLibrary::Hd44780;
    return TLibrary::Unknown;
}

// The library an included header belongs to, by its file name.
TLibrary LibraryOfHeader(std::string_view path) {
    // Only '/' separates directories here, so "lib/LiquidCrystal.h" gives "LiquidCrystal.h". Names
    // starting with "hd44780_" count as hd44780.
    const auto slash = path.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (base == "LiquidCrystal.h")
        return TLibrary::LiquidCrystal;
    if (base == "LiquidCrystal_I2C.h")
        return TLibrary::LiquidCrystalI2C;
    if (base == "LiquidCrystal_PCF8574.h")
        return TLibrary::Pcf8574;
    if (base == "hd44780.h" || base.starts_with("hd44780_"))
        return TLibrary::Hd44780;
    return TLibrary::Unknown;
}

// The libraries whose createChar leaves the controller's address counter in character memory.
bool LeavesAddressInCgram(TLibrary library) {
    // This is also true for Unknown; CheckPrintPosition tests for Unknown before it asks.
    return library != TLibrary::Hd44780;
}

// Numbers are capped: anything larger is "large", which is all a rule needs, and sums cannot overflow.
constexpr long long kValueCap = 1LL << 40;

// The cap applies only from above, so negative values pass through unchanged; CheckCreate relies
// on that to report a negative slot.
std::optional<long long> NumberValue(std::string_view text) {
    const auto value = IntegerValue(text);
    return value ? std::optional<long long>(std::min<long long>(*value, kValueCap)) : std::nullopt;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

// Words that come before a name without being its type.
bool IsStatementKeyword(std::string_view text) {
    // ReadObject skips these so that statements such as "return lcd;" or "class Foo;" are not read
    // as declarations.
    return IsOneOf(text, {"return",   "else",     "case",    "goto",         "throw",     "delete",
                          "new",      "sizeof",   "typedef", "using",        "co_return", "co_yield",
                          "co_await", "public",   "private", "protected",    "operator",  "template",
                          "typename", "class",    "struct",  "union",        "enum",      "namespace",
                          "do",       "decltype", "alignof", "static_assert"});
}

// One array declaration. Token is the index of its name token; FindArray orders declarations by
// it, and Once uses it as the key for reports that are made only once.
struct TArray {
    std::string Name;
    int Line = 0;
    int Column = 0;
    std::size_t Token = 0;
    bool Const = false;
    bool Progmem = false;
    bool CharElements = false; // plain char: LiquidCrystal_I2C takes it as a PROGMEM address
    bool TwoDimensional = false;
    // CheckGlyphValues counts the listed values when the size is -1 and assumes 8 when it is -2.
    long long Size = -1;      // the declared (outer) size; -1 left empty, -2 not a number here
    long long InnerSize = -1; // [][N]
    // The values as written, one list per row for [][N]; an element that is no number here is empty.
    std::vector<std::vector<std::optional<long long>>> Rows;
};

// For plain calls Args stays empty, because ReadBody does not split their arguments.
struct TCall {
    bool Plain = false;       // a call of a function of this file: name(...), no receiver
    std::size_t Receiver = 0; // token indices; the name for a plain call
    std::size_t Method = 0;
    std::size_t Open = 0;
    std::size_t Close = 0;
    std::vector<std::pair<std::size_t, std::size_t>> Args;    // [begin, end) token ranges
    // Set only when the first argument is a single token naming the variable of an enclosing
    // counted loop.
    std::optional<std::pair<long long, long long>> LoopSlots; // [from, to) when the slot is a loop counter
};

// A for loop whose start and bound were both known; CheckCreate uses the range for createChar
// calls whose slot is the counter.
struct TLoop {
    std::string_view Variable;
    long long From = 0;
    long long To = 0;    // exclusive
    std::size_t End = 0; // the end of its body
};

struct TFunction {
    std::string_view Name;
    std::size_t Open = 0;
    std::size_t Close = 0;
    std::vector<TCall> Calls;
};

// Why is empty whenever Library is known; the notes append it to explain why a finding is only a
// note.
struct TObjectLibrary {
    TLibrary Library = TLibrary::Unknown;
    std::string Why; // for an unknown library: why it cannot be told
};

// What a display object is in after a createChar: the controller's address still in character memory.
struct TCgramState {
    bool InCgram = false;
    std::string After;    // what put it there: "lcd.createChar on line 12"
    bool Carried = false; // from setup() into loop()
};

// What a function of the file does to a display object, as seen from a call of it.
struct TSummary {
    bool Starts = false;
    int StartLine = 0;
    bool Creates = false;
    int FirstCreateLine = 0;
    int LastCreateLine = 0;
    enum class TEnd { Untouched, InCgram, Elsewhere } End = TEnd::Untouched;
};

class TChecker {
public:
    // The source is tokenized once here; every later step works on toks_.
    TChecker(std::string_view source, const std::string& fileName, const TCheckOptions& options)
        : file_(fileName), options_(options) {
        toks_ = Tokenize(source);
    }

    // The steps must run in this order: MatchBrackets indexes the tokens that ReadDirectives kept,
    // and FindFunctions and the checks use match_, the constants and the declared objects.
    std::vector<TFinding> Run() {
        ReadDirectives();
        MatchBrackets();
        ReadDeclarations();
        FindFunctions();
        // displays_ gets the receiver of any createChar in any function, so an object of an
        // unknown class still counts as a display.
        for (auto& function : functions_) {
            for (const auto& call : function.Calls) {
                if (Text(call.Method) == "createChar")
                    displays_.insert(Text(call.Receiver));
            }
        }
        // setup() runs before loop(): what setup leaves in character memory is there when loop starts.
        std::map<std::string_view, TCgramState> afterSetup;
        // Every function named setup is checked here; if there are several, the state of the last
        // one is used.
        for (auto& function : functions_) {
            if (function.Name == "setup")
                afterSetup = CheckFunction(function, {});
        }
        for (auto& function : functions_) {
            if (function.Name == "setup")
                continue;
            std::map<std::string_view, TCgramState> start;
            // Only loop() starts with setup()'s state; every other function starts with no display
            // in character memory.
            if (function.Name == "loop") {
                for (const auto& [name, state] : afterSetup) {
                    if (state.InCgram)
                        start[name] = {true,
                                       (state.After.find(".createChar") != std::string::npos &&
                                                state.After.find("()") == std::string::npos
                                            ? "setup()'s last "
                                            : "setup()'s ") +
                                           state.After,
                                       true};
                }
            }
            CheckFunction(function, start);
        }
        CheckSlotCounts();
        CheckTallFont();
        // The sort is stable, so findings at the same line and column keep the order in which they
        // were added.
        std::stable_sort(findings_.begin(), findings_.end(), [](const TFinding& a, const TFinding& b) {
            return std::pair(a.Where.Line, a.Where.Column) < std::pair(b.Where.Line, b.Where.Column);
        });
        return std::move(findings_);
    }

private:
    // Past the end, At returns the default end_ token, so lookahead such as At(i + 3) never reads
    // outside toks_.
    const TToken& At(std::size_t i) const { return i < toks_.size() ? toks_[i] : end_; }
    std::string_view Text(std::size_t i) const { return At(i).Text; }
    // String and character literals never match, so a literal whose text looks like "(" or ";" is
    // not read as punctuation.
    bool Is(std::size_t i, std::string_view text) const {
        const TToken& t = At(i);
        return t.Kind != TTokenKind::End && t.Kind != TTokenKind::String && t.Kind != TTokenKind::Character &&
               t.Text == text;
    }
    bool IsIdentifier(std::size_t i) const { return At(i).Kind == TTokenKind::Identifier; }

    // Disabled rules are dropped here, so every check can call Warn or Note without testing the
    // options first.
    void Add(TFinding::TSeverity severity, TCheckRule rule, const TToken& at, std::string message,
             std::string fix) {
        if (!options_.IsEnabled(rule))
            return;
        TFinding finding;
        finding.Severity = severity;
        finding.Rule = rule;
        finding.Where = {file_, at.Line, at.Column};
        finding.Message = std::move(message);
        finding.Fix = std::move(fix);
        findings_.push_back(std::move(finding));
    }
    void Warn(TCheckRule rule, const TToken& at, std::string message, std::string fix) {
        Add(TFinding::TSeverity::Warning, rule, at, std::move(message), std::move(fix));
    }
    void Note(TCheckRule rule, const TToken& at, std::string message, std::string fix) {
        Add(TFinding::TSeverity::Note, rule, at, std::move(message), std::move(fix));
    }

    // Preprocessor lines: the includes, object-like macros (numbers and names), and groups under "#if 0",
    // which are left out. Everything else that is not a directive is the code the rules read.
    void ReadDirectives() {
        // skipping is the nesting depth inside a "#if 0" group; at 0 the tokens are kept.
        // Directive tokens themselves are never kept.
        int skipping = 0;
        std::size_t kept = 0; // the code tokens are moved to the front, in place
        for (std::size_t i = 0; i < toks_.size(); ++i) {
            const TToken token = toks_[i];
            if (token.Kind != TTokenKind::Directive) {
                if (skipping == 0)
                    toks_[kept++] = token;
                continue;
            }
            const std::string_view name = DirectiveName(token.Text);
            // Inside a skipped group, nested conditionals raise and lower the depth. An #else or
            // #elif at depth 1 ends the skipped part whatever its condition, so that branch is
            // read.
            if (skipping > 0) {
                if (IsOneOf(name, {"if", "ifdef", "ifndef"}))
                    ++skipping;
                else if (name == "endif")
                    --skipping;
                else if (skipping == 1 && IsOneOf(name, {"else", "elif"}))
                    skipping = 0;
                continue;
            }
            // rest is the directive's text after its name, e.g. " N 8" for "#define N 8"; it is
            // tokenized again to read the words.
            std::string_view rest = token.Text;
            const auto at = rest.find(name);
            rest = name.empty() || at == std::string_view::npos ? std::string_view()
                                                                : rest.substr(at + name.size());
            const std::vector<TToken> words = Tokenize(rest);
            // Only a literal "#if 0" is skipped. Any other condition keeps every branch, including
            // its #else, because these directives are ignored when not skipping.
            if (name == "if" && words.size() == 1 && words[0].Text == "0") {
                skipping = 1;
            } else if (name == "include") {
                ReadInclude(rest);
            } else if (name == "define" && words.size() == 2 && words[0].Kind == TTokenKind::Identifier &&
                       words[0].Text.data() + words[0].Text.size() != words[1].Text.data()) {
                const std::string key(words[0].Text);
                // A number goes into constants_, with NumberValue's cap. A name goes into
                // aliases_, which NamedValue, ResolveAlias and the class lookup in ReadObject all
                // follow.
                if (words[1].Kind == TTokenKind::Number) {
                    if (const auto value = NumberValue(words[1].Text))
                        constants_[key] = *value;
                } else if (words[1].Kind == TTokenKind::Identifier) {
                    aliases_[key] = std::string(words[1].Text);
                }
            }
        }
        toks_.resize(kept);
    }

    void ReadInclude(std::string_view rest) {
        // The header name is the text between the first '<' or '"' and the next '>' or '"'.
        // Without both, the include is ignored.
        const auto open = rest.find_first_of("<\"");
        if (open == std::string_view::npos)
            return;
        const auto close = rest.find_first_of(">\"", open + 1);
        if (close == std::string_view::npos)
            return;
        const TLibrary library = LibraryOfHeader(rest.substr(open + 1, close - open - 1));
        if (library != TLibrary::Unknown)
            included_.insert(library);
    }

    // Pairs of brackets; an unmatched bracket reaches to the end. A closing brace closes the parentheses
    // and square brackets still open inside it, so one stray bracket cannot swallow the rest of the file.
    void MatchBrackets() {
        // Unmatched brackets map to toks_.size(), which Match also returns for indices out of
        // range; callers test for >= toks_.size().
        match_.assign(toks_.size(), toks_.size());
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < toks_.size(); ++i) {
            if (toks_[i].Kind != TTokenKind::Punctuator)
                continue;
            const std::string_view t = toks_[i].Text;
            if (t == "(" || t == "[" || t == "{") {
                open.push_back(i);
            } else if (t == "}") {
                // For "{ ( }" the '(' is dropped from the stack unmatched and the '}' pairs with
                // the '{'.
                while (!open.empty() && Text(open.back()) != "{")
                    open.pop_back();
                if (!open.empty()) {
                    match_[open.back()] = i;
                    match_[i] = open.back();
                    open.pop_back();
                }
            } else if (t == ")" || t == "]") {
                // A ')' or ']' that does not fit the innermost open bracket is left unmatched and
                // leaves the stack as it was.
                if (!open.empty() && Text(open.back()) == (t == ")" ? "(" : "[")) {
                    match_[open.back()] = i;
                    match_[i] = open.back();
                    open.pop_back();
                }
            }
        }
    }

    std::size_t Match(std::size_t i) const { return i < match_.size() ? match_[i] : toks_.size(); }

    // The value of a short expression: a number, an Arduino B constant, a known constant, a sign, a cast
    // to a byte type or parentheses around one of these.
    std::optional<long long> Value(std::size_t begin, std::size_t end, int depth = 0) const {
        // The depth limit of 8 bounds the recursion on inputs such as a long run of '-' signs or
        // nested parentheses.
        if (begin >= end || end > toks_.size() || depth > 8)
            return std::nullopt;
        const std::size_t count = end - begin;
        if (count == 1) {
            const TToken& t = toks_[begin];
            if (t.Kind == TTokenKind::Number)
                return NumberValue(t.Text);
            if (t.Kind == TTokenKind::Identifier)
                return NamedValue(t.Text);
            return std::nullopt;
        }
        if (Is(begin, "-") || Is(begin, "+")) {
            const auto value = Value(begin + 1, end, depth + 1);
            if (!value)
                return std::nullopt;
            return Is(begin, "-") ? -*value : *value;
        }
        // The parentheses are stripped only when the '(' at begin matches the last token of the
        // range, so "(1) + (2)" is not taken as a parenthesised value.
        if (Is(begin, "(") && Match(begin) == end - 1)
            return Value(begin + 1, end - 1, depth + 1);
        // Only functional casts such as byte(5) are read; a C-style cast such as (byte)5 gives
        // nullopt.
        if (IsIdentifier(begin) && IsOneOf(Text(begin), {"byte", "uint8_t", "char", "int"}) &&
            Is(begin + 1, "(") && Match(begin + 1) == end - 1)
            return Value(begin + 2, end - 1, depth + 1);
        return std::nullopt;
    }

    // NumberValue is tried first so that an identifier that is itself a number, such as a B
    // constant, is taken directly. Otherwise up to 8 alias steps are followed, so a cycle of
    // aliases ends in nullopt. With "#define A B" and "#define B 7", A gives 7 after one step.
    std::optional<long long> NamedValue(std::string_view name) const {
        if (const auto value = NumberValue(name)) // Arduino's B constants
            return value;
        std::string key(name);
        for (int step = 0; step < 8; ++step) {
            if (const auto it = constants_.find(key); it != constants_.end())
                return it->second;
            const auto alias = aliases_.find(key);
            if (alias == aliases_.end())
                return std::nullopt;
            key = alias->second;
        }
        return std::nullopt;
    }

    // Gives the name reached after at most 8 alias steps; with a cycle that is whichever name the
    // eighth step reaches.
    std::string ResolveAlias(std::string_view name) const {
        std::string key(name);
        for (int step = 0; step < 8; ++step) {
            const auto alias = aliases_.find(key);
            if (alias == aliases_.end())
                break;
            key = alias->second;
        }
        return key;
    }

    // Declarations: type aliases, named constants, objects (the first type each name is declared with)
    // and arrays with an initializer list.
    void ReadDeclarations() {
        // A name given a value that cannot be evaluated, or two different values, is removed and
        // kept out, so a constant is used only while all of its const declarations agree. A macro
        // of the same name takes part in that comparison.
        std::unordered_set<std::string> conflicting;
        for (std::size_t i = 0; i < toks_.size(); ++i) {
            if (!IsIdentifier(i))
                continue;
            const std::string_view word = Text(i);
            // "typedef A B;" maps B to A, and "using B = A;" does the same; only single-word types
            // are read.
            if (word == "typedef" && IsIdentifier(i + 1) && IsIdentifier(i + 2) && Is(i + 3, ";"))
                aliases_[std::string(Text(i + 2))] = std::string(Text(i + 1));
            if (word == "using" && IsIdentifier(i + 1) && Is(i + 2, "=") && IsIdentifier(i + 3) &&
                Is(i + 4, ";"))
                aliases_[std::string(Text(i + 1))] = std::string(Text(i + 3));
            // The name must be followed by '=', must not follow a '.', and must have const or
            // constexpr among the words before it.
            if (Is(i + 1, "=") && (i == 0 || !Is(i - 1, ".")) && IsConstDeclaration(i)) {
                // The value ends at ';' or ',' or after six tokens. A longer expression is cut
                // short, usually cannot be evaluated and so marks the name as conflicting.
                std::size_t end = i + 2;
                while (end < toks_.size() && end < i + 8 && !Is(end, ";") && !Is(end, ","))
                    ++end;
                const std::string key(word);
                const auto value = Value(i + 2, end);
                if (!value || conflicting.contains(key) ||
                    (constants_.contains(key) && constants_[key] != *value)) {
                    constants_.erase(key);
                    conflicting.insert(key);
                } else {
                    constants_[key] = *value;
                }
            }
            ReadObject(i);
            // An array is a name followed by '[' after a type word or '::', e.g. "heart" in "byte
            // heart[8] = {...}".
            if (Is(i + 1, "[") && i > 0 && (IsIdentifier(i - 1) || Is(i - 1, "::")))
                ReadArray(i);
        }
    }

    bool IsConstDeclaration(std::size_t name) const {
        // Walks back over identifiers and '::' only, so "static const byte N = 3" finds the const,
        // but a '*' between the type and the name stops the walk.
        for (std::size_t j = name; j > 0 && (IsIdentifier(j - 1) || Is(j - 1, "::")); --j) {
            if (Text(j - 1) == "const" || Text(j - 1) == "constexpr")
                return true;
        }
        return false;
    }

    // "Type name(", "Type* name;", "Type& name)" and the like: remembers the type each name is declared with.
    void ReadObject(std::size_t type) {
        // Members (a.b, a->b) and names after '::' are not declarations.
        if (type > 0 && (Is(type - 1, ".") || Is(type - 1, "->") || Is(type - 1, "::")))
            return;
        const std::string_view typeName = Text(type);
        if (IsStatementKeyword(typeName))
            return;
        std::size_t name = type + 1;
        // Skips pointer and reference marks and const, so that "LiquidCrystal_I2C* lcd;" names
        // lcd.
        while (Is(name, "*") || Is(name, "&") || Is(name, "&&") || Text(name) == "const")
            ++name;
        if (!IsIdentifier(name))
            return;
        if (!(Is(name + 1, "(") || Is(name + 1, ";") || Is(name + 1, "=") || Is(name + 1, "{") ||
              Is(name + 1, ",") || Is(name + 1, ")") || Is(name + 1, "[")))
            return;
        const std::string key(Text(name));
        const std::string resolved = ResolveAlias(typeName);
        const TLibrary library = LibraryOfClass(resolved);
        // The first declaration of a name is kept. A later one with a known library replaces an
        // Unknown entry, and a second, different known library sets Conflict, which LibraryOf
        // reports.
        auto [it, inserted] = declared_.try_emplace(key, TDeclared{library, resolved, false});
        if (!inserted && it->second.Library != library && library != TLibrary::Unknown) {
            if (it->second.Library == TLibrary::Unknown)
                it->second = {library, resolved, false};
            else
                it->second.Conflict = true;
        }
    }

    void ReadArray(std::size_t name) {
        TArray array;
        array.Name = std::string(Text(name));
        array.Line = At(name).Line;
        array.Column = At(name).Column;
        array.Token = name;
        std::size_t j = name + 1;
        const std::size_t close = Match(j);
        if (close >= toks_.size())
            return;
        // "[]" gives -1, "[8]" gives 8, and "[N]" with an unknown N gives -2.
        array.Size = close == j + 1 ? -1 : Value(j + 1, close).value_or(-2);
        j = close + 1;
        if (Is(j, "[")) {
            const std::size_t innerClose = Match(j);
            if (innerClose >= toks_.size())
                return;
            array.TwoDimensional = true;
            array.InnerSize = innerClose == j + 1 ? -1 : Value(j + 1, innerClose).value_or(-2);
            j = innerClose + 1;
            // Arrays with a third dimension are not read.
            if (Is(j, "["))
                return;
        }
        // Words before the name set the qualifiers, e.g. "const PROGMEM byte" sets Const and
        // Progmem. char counts as plain char only when signed or unsigned is not also there.
        for (std::size_t k = name; k > 0 && (IsIdentifier(k - 1) || Is(k - 1, "::")); --k)
            NoteQualifier(array, Text(k - 1));
        bool signedness = false;
        for (std::size_t k = name; k > 0 && (IsIdentifier(k - 1) || Is(k - 1, "::")); --k)
            signedness = signedness || Text(k - 1) == "unsigned" || Text(k - 1) == "signed";
        if (array.CharElements && signedness)
            array.CharElements = false;
        // Words after the brackets such as PROGMEM also count; a parenthesised part after a word,
        // as in __attribute__((...)), is skipped whole.
        while (IsIdentifier(j)) {
            NoteQualifier(array, Text(j));
            ++j;
            if (Is(j, "(")) // __attribute__((...))
                j = Match(j) + 1;
        }
        if (Is(j, "="))
            ++j;
        if (!Is(j, "{"))
            return;
        const std::size_t listEnd = Match(j);
        if (listEnd >= toks_.size())
            return;
        // For [][N] each braced part becomes one row. A part that is not a braced list gets an
        // empty row, which CheckGlyphValues skips.
        if (array.TwoDimensional) {
            for (const auto& [b, e] : SplitList(j + 1, listEnd)) {
                if (e - b >= 2 && Is(b, "{") && Match(b) == e - 1)
                    array.Rows.push_back(ListValues(b + 1, e - 1));
                else
                    array.Rows.emplace_back();
            }
        } else {
            array.Rows.push_back(ListValues(j + 1, listEnd));
        }
        // Declarations of one name stay in file order, in ascending Token; FindArray's
        // partition_point depends on that order.
        arrays_[array.Name].push_back(std::move(array));
    }

    // Any word starting with "PROGMEM" counts as PROGMEM.
    static void NoteQualifier(TArray& array, std::string_view word) {
        if (word == "const" || word == "constexpr")
            array.Const = true;
        else if (word.starts_with("PROGMEM") || word == "progmem")
            array.Progmem = true;
        else if (word == "char")
            array.CharElements = true;
    }

    // An element that Value cannot evaluate is nullopt and is later skipped by the range check.
    std::vector<std::optional<long long>> ListValues(std::size_t begin, std::size_t end) const {
        std::vector<std::optional<long long>> values;
        for (const auto& [b, e] : SplitList(begin, end))
            values.push_back(Value(b, e));
        return values;
    }

    // The comma-separated parts of [begin, end), brackets skipped whole; a trailing comma ends no part.
    std::vector<std::pair<std::size_t, std::size_t>> SplitList(std::size_t begin, std::size_t end) const {
        std::vector<std::pair<std::size_t, std::size_t>> parts;
        std::size_t start = begin;
        for (std::size_t k = begin; k < end; ++k) {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{")) {
                k = std::min(Match(k), end);
            } else if (Is(k, ",")) {
                parts.emplace_back(start, k);
                start = k + 1;
            }
        }
        if (start < end)
            parts.emplace_back(start, end);
        return parts;
    }

    // Function bodies: a brace after a closing parenthesis (and specifiers such as const or override) at
    // namespace or class level. Their calls of the form "receiver.method(" and their counted for loops.
    void FindFunctions() {
        // Each body is skipped whole once found, so brace blocks inside a function are not taken
        // as functions. A class body does not follow a ')', so the scan goes inside it and finds
        // its methods. An unmatched brace reaches to the end of the file.
        for (std::size_t i = 0; i < toks_.size(); ++i) {
            if (!Is(i, "{"))
                continue;
            std::size_t j = i;
            // Steps back over specifiers between ')' and '{', as in "void f() const override {".
            while (j > 0 && IsIdentifier(j - 1) &&
                   IsOneOf(Text(j - 1), {"const", "override", "final", "noexcept", "volatile", "mutable"}))
                --j;
            if (j == 0 || !Is(j - 1, ")"))
                continue;
            const std::size_t paren = Match(j - 1);
            TFunction function;
            if (paren > 0 && paren < toks_.size() && IsIdentifier(paren - 1))
                function.Name = Text(paren - 1);
            function.Open = i;
            function.Close = std::min(Match(i), toks_.size());
            i = function.Close;
            functions_.push_back(std::move(function));
        }
        // A name defined twice (overloads, methods of two classes) is not followed.
        for (std::size_t f = 0; f < functions_.size(); ++f) {
            if (functions_[f].Name.empty())
                continue;
            const auto [it, inserted] = functionByName_.try_emplace(functions_[f].Name, f);
            if (!inserted)
                it->second = kNoFunction;
        }
        for (auto& function : functions_)
            ReadBody(function);
        // Summaries are computed lazily; summaries_ is sized here, after functions_ is complete,
        // and is not resized later, so references into it stay valid.
        summaries_.resize(functions_.size());
    }

    void ReadBody(TFunction& function) {
        std::vector<TLoop> loops; // the counted loops around the current token, innermost last
        for (std::size_t k = function.Open + 1; k < function.Close; ++k) {
            // Loops whose bodies have ended are dropped before the token is read.
            while (!loops.empty() && k >= loops.back().End)
                loops.pop_back();
            // Only "receiver.method(" or "receiver->method(" with the nine display methods listed;
            // the receiver is the identifier just before the '.' or '->'.
            if (Is(k, "(") && k >= 3 && IsIdentifier(k - 1) && (Is(k - 2, ".") || Is(k - 2, "->")) &&
                IsIdentifier(k - 3) &&
                IsOneOf(Text(k - 1), {"createChar", "begin", "init", "setCursor", "home", "clear", "print",
                                      "println", "write"})) {
                TCall call;
                call.Receiver = k - 3;
                call.Method = k - 1;
                call.Open = k;
                call.Close = std::min(Match(k), function.Close);
                call.Args = SplitList(k + 1, call.Close);
                // A slot that is a loop's counter: the loop's range, from the few innermost loops.
                if (!call.Args.empty() && call.Args[0].second == call.Args[0].first + 1) {
                    const std::string_view slot = Text(call.Args[0].first);
                    for (std::size_t up = 0; up < loops.size() && up < 16; ++up) {
                        const TLoop& loop = loops[loops.size() - 1 - up];
                        if (loop.Variable == slot) {
                            call.LoopSlots = std::pair(loop.From, loop.To);
                            break;
                        }
                    }
                }
                function.Calls.push_back(std::move(call));
            } else if (Is(k, "(") && k >= 1 && IsIdentifier(k - 1) &&
                       !(k >= 2 && (Is(k - 2, ".") || Is(k - 2, "->") || Is(k - 2, "::"))) &&
                       FunctionNamed(Text(k - 1)) != kNoFunction) {
                TCall call;
                call.Plain = true;
                call.Receiver = call.Method = k - 1;
                call.Open = k;
                call.Close = std::min(Match(k), function.Close);
                function.Calls.push_back(std::move(call));
            }
            // The identifier test makes sure "for" is the keyword, not a literal with that text.
            if (Text(k) == "for" && IsIdentifier(k) && Is(k + 1, "(")) {
                if (const auto loop = ReadLoop(function, k + 1))
                    loops.push_back(*loop);
            }
        }
    }

    // "for (int i = A; i < B; ...)" with A and B known: the slots a createChar(i, ...) in its body loads.
    std::optional<TLoop> ReadLoop(const TFunction& function, std::size_t open) const {
        // Needs exactly two top-level ';' in the parentheses, so a range-based for is not read.
        // "for (int i = 0; i <= 7; ++i)" gives From 0 and To 8.
        const std::size_t close = std::min(Match(open), function.Close);
        std::vector<std::size_t> semicolons;
        for (std::size_t k = open + 1; k < close; ++k) {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{"))
                k = std::min(Match(k), close);
            else if (Is(k, ";"))
                semicolons.push_back(k);
        }
        if (semicolons.size() != 2)
            return std::nullopt;
        const std::size_t first = semicolons[0];
        // The initialisation ends "i = A".
        std::size_t eq = first;
        // Walks back from the first ';' to the last '=' of the initialisation; the name before it
        // is the counter.
        while (eq > open && !Is(eq, "="))
            --eq;
        if (eq <= open + 1 || !IsIdentifier(eq - 1))
            return std::nullopt;
        const std::string_view variable = Text(eq - 1);
        const auto from = Value(eq + 1, first);
        // The condition is "i < B" or "i <= B".
        const std::size_t cond = first + 1;
        // The condition must start with the counter followed by '<' or '<='; forms such as "i !=
        // 8" or "8 > i" are not read.
        if (!from || Text(cond) != variable || !(Is(cond + 1, "<") || Is(cond + 1, "<=")))
            return std::nullopt;
        const auto bound = Value(cond + 2, semicolons[1]);
        if (!bound)
            return std::nullopt;
        TLoop loop;
        loop.Variable = variable;
        loop.From = *from;
        loop.To = Is(cond + 1, "<=") ? *bound + 1 : *bound;
        // The body ends at its matching brace, or for a single statement at its first top-level
        // ';'.
        if (Is(close + 1, "{")) {
            loop.End = std::min(Match(close + 1), function.Close);
        } else {
            std::size_t k = close + 1;
            while (k < function.Close && !Is(k, ";")) {
                if (Is(k, "(") || Is(k, "[") || Is(k, "{"))
                    k = std::min(Match(k), function.Close);
                ++k;
            }
            loop.End = k;
        }
        return loop;
    }

    // A display object: declared with a class of one of the libraries, or given characters with createChar.
    bool IsDisplay(std::string_view object) const {
        if (displays_.contains(object))
            return true;
        const auto it = declared_.find(std::string(object));
        return it != declared_.end() && it->second.Library != TLibrary::Unknown;
    }

    // A declared object's own class decides. An undeclared object takes the library of the only
    // LCD header included; otherwise the library is Unknown, and Why tells which case it was.
    TObjectLibrary LibraryOf(std::string_view object) const {
        const std::string key(object);
        if (const auto it = declared_.find(key); it != declared_.end()) {
            if (it->second.Conflict)
                return {TLibrary::Unknown, "'" + key + "' is declared with classes of two libraries"};
            if (it->second.Library != TLibrary::Unknown)
                return {it->second.Library, {}};
            return {TLibrary::Unknown,
                    "'" + key + "' is a '" + it->second.Type + "', a class of no library known here"};
        }
        if (included_.size() == 1)
            return {*included_.begin(), {}};
        if (included_.empty())
            return {TLibrary::Unknown,
                    "'" + key + "' is not declared in this file, and no LCD library is included"};
        return {TLibrary::Unknown,
                "'" + key + "' is not declared in this file, and several LCD libraries are included"};
    }

    // The receiver, the '.' or '->' token after it, and the method, e.g. "lcd.createChar".
    std::string CallText(const TCall& call) const {
        return std::string(Text(call.Receiver)) + std::string(Text(call.Receiver + 1)) +
               std::string(Text(call.Method));
    }

    static constexpr std::size_t kNoFunction = static_cast<std::size_t>(-1);

    std::size_t FunctionNamed(std::string_view name) const {
        const auto it = functionByName_.find(name);
        return it == functionByName_.end() ? kNoFunction : it->second;
    }

    // What a function does to each display, from its own calls (the functions it calls are not followed).
    const std::map<std::string_view, TSummary>& Summary(std::size_t f) {
        auto& summary = summaries_[f];
        if (summary)
            return *summary;
        summary.emplace();
        for (const auto& call : functions_[f].Calls) {
            const std::string_view object = Text(call.Receiver);
            if (call.Plain || !IsDisplay(object))
                continue;
            const std::string_view method = Text(call.Method);
            const int line = At(call.Receiver).Line;
            TSummary& s = (*summary)[object];
            if (method == "begin" || method == "init") {
                if (!s.Starts)
                    s.StartLine = line;
                s.Starts = true;
                s.End = TSummary::TEnd::Elsewhere;
            } else if (method == "createChar") {
                if (!s.Creates)
                    s.FirstCreateLine = line;
                s.Creates = true;
                s.LastCreateLine = line;
                s.End = TSummary::TEnd::InCgram;
            } else if (IsOneOf(method, {"setCursor", "home", "clear", "print", "println", "write"})) {
                // A print is reported inside the function itself; the caller is not told again.
                s.End = TSummary::TEnd::Elsewhere;
            }
        }
        return *summary;
    }

    // A callee's summary for a plain call; nullptr for a call of the function itself.
    const std::map<std::string_view, TSummary>* CalleeSummary(const TFunction& function, const TCall& call) {
        // A call of the function itself gives nullptr and so is not followed.
        const std::size_t f = FunctionNamed(Text(call.Method));
        if (f == kNoFunction || &functions_[f] == &function)
            return nullptr;
        // A sketch drives a display or two; a function that touches many is not followed, so that no input
        // costs calls times objects.
        const auto& summary = Summary(f);
        // The callee's summary is still computed and cached; only the size limit decides whether
        // it is used.
        return summary.size() <= 16 ? &summary : nullptr;
    }

    // Where a display is started: "lcd.begin()" or "startDisplay()", and the line.
    struct TStart {
        std::string Text;
        int Line;
    };

    // Two passes. The first finds where each display is first started, by its own begin or init or
    // by a callee that starts it, so that a createChar before that point can name the later start.
    // The second walks the calls in order and updates state, which is taken by value and returned
    // as the function's end state.
    std::map<std::string_view, TCgramState> CheckFunction(const TFunction& function,
                                                          std::map<std::string_view, TCgramState> state) {
        // The first start of each display in this function: its own begin()/init() or a call of a function
        // that starts it.
        std::map<std::string_view, TStart> started;
        for (const auto& call : function.Calls) {
            const std::string_view method = Text(call.Method);
            const int line = At(call.Receiver).Line;
            if (call.Plain) {
                if (const auto* callee = CalleeSummary(function, call)) {
                    for (const auto& [object, summary] : *callee) {
                        if (summary.Starts)
                            started.try_emplace(object, TStart{std::string(method) + "()", line});
                    }
                }
            } else if ((method == "begin" || method == "init") && IsDisplay(Text(call.Receiver))) {
                started.try_emplace(Text(call.Receiver), TStart{CallText(call) + "()", line});
            }
        }
        std::set<std::string_view> startedYet;
        for (const auto& call : function.Calls) {
            if (call.Plain) {
                FollowCall(function, call, started, startedYet, state);
                continue;
            }
            const std::string_view object = Text(call.Receiver);
            const std::string_view method = Text(call.Method);
            // The string check runs before the display test, so strings printed on any receiver, a
            // serial port too, are checked.
            if (method == "print" || method == "println" || method == "write")
                CheckPrintedString(call);
            if (!IsDisplay(object))
                continue;
            if (method == "begin" || method == "init") {
                startedYet.insert(object);
                state[object].InCgram = false;
            } else if (method == "setCursor" || method == "home" || method == "clear") {
                state[object].InCgram = false;
            } else if (method == "createChar") {
                const auto start = started.find(object);
                // The warning needs a start later in this function; a display never started here
                // gets none.
                if (start != started.end() && !startedYet.contains(object))
                    Warn(TCheckRule::CreateBeforeBegin, At(call.Receiver),
                         CallText(call) + " before " + start->second.Text + " on line " +
                             std::to_string(start->second.Line) +
                             ": the display is not started yet and the character is lost",
                         "call " + CallText(call) + " after " + start->second.Text);
                CheckCreate(call);
                state[object] = {true, CallText(call) + " on line " + std::to_string(At(call.Receiver).Line),
                                 false};
            } else if (method == "print" || method == "println" || method == "write") {
                // CheckPrintPosition clears InCgram, so only the first print after a createChar is
                // reported.
                CheckPrintPosition(function, call, state[object]);
                if (method == "write")
                    CheckWriteZero(call);
            }
        }
        return state;
    }

    // A call of a function of the file: what it does to each display happens here.
    void FollowCall(const TFunction& function, const TCall& call,
                    const std::map<std::string_view, TStart>& started, std::set<std::string_view>& startedYet,
                    std::map<std::string_view, TCgramState>& state) {
        const auto* callee = CalleeSummary(function, call);
        if (callee == nullptr)
            return;
        const std::string name = std::string(Text(call.Method)) + "()";
        const int line = At(call.Method).Line;
        for (const auto& [object, summary] : *callee) {
            const auto start = started.find(object);
            // No warning when the start found is this same callee, which both starts the display
            // and loads characters.
            if (summary.Creates && start != started.end() && !startedYet.contains(object) &&
                start->second.Text != name)
                Warn(TCheckRule::CreateBeforeBegin, At(call.Method),
                     name + " loads characters into '" + std::string(object) + "' (createChar on line " +
                         std::to_string(summary.FirstCreateLine) + ") before " + start->second.Text +
                         " on line " + std::to_string(start->second.Line) +
                         ": the display is not started yet and the characters are lost",
                     "call " + name + " after " + start->second.Text);
            if (summary.Starts)
                startedYet.insert(object);
            if (summary.End == TSummary::TEnd::InCgram)
                state[object] = {true,
                                 name + " on line " + std::to_string(line) + ", whose last " +
                                     std::string(object) + ".createChar is on line " +
                                     std::to_string(summary.LastCreateLine) + ",",
                                 false};
            else if (summary.End == TSummary::TEnd::Elsewhere)
                state[object].InCgram = false;
        }
    }

    // Unknown library gives a note, hd44780 gives nothing, and every other known library gives a
    // warning.
    void CheckPrintPosition(const TFunction& function, const TCall& call, TCgramState& state) {
        if (!state.InCgram)
            return;
        state.InCgram = false;
        const std::string object(Text(call.Receiver));
        const std::string fix = "call " + object + ".setCursor(col, row), " + object + ".home() or " +
                                object + ".clear() after the last createChar";
        // " in loop()" is added only when the state was carried over from setup().
        const std::string in = state.Carried ? " in " + std::string(function.Name) + "()" : "";
        const TObjectLibrary library = LibraryOf(object);
        if (library.Library == TLibrary::Unknown) {
            Note(TCheckRule::PrintAfterCreate, At(call.Receiver),
                 CallText(call) + in + " follows " + state.After +
                     " without setCursor, home or clear: except on hd44780 it goes into character memory; " +
                     library.Why,
                 fix);
        } else if (LeavesAddressInCgram(library.Library)) {
            Warn(TCheckRule::PrintAfterCreate, At(call.Receiver),
                 CallText(call) + in + " follows " + state.After +
                     " without setCursor, home or clear: it goes into character memory and corrupts the "
                     "characters",
                 fix);
        }
    }

    // Only a single token that is a number, or an identifier NumberValue reads as a number by
    // itself such as a B constant, and whose value is 0. A named constant equal to 0 does not
    // count.
    void CheckWriteZero(const TCall& call) {
        if (call.Args.size() != 1)
            return;
        const auto [b, e] = call.Args[0];
        // A null pointer constant is an integer literal: a character literal or a cast is not ambiguous.
        if (e != b + 1 || !(At(b).Kind == TTokenKind::Number || (IsIdentifier(b) && NumberValue(Text(b)))) ||
            Value(b, e) != 0)
            return;
        const std::string object(Text(call.Receiver));
        const std::string fix = "use " + object + ".write(byte(0))";
        const TObjectLibrary library = LibraryOf(object);
        const std::string literal(Text(b));
        if (library.Library == TLibrary::Unknown) {
            Note(TCheckRule::WriteZero, At(call.Receiver),
                 CallText(call) + "(" + literal +
                     ") does not compile on LiquidCrystal, LiquidCrystal_I2C and LiquidCrystal_PCF8574; " +
                     library.Why,
                 fix);
        } else if (library.Library != TLibrary::Hd44780) {
            Warn(TCheckRule::WriteZero, At(call.Receiver),
                 CallText(call) + "(" + literal + ") is ambiguous on " +
                     std::string(LibraryName(library.Library)) +
                     ": a literal 0 is also a null 'const char*', so it does not compile",
                 fix);
        }
    }

    // A string literal (or several, joined) printed whole: a zero byte in it ends it early.
    void CheckPrintedString(const TCall& call) {
        if (call.Args.size() != 1)
            return;
        auto [b, e] = call.Args[0];
        // F("...") and PSTR("...") are unwrapped so that the string inside is checked.
        if (e - b >= 3 && IsIdentifier(b) && IsOneOf(Text(b), {"F", "PSTR"}) && Is(b + 1, "(") &&
            Match(b + 1) == e - 1) {
            b += 2;
            e -= 1;
        }
        // Every token of the argument must be a string literal, as in "ab" "cd"; anything else
        // ends the check.
        for (std::size_t k = b; k < e; ++k) {
            if (At(k).Kind != TTokenKind::String)
                return;
        }
        for (std::size_t k = b; k < e; ++k) {
            if (const auto at = ZeroByteIn(At(k))) {
                const std::string object(Text(call.Receiver));
                Warn(TCheckRule::NulInString, *at,
                     "a zero byte in the string that " + CallText(call) +
                         " is given ends the string here: the rest is not shown",
                     "print the parts on each side separately, and character 0 with " + object +
                         ".write(byte(0))");
                return;
            }
        }
    }

    // Where a string literal holds a zero byte ("\0", "\x00", "\000", "\u0000" or a raw NUL), as a token
    // placed at it.
    static std::optional<TToken> ZeroByteIn(const TToken& token) {
        // The position is found by stepping through the token's text: a newline starts a new line,
        // and UTF-8 continuation bytes add no column. An 'R' anywhere in the prefix before the
        // quote makes the literal raw, so only a raw NUL byte counts.
        const std::string_view text = token.Text;
        const auto quote = text.find('"');
        if (quote == std::string_view::npos)
            return std::nullopt;
        const bool raw = text.substr(0, quote).find('R') != std::string_view::npos;
        TToken at = token;
        auto step = [&](char c) {
            if (c == '\n') {
                ++at.Line;
                at.Column = 1;
            } else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
                ++at.Column;
            }
        };
        for (std::size_t i = 0; i < quote; ++i)
            step(text[i]);
        auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
        auto isHex = [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        };
        std::size_t i = quote;
        step(text[i++]);
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\0')
                return at;
            // A backslash as the last character is stepped over like any other character.
            if (raw || c != '\\' || i + 1 >= text.size()) {
                step(c);
                ++i;
                continue;
            }
            const char e = text[i + 1];
            std::size_t length = 2;
            bool zero = false;
            // Up to three octal digits after the backslash; zero only when every digit is 0, so
            // "\0" and "\000" match but "\01" does not. length ends as one more than the digits
            // read, the backslash included.
            if (isOctal(e)) {
                zero = true;
                for (length = 1; length <= 3 && i + length < text.size() && isOctal(text[i + length]);
                     ++length)
                    zero = zero && text[i + length] == '0';
            } else if (e == 'x' || e == 'u' || e == 'U') {
                const std::size_t most = e == 'x' ? text.size() : (e == 'u' ? 4 : 8);
                zero = true;
                std::size_t digits = 0;
                while (digits < most && i + 2 + digits < text.size() && isHex(text[i + 2 + digits])) {
                    zero = zero && text[i + 2 + digits] == '0';
                    ++digits;
                }
                zero = zero && digits > 0;
                length = 2 + digits;
            }
            if (zero)
                return at;
            // The whole escape is stepped over so that its digits are not read again; other
            // escapes are two characters.
            for (std::size_t k = 0; k < length && i < text.size(); ++k)
                step(text[i++]);
        }
        return std::nullopt;
    }

    // Needs exactly two arguments. A known slot is recorded as the range [slot, slot + 1). A slot
    // outside 0-7 warns with slot & 7 as the slot used, so 9 gives 1 and -1 gives 7. A loop
    // counter is recorded as the loop's range; a slot that is neither is not counted.
    void CheckCreate(const TCall& call) {
        if (call.Args.size() != 2)
            return;
        const auto [slotBegin, slotEnd] = call.Args[0];
        const std::string object(Text(call.Receiver));
        if (const auto slot = Value(slotBegin, slotEnd)) {
            slots_[object].push_back({call.Receiver, *slot, *slot + 1, false});
            if (*slot < 0 || *slot > 7) {
                const auto wrapped = static_cast<unsigned long long>(*slot) & 7U;
                Warn(TCheckRule::SlotRange, At(slotBegin),
                     "slot " + std::to_string(*slot) + " is outside 0-7: the controller uses slot " +
                         std::to_string(wrapped) + " and overwrites the character there",
                     "use a slot from 0 to 7");
            }
        } else if (call.LoopSlots) {
            slots_[object].push_back({call.Receiver, call.LoopSlots->first, call.LoopSlots->second, true});
        }
        const auto [glyphBegin, glyphEnd] = call.Args[1];
        CheckGlyphArgument(call, glyphBegin, glyphEnd);
    }

    struct TSlots {
        std::size_t Token;
        long long From;
        long long To; // exclusive
        bool Loop;
    };

    // Per display, the uses are sorted by token index, which is file order across functions. The
    // set of slots stops growing at 9, and the first use that makes it 9 is reported, then the
    // loop breaks, so each display gets at most one warning. A loop over slots 0 to 9 alone gives
    // the loop message.
    void CheckSlotCounts() {
        for (auto& [object, uses] : slots_) {
            std::sort(uses.begin(), uses.end(),
                      [](const TSlots& a, const TSlots& b) { return a.Token < b.Token; });
            std::set<long long> loaded;
            for (const auto& use : uses) {
                // Nine are enough to know that there are too many.
                for (long long slot = use.From; slot < use.To && loaded.size() <= 8; ++slot)
                    loaded.insert(slot);
                if (loaded.size() <= 8)
                    continue;
                const std::string fix = "load at most 8 characters at a time, into slots 0 to 7";
                if (use.Loop) {
                    Warn(TCheckRule::TooManySlots, At(use.Token),
                         "this loop loads slots " + std::to_string(use.From) + " to " +
                             std::to_string(use.To - 1) + " into '" + object +
                             "': the controller holds 8 characters, and a slot from 8 on overwrites one of "
                             "0-7",
                         fix);
                } else {
                    Warn(TCheckRule::TooManySlots, At(use.Token),
                         "a ninth different slot for '" + object +
                             "': the controller holds 8 characters, and a slot from 8 on overwrites one of "
                             "0-7",
                         fix);
                }
                break;
            }
        }
    }

    // The last declaration of the name before the use, else the first one (declared further down).
    const TArray* FindArray(std::string_view name, std::size_t before) const {
        // With declarations at tokens 10 and 50, a use at token 30 finds the one at 10, and a use
        // at token 5 also finds the one at 10, the first.
        const auto it = arrays_.find(std::string(name));
        if (it == arrays_.end())
            return nullptr;
        const auto& declarations = it->second; // in the order of the file
        const auto after =
            std::partition_point(declarations.begin(), declarations.end(),
                                 [before](const TArray& array) { return array.Token < before; });
        return after == declarations.begin() ? &declarations.front() : &*(after - 1);
    }

    // The array a createChar is given: "name", "name[i]", "&name[0]" or "&name[i][0]", maybe under a cast.
    void CheckGlyphArgument(const TCall& call, std::size_t begin, std::size_t end) {
        // A cast decides the overload: to a pointer to plain char (LiquidCrystal_I2C's PROGMEM one), to a
        // const pointer (hd44780's PROGMEM one) or to a plain pointer (the RAM ones).
        bool cast = false;
        bool castToChar = false;
        bool castToConst = false;
        bool addressOf = false;
        // Every cast sets all three flags again, so only the last cast read decides. castToChar
        // needs char with neither signed nor unsigned.
        auto castType = [&](std::size_t from, std::size_t to) {
            cast = true;
            bool hasChar = false;
            bool hasSign = false;
            castToConst = false;
            for (std::size_t t = from; t < to; ++t) {
                hasChar = hasChar || Text(t) == "char";
                hasSign = hasSign || Text(t) == "unsigned" || Text(t) == "signed";
                castToConst = castToConst || Text(t) == "const";
            }
            castToChar = hasChar && !hasSign;
        };
        std::size_t k = begin;
        while (k < end) {
            // Outer parentheses, C-style casts, named casts such as static_cast<...>(...) and '&'
            // are peeled off in any order, as in "(const char*)&glyphs[2][0]".
            if (Is(k, "(") && Match(k) == end - 1) { // parentheses around it all
                ++k;
                --end;
            } else if (Is(k, "(") && Match(k) < end) { // (uint8_t*)name
                castType(k + 1, Match(k));
                k = Match(k) + 1;
            } else if (IsIdentifier(k) && Text(k).ends_with("_cast") && Is(k + 1, "<")) {
                const std::size_t from = k + 2;
                while (k < end && !Is(k, "("))
                    ++k;
                castType(from, k);
                // A named cast without a '(' ends the check.
                if (k >= end)
                    return;
                end = std::min(end, Match(k));
                ++k;
            } else if (Is(k, "&")) {
                addressOf = true;
                ++k;
            } else {
                break;
            }
        }
        if (k >= end || !IsIdentifier(k))
            return;
        const TArray* array = FindArray(Text(k), k);
        if (array == nullptr)
            return;
        const TToken& at = At(k);
        std::vector<std::size_t> subscripts;
        for (std::size_t s = k + 1; s < end && Is(s, "["); s = Match(s) + 1)
            subscripts.push_back(s);
        std::optional<long long> row;
        // For a two-dimensional array "name[i]" and "&name[i][0]" pick a row; an index that cannot
        // be evaluated gives -1, which checks every row.
        if (array->TwoDimensional) {
            // name[i] or &name[i][0] is a row; anything else is not a glyph this check can follow.
            if (!((subscripts.size() == 1 && !addressOf) || (subscripts.size() == 2 && addressOf)))
                return;
            row = Value(subscripts[0] + 1, Match(subscripts[0]));
            if (!row)
                row = -1; // any row
        } else if (!((subscripts.empty() && !addressOf) || (subscripts.size() == 1 && addressOf))) {
            return;
        }
        CheckGlyphValues(*array, row, at);
        TPassedAs passed;
        passed.Cast = cast;
        // Without a cast, the array's own char elements and const decide the overload.
        passed.Char = cast ? castToChar : array->CharElements;
        passed.Const = cast ? castToConst : array->Const;
        CheckStorage(call, *array, passed, at);
    }

    // Without a row a one-dimensional array checks Rows[0], and a row index past the end checks
    // nothing. The length is the declared size if known, the number of listed values for "[]", and
    // 8 when the size cannot be evaluated. "byte a[6]" warns that it has 6 values; "byte a[8] =
    // {1, 2, 3}" warns that rows 4 to 8 are left blank. The first problem in a row ends the check.
    void CheckGlyphValues(const TArray& array, std::optional<long long> row, const TToken& at) {
        if (!options_.IsEnabled(TCheckRule::BadGlyph) || array.Rows.empty())
            return;
        const std::string declared = "'" + array.Name + "' (line " + std::to_string(array.Line) + ")";
        const std::string fix = "give " +
                                (row ? "each row of '" + array.Name + "'" : "'" + array.Name + "'") +
                                " 8 values, one per row of dots, each from 0 to 31";
        std::size_t first = 0;
        std::size_t last = 1;
        if (row) {
            if (*row >= 0) {
                if (*row >= static_cast<long long>(array.Rows.size()))
                    return;
                first = static_cast<std::size_t>(*row);
                last = first + 1;
            } else {
                last = array.Rows.size();
            }
        }
        for (std::size_t r = first; r < last; ++r) {
            const auto& values = array.Rows[r];
            if (values.empty())
                continue;
            const std::string which = row ? "row " + std::to_string(r) + " of " + declared : declared;
            const long long size = row ? array.InnerSize : array.Size;
            const long long length =
                size >= 0 ? size : (size == -1 ? static_cast<long long>(values.size()) : 8);
            if (length < 8) {
                if (Once(array, "short"))
                    Warn(TCheckRule::BadGlyph, at,
                         which + " has " + std::to_string(length) +
                             " values, but createChar reads 8: the rest comes from whatever follows it in "
                             "memory",
                         fix);
                return;
            }
            if (values.size() < 8) {
                if (Once(array, "unfilled"))
                    Warn(TCheckRule::BadGlyph, at,
                         which + " has " + std::to_string(values.size()) + " values for 8 rows: " +
                             (values.size() == 7
                                  ? std::string("row 8 is")
                                  : "rows " + std::to_string(values.size() + 1) + " to 8 are") +
                             " left blank",
                         fix);
                return;
            }
            for (std::size_t v = 0; v < 8; ++v) {
                // Values that could not be evaluated are skipped; values after the eighth are not
                // checked.
                if (values[v] && (*values[v] < 0 || *values[v] > 31)) {
                    if (Once(array, "value"))
                        Warn(TCheckRule::BadGlyph, at,
                             which + " holds " + std::to_string(*values[v]) + " in row " +
                                 std::to_string(v + 1) +
                                 ": a row has 5 dots, 0 to 31, and the controller drops the higher bits",
                             "keep every row of '" + array.Name + "' within 0 to 31 (0b11111 is all 5 dots)");
                    return;
                }
            }
        }
    }

    // True the first time a problem kind is seen for an array's declaration, so each array gets
    // each kind of warning at most once, however often it is passed.
    bool Once(const TArray& array, std::string_view problem) {
        return reported_.insert({array.Token, std::string(problem)}).second;
    }

    // How an array reaches createChar: what the overload is chosen by.
    struct TPassedAs {
        bool Cast = false;
        bool Char = false;  // as a pointer to plain char
        bool Const = false; // as a pointer to const
    };

    // The library decides. Unknown gives a note for any const or PROGMEM array. hd44780 picks its
    // overload by the pointer's const, and LiquidCrystal_I2C reads PROGMEM for a plain char
    // pointer. Other pointers of LiquidCrystal_I2C, and every call of LiquidCrystal and
    // LiquidCrystal_PCF8574, go on to the RAM checks below.
    void CheckStorage(const TCall& call, const TArray& array, const TPassedAs& passed, const TToken& at) {
        const std::string object(Text(call.Receiver));
        const TObjectLibrary library = LibraryOf(object);
        const std::string declared = "'" + array.Name + "' (line " + std::to_string(array.Line) + ")";
        const std::string storage = array.Progmem ? "in PROGMEM" : "const";
        switch (library.Library) {
        case TLibrary::Unknown:
            if (array.Const || array.Progmem)
                Note(TCheckRule::ConstToRam, at,
                     declared + " is " + storage +
                         ", and LiquidCrystal's and LiquidCrystal_PCF8574's createChar read RAM; " +
                         library.Why,
                     "copy it to a plain byte array first (memcpy_P for PROGMEM) if '" + object +
                         "' reads RAM");
            return;
        case TLibrary::Hd44780:
            // A const pointer picks the overload that reads PROGMEM on AVR, a plain one the RAM overload.
            if (passed.Const && !array.Progmem)
                Warn(TCheckRule::RamToProgmem, at,
                     declared +
                         " is const but not in PROGMEM, and hd44780's createChar reads a const array from "
                         "PROGMEM on AVR: the characters show garbage",
                     "declare '" + array.Name + "' PROGMEM, or drop const");
            else if (!passed.Const && array.Progmem)
                Warn(TCheckRule::ConstToRam, at,
                     declared +
                         " is in PROGMEM but handed over as a plain pointer, so hd44780's createChar reads "
                         "it from RAM: on AVR the characters show garbage",
                     passed.Cast ? "drop the cast, so that the const overload reads it from PROGMEM"
                                 : "declare '" + array.Name +
                                       "' const, so that the const overload reads it from PROGMEM");
            return;
        case TLibrary::LiquidCrystalI2C:
            // A pointer to plain char picks the overload that reads PROGMEM.
            if (passed.Char) {
                if (!array.Progmem)
                    Warn(TCheckRule::RamToProgmem, at,
                         declared +
                             " is handed over as char, so LiquidCrystal_I2C's createChar reads it from "
                             "PROGMEM on AVR: the characters show garbage",
                         "declare '" + array.Name + "' as byte, or put it in PROGMEM");
                return;
            }
            break;
        case TLibrary::LiquidCrystal:
        case TLibrary::Pcf8574:
            break;
        }
        // A plain array in RAM is what the RAM-reading overloads expect.
        if (!array.Const && !array.Progmem)
            return;
        const std::string name(LibraryName(library.Library));
        if (array.Progmem) {
            const std::string copy =
                "copy it to a RAM buffer first (byte buffer[8]; memcpy_P(buffer, " + array.Name + ", 8);)";
            Warn(TCheckRule::ConstToRam, at,
                 declared + " is in PROGMEM, but " + name +
                     "'s createChar reads RAM: on AVR the characters show garbage",
                 library.Library == TLibrary::LiquidCrystalI2C
                     ? "hand it over as (const char*)" + array.Name + ", which " + name +
                           " reads from PROGMEM, or " + copy
                     : copy + ", or drop PROGMEM");
        } else if (!passed.Cast) {
            Warn(TCheckRule::ConstToRam, at,
                 declared + " is const, but " + name +
                     "'s createChar takes a plain byte array: an invalid conversion, accepted only by the "
                     "AVR core's "
                     "-fpermissive",
                 "drop const from '" + array.Name + "'");
        }
    }

    // LCD_5x10DOTS after a rows argument above 1, in a begin call or a constructor.
    void CheckTallFont() {
        // Each token that names the 5 x 10 font, directly or through an alias and maybe after
        // "X::", is read as an argument after a comma. The walk goes back over balanced brackets
        // to the argument before that comma and evaluates it as the row count. "lcd.begin(16, 2,
        // LCD_5x10DOTS)" gives 2 rows and a warning.
        for (std::size_t i = 1; i < toks_.size(); ++i) {
            if (!IsIdentifier(i))
                continue;
            const std::string font = ResolveAlias(Text(i));
            if (font != "LCD_5x10DOTS" && font != "HD44780_5x10DOTS")
                continue;
            // hd44780::HD44780_5x10DOTS
            std::size_t comma = i - 1;
            if (Is(comma, "::") && comma >= 2 && IsIdentifier(comma - 1))
                comma -= 2;
            if (comma == 0 || !Is(comma, ","))
                continue;
            std::size_t b = comma;
            while (b > 0 && !Is(b - 1, ",") && !Is(b - 1, "(")) {
                if (Is(b - 1, ")") || Is(b - 1, "]") || Is(b - 1, "}")) {
                    const std::size_t open = Match(b - 1);
                    // Match returns toks_.size() for an unmatched bracket, which is never before b
                    // - 1, so the walk stops there.
                    if (open >= b - 1)
                        break;
                    b = open;
                } else if (Is(b - 1, ";") || Is(b - 1, "{")) {
                    break;
                } else {
                    --b;
                }
            }
            // The rows argument must begin right after ',' or '('; stopping at ';' or '{' means
            // the font is not in an argument list.
            if (b == 0 || !(Is(b - 1, ",") || Is(b - 1, "(")))
                continue;
            const auto rows = Value(b, comma);
            if (rows && *rows > 1)
                Warn(TCheckRule::TallMultiline, At(i),
                     font + " with " + std::to_string(*rows) +
                         " rows: the controller has the 5 x 10 font only on a display driven as one line, "
                         "and the "
                         "library silently uses 5 x 8",
                     "use the 5 x 10 font with 1 row, or the 5 x 8 font");
        }
    }

    // The class an object was first declared with, its library, and whether two known libraries
    // were seen for it.
    struct TDeclared {
        TLibrary Library;
        std::string Type;
        bool Conflict;
    };

    std::string file_;
    TCheckOptions options_;
    std::vector<TToken> toks_;
    // The index of each bracket's partner, or toks_.size() when it has none.
    std::vector<std::size_t> match_;
    // A default token that At returns past the end; its Kind is taken to be End by Is.
    TToken end_;
    std::set<TLibrary> included_;
    std::unordered_map<std::string, long long> constants_;
    std::unordered_map<std::string, std::string> aliases_;
    std::unordered_map<std::string, TDeclared> declared_;
    std::unordered_map<std::string, std::vector<TArray>> arrays_;
    std::vector<TFunction> functions_;
    std::unordered_map<std::string_view, std::size_t> functionByName_;
    // Parallel to functions_; empty until Summary first computes an entry.
    std::vector<std::optional<std::map<std::string_view, TSummary>>> summaries_;
    std::unordered_set<std::string_view> displays_;
    // Per display name, every createChar slot or slot range, in the order CheckCreate met them;
    // CheckSlotCounts sorts them by token.
    std::map<std::string, std::vector<TSlots>> slots_;
    std::set<std::pair<std::size_t, std::string>> reported_;
    std::vector<TFinding> findings_;
};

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

// Each call builds a new checker, and Run moves its findings out, so a checker is used only once.
std::vector<TFinding> CheckSource(std::string_view source, const std::string& fileName,
                                  const TCheckOptions& options) {
    return TChecker(source, fileName, options).Run();
}

// Gives "file:line:column: warning: message [rule]" followed by a second line "    fix: ...",
// which is added even when the fix is empty.
std::string FormatFinding(const TFinding& finding) {
    std::string text = finding.Where.File + ':' + std::to_string(finding.Where.Line) + ':' +
                       std::to_string(finding.Where.Column) +
                       (finding.Severity == TFinding::TSeverity::Warning ? ": warning: " : ": note: ") +
                       finding.Message + " [" + std::string(CheckRuleName(finding.Rule)) + "]";
    text += "\n    fix: " + finding.Fix;
    return text;
}

// No findings give "[]\n"; otherwise each object is on its own line, indented two spaces, with the
// closing bracket on a line of its own.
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
    out += findings.empty() ? "]\n" : "\n]\n";
    return out;
}
