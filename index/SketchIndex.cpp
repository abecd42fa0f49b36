#include "index/SketchIndex.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

constexpr std::size_t kNoFunction = static_cast<std::size_t>(-1);
// A sketch drives a display or two through a few levels of helpers; deeper or longer walks are cut, so
// that no input costs more than its calls times this.
constexpr std::size_t kMostWalkDepth = 8;
constexpr std::size_t kMostEvents = 1 << 16;
constexpr std::size_t kMostLoops = 4;
// The tokens of the largest sketch checked: a sketch fills at most a few hundred KB of flash, its source a
// few MB; what is far beyond that is no sketch, and its tokens are not all kept.
constexpr std::size_t kMostTokens = 8'000'000;
// Macros that name other macros: a few levels are real, more is a puzzle (and grows as a power of it).
constexpr int kMostMacroDepth = 4;

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

// Words that come before a name without being its type.
bool IsStatementKeyword(std::string_view text) {
    return IsOneOf(text, {"return",   "else",     "case",    "goto",         "throw",     "delete",
                          "new",      "sizeof",   "typedef", "using",        "co_return", "co_yield",
                          "co_await", "public",   "private", "protected",    "operator",  "template",
                          "typename", "class",    "struct",  "union",        "enum",      "namespace",
                          "do",       "decltype", "alignof", "static_assert"});
}

// A method that starts the display in some library of the table.
bool IsStartMethod(std::string_view method) {
    const auto libraries = LcdLibraries();
    return std::any_of(libraries.begin(), libraries.end(), [&](const TLcdLibraryInfo& library) {
        return std::find(library.StartMethods.begin(), library.StartMethods.end(), method) !=
               library.StartMethods.end();
    });
}

bool IsPositionMethod(std::string_view method) {
    return IsOneOf(method, {"setCursor", "home", "clear"});
}

bool IsPrintMethod(std::string_view method) {
    return IsOneOf(method, {"print", "println", "write"});
}

bool IsDisplayMethod(std::string_view method) {
    return IsCreateMethod(method) || IsStartMethod(method) || IsPositionMethod(method) ||
           IsPrintMethod(method);
}

std::string_view BaseName(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

bool IsFlashLoader(std::string_view method) {
    for (const auto& library : LcdLibraries()) {
        if (!library.FlashLoader.empty() && library.FlashLoader == method)
            return true;
    }
    return false;
}

bool IsCreateMethod(std::string_view method) {
    return method == "createChar" || IsFlashLoader(method);
}

std::optional<long long> TArray::Elements() const {
    if (Size < 0)
        return Size == -1 && !TwoDimensional && !Rows.empty() ? std::optional<long long>(Rows[0].size())
                                                              : std::nullopt;
    if (!TwoDimensional)
        return Size;
    return InnerSize >= 0 ? std::optional<long long>(Size * InnerSize) : std::nullopt;
}

TSketchIndex::TSketchIndex(std::span<const TSketchSource> files) {
    for (const auto& file : files) {
        if (const auto nul = file.Text.find('\0'); nul != std::string_view::npos) {
            error_ =
                file.Name + ": binary file (a NUL byte at offset " + std::to_string(nul) + "), not checked";
            break;
        }
        ReadFile(file);
        if (!error_.empty())
            break;
    }
    if (!error_.empty()) {
        toks_.clear();
        match_.clear();
        return;
    }
    ReadDeclarations();
    FindFunctions();
    MarkWrittenArrays();
    ResolveDisplays();
    Walk();
}

TToken TSketchIndex::At(std::size_t i) const {
    if (i >= toks_.size())
        return {};
    const TCompactToken& t = toks_[i];
    TToken token;
    token.Kind = static_cast<TTokenKind>(t.Kind);
    token.Text = FileRangeOf(i).Text.substr(t.Offset, t.Length);
    token.Line = static_cast<int>(t.Line);
    token.Column = static_cast<int>(t.Column);
    token.Offset = t.Offset;
    return token;
}

bool TSketchIndex::Is(std::size_t i, std::string_view text) const {
    const TTokenKind kind = KindOf(i);
    return kind != TTokenKind::End && kind != TTokenKind::String && kind != TTokenKind::Character &&
           toks_[i].Length == text.size() && Text(i) == text;
}

const TSketchIndex::TFileRange& TSketchIndex::FileRangeOf(std::size_t token) const {
    static const TFileRange kNone{};
    const auto after = std::upper_bound(files_.begin(), files_.end(), token,
                                        [](std::size_t t, const TFileRange& f) { return t < f.Begin; });
    return after == files_.begin() ? kNone : *(after - 1);
}

const std::string& TSketchIndex::FileOf(std::size_t token) const {
    return FileRangeOf(token).Name;
}

std::string TSketchIndex::Where(std::size_t token, std::size_t from) const {
    const std::string line = "line " + std::to_string(LineOf(token));
    return &FileOf(token) == &FileOf(from) ? line : line + " of " + std::string(BaseName(FileOf(token)));
}

// Preprocessor lines: the includes, object-like macros (numbers, names and brace lists), and groups under
// "#if 0", which are left out. Everything else that is not a directive is the code the rules read.
void TSketchIndex::ReadFile(const TSketchSource& file) {
    const std::size_t begin = toks_.size();
    files_.push_back({file.Name, begin, file.Text});
    auto keep = [&](const TToken& token) {
        toks_.push_back({static_cast<std::uint32_t>(token.Text.data() - file.Text.data()),
                         static_cast<std::uint32_t>(token.Text.size()),
                         static_cast<std::uint32_t>(token.Line), static_cast<std::uint32_t>(token.Column),
                         static_cast<std::uint8_t>(token.Kind)});
    };
    // Object-like macros whose text is a brace list ("#define ARROWS {{...}, {...}}"), by name: their
    // words, placed in this file, stand where the name is used, so an initialiser written as a macro reads
    // as if written out. Only this file's: a word's place is an offset into its own file's text.
    std::unordered_map<std::string_view, std::vector<TToken>> braceMacros;
    std::function<void(const TToken&, int)> keepCode = [&](const TToken& token, int depth) {
        if (token.Kind == TTokenKind::Identifier && depth < kMostMacroDepth && toks_.size() < kMostTokens) {
            if (const auto macro = braceMacros.find(token.Text); macro != braceMacros.end()) {
                for (const TToken& word : macro->second)
                    keepCode(word, depth + 1);
                return;
            }
        }
        keep(token);
    };
    TCppLexer lexer(file.Text);
    TDisabledCode disabled;
    for (TToken token = lexer.Next(); token.Kind != TTokenKind::End; token = lexer.Next()) {
        if (toks_.size() >= kMostTokens) {
            error_ = file.Name + ": too large to check: more than " +
                     std::to_string(kMostTokens / 1'000'000) + " million tokens, far beyond any sketch";
            return;
        }
        if (token.Kind != TTokenKind::Directive) {
            if (!disabled.Active())
                keepCode(token, 0);
            continue;
        }
        // #if 0, #if false and their kind leave their code out, as the source reader does.
        const bool wasActive = disabled.Active();
        disabled.Take(token.Text);
        if (wasActive || disabled.Active())
            continue;
        const std::string_view name = DirectiveName(token.Text);
        std::string_view rest = token.Text;
        const auto at = rest.find(name);
        rest =
            name.empty() || at == std::string_view::npos ? std::string_view() : rest.substr(at + name.size());
        const std::vector<TToken> words = Tokenize(rest);
        if (name == "include") {
            const auto open = rest.find_first_of("<\"");
            const auto close = open == std::string_view::npos ? open : rest.find_first_of(">\"", open + 1);
            if (close != std::string_view::npos)
                included_.insert(std::string(BaseName(rest.substr(open + 1, close - open - 1))));
        } else if (name == "define" && words.size() >= 2 && words[0].Kind == TTokenKind::Identifier &&
                   words[0].Text.data() + words[0].Text.size() != words[1].Text.data()) {
            // An object-like macro: a number, a constant expression or another name.
            const std::string key(words[0].Text);
            if (words[1].Text == "{") {
                // The words point into the file's text already; their lines and columns count from the
                // directive's name.
                std::vector<TToken>& placed = braceMacros[words[0].Text];
                placed.assign(words.begin() + 1, words.end());
                const int firstColumn = token.Column + static_cast<int>(rest.data() - token.Text.data()) - 1;
                for (TToken& word : placed) {
                    if (word.Line == 1)
                        word.Column += firstColumn;
                    word.Line += token.Line - 1;
                }
            } else if (words.size() == 2 && words[1].Kind == TTokenKind::Identifier) {
                aliases_[key] = std::string(words[1].Text);
            } else {
                // Evaluated on the spot with the constants known so far: its words are tokens for a moment.
                const std::size_t mark = toks_.size();
                for (auto word = words.begin() + 1; word != words.end(); ++word) {
                    TToken placed = *word;
                    placed.Text =
                        token.Text.substr(static_cast<std::size_t>(word->Text.data() - rest.data()) +
                                              static_cast<std::size_t>(rest.data() - token.Text.data()),
                                          word->Text.size());
                    keep(placed);
                }
                MatchBrackets(mark);
                const auto value = Value(mark, toks_.size());
                toks_.resize(mark);
                match_.resize(mark);
                if (value)
                    constants_[key] = *value;
            }
        }
    }
    MatchBrackets(begin);
}

// Pairs of brackets from `begin` on; an unmatched bracket reaches to the end. A closing brace closes the
// parentheses and square brackets still open inside it, so one stray bracket cannot swallow the rest.
void TSketchIndex::MatchBrackets(std::size_t begin) {
    constexpr std::uint32_t none = kUnmatched;
    match_.resize(toks_.size(), none);
    std::vector<std::size_t> open;
    for (std::size_t i = begin; i < toks_.size(); ++i) {
        match_[i] = none;
        if (KindOf(i) != TTokenKind::Punctuator)
            continue;
        const std::string_view t = Text(i);
        if (t == "(" || t == "[" || t == "{") {
            open.push_back(i);
        } else if (t == "}") {
            while (!open.empty() && Text(open.back()) != "{")
                open.pop_back();
            if (!open.empty()) {
                match_[open.back()] = static_cast<std::uint32_t>(i);
                match_[i] = static_cast<std::uint32_t>(open.back());
                open.pop_back();
            }
        } else if (t == ")" || t == "]") {
            if (!open.empty() && Text(open.back()) == (t == ")" ? "(" : "[")) {
                match_[open.back()] = static_cast<std::uint32_t>(i);
                match_[i] = static_cast<std::uint32_t>(open.back());
                open.pop_back();
            }
        }
    }
    // Brackets still open at the end of a file reach to the end of all tokens, and no further file pairs
    // with them.
    for (const std::size_t i : open)
        match_[i] = none;
}

// --- Values -------------------------------------------------------------------------------------------

std::optional<std::int64_t> TSketchIndex::Value(std::size_t begin, std::size_t end) const {
    if (begin >= end || end > toks_.size())
        return std::nullopt;
    std::size_t at = begin;
    const auto value = Expression(at, end, 0, 0);
    return value && at == end ? value : std::nullopt;
}

std::optional<std::int64_t> TSketchIndex::ValueWith(std::size_t begin, std::size_t end, std::string_view name,
                                                    std::int64_t value) const {
    bound_ = std::pair(name, value);
    const auto result = Value(begin, end);
    bound_.reset();
    return result;
}

namespace {

// Binary operators by precedence, loosest first.
int Precedence(std::string_view op) {
    if (op == "|")
        return 1;
    if (op == "^")
        return 2;
    if (op == "&")
        return 3;
    if (op == "<<" || op == ">>")
        return 4;
    if (op == "+" || op == "-")
        return 5;
    if (op == "*" || op == "/" || op == "%")
        return 6;
    return 0;
}

} // namespace

std::optional<std::int64_t> TSketchIndex::Expression(std::size_t& at, std::size_t end, int precedence,
                                                     int depth) const {
    if (depth > 32)
        return std::nullopt;
    auto left = Operand(at, end, depth + 1);
    while (left && at < end && At(at).Kind == TTokenKind::Punctuator) {
        const std::string_view op = Text(at);
        const int p = Precedence(op);
        if (p == 0 || p <= precedence)
            break;
        ++at;
        const auto right = Expression(at, end, p, depth + 1);
        if (!right)
            return std::nullopt;
        const auto a = static_cast<std::uint64_t>(*left);
        const auto b = static_cast<std::uint64_t>(*right);
        std::uint64_t r = 0;
        if (op == "|")
            r = a | b;
        else if (op == "^")
            r = a ^ b;
        else if (op == "&")
            r = a & b;
        else if (op == "<<")
            r = b >= 64 ? 0 : a << b;
        else if (op == ">>")
            r = b >= 64 ? 0 : static_cast<std::uint64_t>(*left >> b);
        else if (op == "+")
            r = a + b;
        else if (op == "-")
            r = a - b;
        else if (op == "*")
            r = a * b;
        else if (*right == 0 || (*right == -1 && *left == INT64_MIN))
            return std::nullopt;
        else
            r = static_cast<std::uint64_t>(op == "/" ? *left / *right : *left % *right);
        left = static_cast<std::int64_t>(r);
    }
    return left;
}

std::optional<std::int64_t> TSketchIndex::Operand(std::size_t& at, std::size_t end, int depth) const {
    if (at >= end || depth > 32)
        return std::nullopt;
    const TToken t = At(at);
    if (t.Kind == TTokenKind::Number) {
        ++at;
        if (const auto value = IntegerValue(t.Text))
            return value;
        return IntegerLowBits(t.Text);
    }
    if (t.Kind == TTokenKind::Character) {
        ++at;
        const auto bytes = StringLiteralBytes(t.Text);
        return bytes.size() == 1 ? std::optional<std::int64_t>(bytes[0].Value) : std::nullopt;
    }
    if (t.Kind == TTokenKind::Identifier) {
        const std::string_view word = t.Text;
        if (word == "sizeof") {
            const std::size_t open = at + 1;
            if (!Is(open, "(") || Match(open) >= end)
                return std::nullopt;
            at = Match(open) + 1;
            return SizeOf(open + 1, Match(open));
        }
        // A functional cast to a byte type: byte(3), uint8_t(x).
        if (IsOneOf(word, {"byte", "uint8_t", "char", "int", "unsigned", "uint16_t", "int16_t"}) &&
            Is(at + 1, "(") && Match(at + 1) < end) {
            const std::size_t close = Match(at + 1);
            const auto value = Value(at + 2, close);
            at = close + 1;
            if (value && (word == "byte" || word == "uint8_t"))
                return *value & 0xFF;
            return value;
        }
        ++at;
        return NamedValue(word);
    }
    if (t.Kind != TTokenKind::Punctuator)
        return std::nullopt;
    const std::string_view op = t.Text;
    if (op == "(") {
        const std::size_t close = Match(at);
        if (close >= end)
            return std::nullopt;
        // A C cast: (byte)x, (uint8_t)(x), (unsigned char)x
        bool cast = close > at + 1;
        for (std::size_t k = at + 1; k < close && cast; ++k)
            cast =
                IsIdentifier(k) && IsOneOf(Text(k), {"byte", "uint8_t", "char", "unsigned", "int", "signed",
                                                     "uint16_t", "int16_t", "long", "short", "const"});
        if (cast) {
            const bool toByte = close == at + 2 && IsOneOf(Text(at + 1), {"byte", "uint8_t"});
            at = close + 1;
            const auto value = Operand(at, end, depth + 1);
            return value && toByte ? std::optional<std::int64_t>(*value & 0xFF) : value;
        }
        const auto value = Value(at + 1, close);
        at = close + 1;
        return value;
    }
    if (op == "-" || op == "+" || op == "~" || op == "!") {
        ++at;
        const auto value = Operand(at, end, depth + 1);
        if (!value)
            return std::nullopt;
        if (op == "-")
            return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(*value));
        if (op == "~")
            return ~*value;
        if (op == "!")
            return *value == 0 ? 1 : 0;
        return value;
    }
    return std::nullopt;
}

std::optional<std::int64_t> TSketchIndex::SizeOf(std::size_t begin, std::size_t end) const {
    if (begin >= end || !IsIdentifier(begin))
        return std::nullopt;
    const TArray* array = FindArray(Text(begin), begin);
    if (array == nullptr) {
        if (end == begin + 1 && IsOneOf(Text(begin), {"byte", "uint8_t", "char", "int8_t"}))
            return 1;
        return std::nullopt;
    }
    const auto elements = array->Elements();
    if (!elements)
        return std::nullopt;
    if (end == begin + 1)
        return *elements * array->ElementSize;
    // sizeof(name[0]): a row of a table, or one element.
    if (Is(begin + 1, "[") && Match(begin + 1) + 1 == end)
        return (array->TwoDimensional ? array->InnerSize : 1) * array->ElementSize;
    return std::nullopt;
}

std::optional<std::int64_t> TSketchIndex::NamedValue(std::string_view name) const {
    if (const auto value = IntegerValue(name)) // Arduino's B constants
        return value;
    if (bound_ && bound_->first == name)
        return bound_->second;
    if (name == "true")
        return 1;
    if (name == "false")
        return 0;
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

std::string TSketchIndex::ResolveAlias(std::string_view name) const {
    std::string key(name);
    for (int step = 0; step < 8; ++step) {
        const auto alias = aliases_.find(key);
        if (alias == aliases_.end())
            break;
        key = alias->second;
    }
    return key;
}

// The comma-separated parts of [begin, end), brackets skipped whole; a trailing comma ends no part.
std::vector<TTokenRange> TSketchIndex::SplitList(std::size_t begin, std::size_t end) const {
    std::vector<TTokenRange> parts;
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

// --- Declarations -------------------------------------------------------------------------------------

// Type aliases, named constants, objects (the first type each name is declared with) and arrays.
void TSketchIndex::ReadDeclarations() {
    std::unordered_set<std::string> conflicting;
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (!IsIdentifier(i))
            continue;
        const std::string_view word = Text(i);
        if (word == "typedef" && IsIdentifier(i + 1) && IsIdentifier(i + 2) && Is(i + 3, ";"))
            aliases_[std::string(Text(i + 2))] = std::string(Text(i + 1));
        if (word == "using" && IsIdentifier(i + 1) && Is(i + 2, "=") && IsIdentifier(i + 3) && Is(i + 4, ";"))
            aliases_[std::string(Text(i + 1))] = std::string(Text(i + 3));
        if (Is(i + 1, "=") && (i == 0 || !Is(i - 1, ".")) && IsConstDeclaration(i)) {
            std::size_t end = i + 2;
            while (end < toks_.size() && end < i + 32 && !Is(end, ";") && !Is(end, ","))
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
        if (Is(i + 1, "[") && i > 0 && (IsIdentifier(i - 1) || Is(i - 1, "::") || Is(i - 1, "*")))
            ReadArray(i);
    }
}

bool TSketchIndex::IsConstDeclaration(std::size_t name) const {
    for (std::size_t j = name; j > 0 && (IsIdentifier(j - 1) || Is(j - 1, "::")); --j) {
        if (Text(j - 1) == "const" || Text(j - 1) == "constexpr")
            return true;
    }
    return false;
}

// "Type name(args);", "Type name = Type(args);", "Type* name;", "Type& name)" and the like: the type each
// name is declared with, and the number of constructor arguments where they are given.
void TSketchIndex::ReadObject(std::size_t type) {
    if (type > 0 && (Is(type - 1, ".") || Is(type - 1, "->") || Is(type - 1, "::")))
        return;
    const std::string_view typeName = Text(type);
    if (IsStatementKeyword(typeName))
        return;
    std::size_t name = type + 1;
    while (Is(name, "*") || Is(name, "&") || Is(name, "&&") || Text(name) == "const")
        ++name;
    if (!IsIdentifier(name))
        return;
    if (!(Is(name + 1, "(") || Is(name + 1, ";") || Is(name + 1, "=") || Is(name + 1, "{") ||
          Is(name + 1, ",") || Is(name + 1, ")") || Is(name + 1, "[")))
        return;
    const std::string resolved = ResolveAlias(typeName);
    int arguments = -1;
    bool numberFirst = false;
    std::size_t open = name + 1;
    if (Is(open, "=") && Text(open + 1) == typeName)
        open += 2;
    if ((Is(open, "(") || Is(open, "{")) && Match(open) < toks_.size() && name == type + 1) {
        // A declaration at namespace level or in a body, not a function's parameter list: the arguments
        // are values, not "Type name" pairs.
        const auto args = SplitList(open + 1, Match(open));
        bool values = true;
        for (const auto& [b, e] : args)
            values = values && !(e - b >= 2 && IsIdentifier(e - 1) &&
                                 (IsIdentifier(e - 2) || Is(e - 2, "*") || Is(e - 2, "&")));
        if (values)
            arguments = static_cast<int>(args.size());
        numberFirst = values && !args.empty() && At(args[0].first).Kind == TTokenKind::Number;
    }
    if (name == type + 1 && Is(name + 1, ";") &&
        (type == 0 || Is(type - 1, ";") || Is(type - 1, "}") || Is(type - 1, "{")))
        arguments = 0; // "Type name;" as a statement of its own: the constructor without arguments
    const std::string key(Text(name));
    auto [it, inserted] = objects_.try_emplace(key, TObject{resolved, arguments, numberFirst, false});
    if (!inserted && it->second.Class != resolved) {
        bool known = false;
        for (const auto& library : LcdLibraries())
            known = known || HasClass(library, resolved);
        bool knownBefore = false;
        for (const auto& library : LcdLibraries())
            knownBefore = knownBefore || HasClass(library, it->second.Class);
        if (known && !knownBefore)
            it->second = {resolved, arguments, numberFirst, false};
        else if (known)
            it->second.Conflict = true;
    } else if (!inserted && it->second.Arguments < 0) {
        it->second.Arguments = arguments;
        it->second.NumberFirst = numberFirst;
    }
}

void TSketchIndex::ReadArray(std::size_t name) {
    TArray array;
    array.Name = std::string(Text(name));
    array.Token = name;
    std::size_t j = name + 1;
    const std::size_t close = Match(j);
    if (close >= toks_.size())
        return;
    array.Size = close == j + 1 ? -1 : Value(j + 1, close).value_or(-2);
    j = close + 1;
    if (Is(j, "[")) {
        const std::size_t innerClose = Match(j);
        if (innerClose >= toks_.size())
            return;
        array.TwoDimensional = true;
        array.InnerSize = innerClose == j + 1 ? -1 : Value(j + 1, innerClose).value_or(-2);
        j = innerClose + 1;
        if (Is(j, "["))
            return;
    }
    bool sign = false;
    bool isSigned = false;
    bool sawType = false;
    std::size_t first = name;
    // A qualified name (Icons::bell) belongs to its type's words too.
    while (first >= 2 && Is(first - 1, "::") && IsIdentifier(first - 2))
        first -= 2;
    auto note = [&](std::string_view word) {
        if (word == "const" || word == "constexpr") {
            array.Const = true;
        } else if (word.starts_with("PROGMEM") || word == "progmem") {
            array.Progmem = true;
        } else if (word == "unsigned" || word == "signed") {
            sign = true;
            isSigned = word == "signed";
        } else if (!sawType) {
            using E = TArray::TElement;
            if (IsOneOf(word, {"byte", "uint8_t", "boolean", "prog_uint8_t", "prog_uchar"})) {
                array.Element = E::Bytes;
                sawType = true;
            } else if (word == "char" || word == "prog_char") {
                array.Element = E::Chars;
                sawType = true;
            } else if (word == "int8_t") {
                array.Element = E::SignedChars;
                sawType = true;
            } else if (IsOneOf(word, {"int", "short", "uint16_t", "int16_t", "word"})) {
                array.Element = E::Ints;
                array.ElementSize = 2;
                sawType = true;
            } else if (IsOneOf(word, {"long", "uint32_t", "int32_t", "float"})) {
                array.Element = E::Other;
                array.ElementSize = 4;
                sawType = true;
            }
        }
    };
    for (std::size_t k = first; k > 0 && (IsIdentifier(k - 1) || Is(k - 1, "::")); --k)
        note(Text(k - 1));
    if (array.Element == TArray::TElement::Chars && sign)
        array.Element = isSigned ? TArray::TElement::SignedChars : TArray::TElement::Bytes;
    while (IsIdentifier(j)) {
        note(Text(j));
        ++j;
        if (Is(j, "(")) // __attribute__((...))
            j = Match(j) + 1;
    }
    if (Is(j, "="))
        ++j;
    if (!Is(j, "{")) {
        if (Is(j, ";") || Is(j, ","))
            arrays_[array.Name].push_back(std::move(array)); // declared without values: a buffer
        return;
    }
    const std::size_t listEnd = Match(j);
    if (listEnd >= toks_.size())
        return;
    if (array.TwoDimensional) {
        for (const auto& [b, e] : SplitList(j + 1, listEnd)) {
            if (e - b >= 2 && Is(b, "{") && Match(b) == e - 1)
                array.Rows.push_back(ListValues(b + 1, e - 1));
            else
                array.Rows.emplace_back();
        }
        if (array.Size == -1)
            array.Size = static_cast<long long>(array.Rows.size());
    } else {
        array.Rows.push_back(ListValues(j + 1, listEnd));
    }
    arrays_[array.Name].push_back(std::move(array));
}

std::vector<std::optional<long long>> TSketchIndex::ListValues(std::size_t begin, std::size_t end) const {
    std::vector<std::optional<long long>> values;
    for (const auto& [b, e] : SplitList(begin, end))
        values.push_back(Value(b, e));
    return values;
}

std::vector<const TArray*> TSketchIndex::AllArrays() const {
    std::vector<const TArray*> all;
    for (const auto& [name, declarations] : arrays_) {
        for (const auto& array : declarations)
            all.push_back(&array);
    }
    std::sort(all.begin(), all.end(), [](const TArray* a, const TArray* b) { return a->Token < b->Token; });
    return all;
}

const TArray* TSketchIndex::FindArray(std::string_view name, std::size_t before) const {
    const auto it = arrays_.find(std::string(name));
    if (it == arrays_.end())
        return nullptr;
    const auto& declarations = it->second; // in the order of the files
    const auto after = std::partition_point(declarations.begin(), declarations.end(),
                                            [before](const TArray& array) { return array.Token < before; });
    return after == declarations.begin() ? &declarations.front() : &*(after - 1);
}

// --- Functions, calls, loops --------------------------------------------------------------------------

// Function bodies: a brace after a closing parenthesis (and specifiers such as const or override) at
// namespace or class level. Their display calls, their calls of the sketch's own functions, their loops.
void TSketchIndex::FindFunctions() {
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (!Is(i, "{"))
            continue;
        std::size_t j = i;
        while (j > 0 && IsIdentifier(j - 1) &&
               IsOneOf(Text(j - 1), {"const", "override", "final", "noexcept", "volatile", "mutable"}))
            --j;
        if (j == 0 || !Is(j - 1, ")"))
            continue;
        const std::size_t paren = Match(j - 1);
        TFunction function;
        if (paren > 0 && paren < toks_.size() && IsIdentifier(paren - 1))
            function.Name = Text(paren - 1);
        if (IsOneOf(function.Name, {"if", "while", "for", "switch", "catch"}))
            continue;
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
}

std::size_t TSketchIndex::FunctionNamed(std::string_view name) const {
    const auto it = functionByName_.find(name);
    return it == functionByName_.end() ? kNoFunction : it->second;
}

void TSketchIndex::ReadBody(TFunction& function) {
    std::vector<TLoop> loops; // the counted loops around the current token, innermost last
    for (std::size_t k = function.Open + 1; k < function.Close; ++k) {
        while (!loops.empty() && k >= loops.back().End)
            loops.pop_back();
        const bool member =
            k >= 3 && IsIdentifier(k - 1) && (Is(k - 2, ".") || Is(k - 2, "->")) && IsIdentifier(k - 3);
        if (Is(k, "(") && member && IsDisplayMethod(Text(k - 1))) {
            TCall call;
            call.Receiver = k - 3;
            call.Method = k - 1;
            call.Open = k;
            call.Close = std::min(Match(k), function.Close);
            call.Args = SplitList(k + 1, call.Close);
            const std::size_t keep = std::min(loops.size(), kMostLoops);
            call.Loops.assign(loops.end() - static_cast<std::ptrdiff_t>(keep), loops.end());
            if (IsStartMethod(Text(k - 1)))
                started_.insert(Text(k - 3));
            function.Calls.push_back(std::move(call));
        } else if (Is(k, "(") && k >= 1 && IsIdentifier(k - 1) &&
                   !(k >= 2 && (Is(k - 2, ".") || Is(k - 2, "->") || Is(k - 2, "::"))) &&
                   FunctionNamed(Text(k - 1)) != kNoFunction) {
            TCall call;
            call.Plain = true;
            call.Receiver = call.Method = k - 1;
            call.Open = k;
            call.Close = std::min(Match(k), function.Close);
            call.Args = SplitList(k + 1, call.Close);
            function.Calls.push_back(std::move(call));
        }
        if (Text(k) == "for" && IsIdentifier(k) && Is(k + 1, "(")) {
            if (const auto loop = ReadLoop(function, k))
                loops.push_back(*loop);
        }
    }
}

// "for (int i = A; i < B; ...)" with A and B known: the values its counter takes in its body.
std::optional<TLoop> TSketchIndex::ReadLoop(const TFunction& function, std::size_t forToken) const {
    const std::size_t open = forToken + 1;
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
    std::size_t eq = first;
    while (eq > open && !Is(eq, "="))
        --eq;
    if (eq <= open + 1 || !IsIdentifier(eq - 1))
        return std::nullopt;
    const std::string_view variable = Text(eq - 1);
    const auto from = Value(eq + 1, first);
    const std::size_t cond = first + 1;
    if (!from || Text(cond) != variable || !(Is(cond + 1, "<") || Is(cond + 1, "<=")))
        return std::nullopt;
    const auto bound = Value(cond + 2, semicolons[1]);
    if (!bound)
        return std::nullopt;
    TLoop loop;
    loop.Variable = variable;
    loop.From = *from;
    loop.To = Is(cond + 1, "<=") ? *bound + 1 : *bound;
    loop.Token = forToken;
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

// An array that the program writes into (name[i] = ..., a copy into it) is a buffer filled at run time.
void TSketchIndex::MarkWrittenArrays() {
    for (const auto& function : functions_) {
        for (std::size_t k = function.Open + 1; k < function.Close; ++k) {
            if (!IsIdentifier(k))
                continue;
            std::string_view name;
            if (Is(k + 1, "[") && (k == 0 || !Is(k - 1, "."))) {
                std::size_t after = Match(k + 1) + 1;
                if (Is(after, "["))
                    after = Match(after) + 1;
                if (IsOneOf(Text(after), {"=", "|=", "&=", "^=", "+=", "-=", "<<=", ">>=", "++", "--"}))
                    name = Text(k);
            } else if (IsOneOf(Text(k), {"memcpy", "memcpy_P", "strcpy", "strncpy", "memset", "strcpy_P",
                                         "memmove"}) &&
                       Is(k + 1, "(")) {
                std::size_t arg = k + 2;
                while (Is(arg, "(") || Is(arg, "&"))
                    arg = Is(arg, "(") ? Match(arg) + 1 : arg + 1;
                if (IsIdentifier(arg))
                    name = Text(arg);
            }
            if (name.empty())
                continue;
            if (const auto it = arrays_.find(std::string(name)); it != arrays_.end()) {
                for (auto& array : it->second)
                    array.Written = true;
            }
        }
    }
}

// --- Displays and their libraries ---------------------------------------------------------------------

namespace {

std::string LibraryNames(const std::vector<const TLcdLibraryInfo*>& libraries) {
    std::string names;
    for (std::size_t i = 0; i < libraries.size(); ++i)
        names += (i == 0 ? "" : i + 1 == libraries.size() ? " or " : ", ") + std::string(libraries[i]->Name);
    return names;
}

} // namespace

void TSketchIndex::ResolveDisplays() {
    // The display objects: receivers of createChar, and objects of a library's class.
    std::set<std::string, std::less<>> names;
    for (const auto& function : functions_) {
        for (const auto& call : function.Calls) {
            if (IsCreate(call))
                names.insert(std::string(Text(call.Receiver)));
        }
    }
    for (const auto& [name, object] : objects_) {
        for (const auto& library : LcdLibraries()) {
            if (HasClass(library, object.Class)) {
                names.insert(name);
                break;
            }
        }
    }
    // The methods called on each object, which can tell variants apart.
    std::map<std::string_view, std::set<std::string_view>> methods;
    for (std::size_t k = 2; k + 1 < toks_.size(); ++k) {
        if (Is(k + 1, "(") && IsIdentifier(k) && (Is(k - 1, ".") || Is(k - 1, "->")) && IsIdentifier(k - 2))
            methods[Text(k - 2)].insert(Text(k));
    }
    // The names the variants' headers alone declare, where the sketch uses them.
    std::unordered_set<std::string_view> identifiers;
    for (const auto& library : LcdLibraries()) {
        for (const auto own : library.OwnNames)
            identifiers.insert(own);
    }
    std::unordered_set<std::string_view> used;
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (IsIdentifier(i) && identifiers.contains(Text(i)))
            used.insert(Text(i));
    }
    identifiers = std::move(used);
    std::vector<const TLcdLibraryInfo*> byHeader;
    for (const auto& library : LcdLibraries()) {
        for (const auto header : library.Headers) {
            if (included_.contains(header)) {
                byHeader.push_back(&library);
                break;
            }
        }
    }
    for (const auto& name : names) {
        TDisplay display;
        display.Name = name;
        const auto object = objects_.find(name);
        std::vector<const TLcdLibraryInfo*> candidates;
        if (object != objects_.end() && !object->second.Conflict) {
            display.Class = object->second.Class;
            display.ConstructorArguments = object->second.Arguments;
            display.NumberFirstArgument = object->second.NumberFirst;
            for (const auto& library : LcdLibraries()) {
                if (HasClass(library, display.Class))
                    candidates.push_back(&library);
            }
            if (candidates.empty())
                display.Why = "'" + name + "' is a '" + display.Class + "', a class of no library known here";
        } else if (object != objects_.end()) {
            display.Why = "'" + name + "' is declared with classes of two libraries";
        } else {
            std::set<std::string_view> classes;
            for (const auto* library : byHeader)
                classes.insert(library->Classes.front());
            if (classes.size() == 1)
                candidates = byHeader;
            else
                display.Why =
                    "'" + name + "' is not declared in the sketch, and " +
                    (byHeader.empty() ? "no LCD library is included" : "several LCD libraries are included");
        }
        // Narrow the variants that share a class name by what the sketch does with the object; a test that
        // would leave none is not applied.
        auto narrow = [&candidates](auto keep) {
            std::vector<const TLcdLibraryInfo*> kept;
            for (const auto* library : candidates) {
                if (keep(*library))
                    kept.push_back(library);
            }
            if (!kept.empty())
                candidates = std::move(kept);
        };
        if (candidates.size() > 1) {
            // Where the sketch's includes tell a header apart (hd44780_I2Cexp.h, LCD.h), only those.
            narrow([&](const TLcdLibraryInfo& library) {
                return std::any_of(library.Headers.begin(), library.Headers.end(),
                                   [&](std::string_view h) { return included_.contains(h); });
            });
            if (display.ConstructorArguments >= 0) {
                narrow([&](const TLcdLibraryInfo& library) {
                    return library.ConstructorArguments.empty() ||
                           std::find(library.ConstructorArguments.begin(), library.ConstructorArguments.end(),
                                     display.ConstructorArguments) != library.ConstructorArguments.end();
                });
            }
            // A name only one variant's header declares (POSITIVE, an address enumerator).
            for (const auto* library : std::vector(candidates)) {
                for (const auto own : library->OwnNames) {
                    if (identifiers.contains(own)) {
                        narrow([&](const TLcdLibraryInfo& other) {
                            return std::find(other.OwnNames.begin(), other.OwnNames.end(), own) !=
                                   other.OwnNames.end();
                        });
                        break;
                    }
                }
            }
            if (display.NumberFirstArgument)
                narrow([](const TLcdLibraryInfo& library) { return library.NumberFirstArgument; });
            const auto& called = methods[name];
            for (const auto method : called) {
                if (IsStartMethod(method))
                    narrow([&](const TLcdLibraryInfo& library) {
                        return std::find(library.StartMethods.begin(), library.StartMethods.end(), method) !=
                               library.StartMethods.end();
                    });
            }
            for (const auto method : called) {
                narrow([&](const TLcdLibraryInfo& library) {
                    return std::find(library.OwnMethods.begin(), library.OwnMethods.end(), method) !=
                           library.OwnMethods.end();
                });
            }
        }
        display.Candidates = std::move(candidates);
        if (display.Candidates.size() > 1)
            display.Why = "'" + name + "' may be " + LibraryNames(display.Candidates) +
                          ", and the sketch does not show which";
        displays_.emplace(name, std::move(display));
    }
}

const TDisplay* TSketchIndex::Display(std::string_view name) const {
    const auto it = displays_.find(name);
    return it == displays_.end() ? nullptr : &it->second;
}

const TDisplay* TSketchIndex::DisplayOf(const TCall& call) const {
    return call.Plain ? nullptr : Display(Text(call.Receiver));
}

bool TSketchIndex::StartedAnywhere(const TDisplay& display) const {
    if (started_.contains(display.Name))
        return true;
    // A start through a reference or a pointer (a function's parameter): another name of the same class,
    // or a receiver of no known class.
    for (const auto receiver : started_) {
        const TDisplay* other = Display(receiver);
        if (other == nullptr || other->Class.empty() || other->Class == display.Class)
            return true;
    }
    return false;
}

std::string TSketchIndex::CallText(const TCall& call) const {
    if (call.Plain)
        return std::string(Text(call.Method));
    return std::string(Text(call.Receiver)) + std::string(Text(call.Receiver + 1)) +
           std::string(Text(call.Method));
}

// --- The order of the display calls --------------------------------------------------------------------

void TSketchIndex::WalkFunction(std::size_t f, std::vector<const TCall*>& via, std::vector<TEvent>& events,
                                std::vector<bool>& active) const {
    active[f] = true;
    for (const auto& call : functions_[f].Calls) {
        if (events.size() >= kMostEvents)
            break;
        if (call.Plain) {
            const std::size_t callee = FunctionNamed(Text(call.Method));
            if (callee == kNoFunction || active[callee] || via.size() >= kMostWalkDepth)
                continue;
            via.push_back(&call);
            WalkFunction(callee, via, events, active);
            via.pop_back();
            continue;
        }
        if (DisplayOf(call) == nullptr)
            continue;
        const std::string_view method = Text(call.Method);
        TEventKind kind = TEventKind::Print;
        if (IsCreateMethod(method))
            kind = TEventKind::Create;
        else if (IsStartMethod(method))
            kind = TEventKind::Start;
        else if (IsPositionMethod(method))
            kind = TEventKind::Position;
        events.push_back({kind, &call, via});
    }
    active[f] = false;
}

void TSketchIndex::Walk() {
    std::vector<bool> called(functions_.size(), false);
    for (const auto& function : functions_) {
        for (const auto& call : function.Calls) {
            if (call.Plain) {
                const std::size_t callee = FunctionNamed(Text(call.Method));
                if (callee != kNoFunction && &functions_[callee] != &function)
                    called[callee] = true;
            }
        }
    }
    std::vector<std::size_t> roots;
    for (const std::string_view entry : {std::string_view("setup"), std::string_view("loop")}) {
        const std::size_t f = FunctionNamed(entry);
        if (f != kNoFunction)
            roots.push_back(f);
    }
    for (std::size_t f = 0; f < functions_.size(); ++f) {
        if (!called[f] && functions_[f].Name != "setup" && functions_[f].Name != "loop")
            roots.push_back(f);
    }
    std::vector<bool> active(functions_.size(), false);
    for (const std::size_t f : roots) {
        TRun run;
        run.Root = functions_[f].Name;
        std::vector<const TCall*> via;
        WalkFunction(f, via, run.Events, active);
        runs_.push_back(std::move(run));
    }
}
