// The index's tokens: every file lexed in turn, its preprocessor lines read (includes, macros, groups),
// brackets paired; then the other parts run in order.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

TSketchIndex::TSketchIndex(std::span<const TSketchSource> files) {
    // A program's macros are known in all its files, whichever comes first: a header defines what
    // another file uses.
    for (const auto& file : files)
        texts_.push_back(file.Text);
    if (files.size() > 1 && files.size() < kMostFiles) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].Text.find('\0') == std::string_view::npos)
                ReadMacros(files[i], i);
        }
    }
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
    token.Text = (t.Source != 0 ? texts_[t.Source - 1] : FileRangeOf(i).Text).substr(t.Offset, t.Length);
    token.Line = static_cast<int>(t.Line);
    token.Column = static_cast<int>(t.Column);
    token.Offset = t.Offset;
    return token;
}

std::string_view TSketchIndex::RestOfLine(std::size_t token) const {
    if (token >= toks_.size())
        return {};
    const TCompactToken& t = toks_[token];
    const std::string_view text = t.Source != 0 ? texts_[t.Source - 1] : FileRangeOf(token).Text;
    const std::size_t from = std::min<std::size_t>(t.Offset + t.Length, text.size());
    const std::size_t end = text.find('\n', from);
    return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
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
    // A word of another file's macro is where that file has it: its line and column are that file's.
    if (token < toks_.size() && toks_[token].Source != 0 && toks_[token].Source <= files_.size())
        return files_[toks_[token].Source - 1].Name;
    return FileRangeOf(token).Name;
}

std::string TSketchIndex::Where(std::size_t token, std::size_t from) const {
    const std::string line = "line " + std::to_string(LineOf(token));
    return &FileOf(token) == &FileOf(from) ? line : line + " of " + std::string(BaseName(FileOf(token)));
}

// The words after "#define NAME" when they are a brace list, read as a macro: object-like, or with
// parameters. Lines and columns of the words count from the directive's name; they are placed in the file.
void TSketchIndex::ReadMacro(std::string_view name, std::string_view rest, const TToken& directive,
                             const std::vector<TToken>& words, std::size_t file) {
    TBraceMacro macro;
    macro.File = file;
    std::size_t body = 1;
    if (words[1].Text == "(" && words[0].Text.data() + words[0].Text.size() == words[1].Text.data()) {
        macro.FunctionLike = true;
        for (body = 2; body < words.size() && words[body].Text != ")"; ++body) {
            if (words[body].Kind == TTokenKind::Identifier)
                macro.Parameters.push_back(words[body].Text);
            else if (words[body].Text != ",")
                return; // variadic, or not a parameter list
        }
        ++body;
    }
    if (body >= words.size() || words[body].Text != "{")
        return;
    macro.Words.assign(words.begin() + static_cast<std::ptrdiff_t>(body), words.end());
    const int firstColumn = directive.Column + static_cast<int>(rest.data() - directive.Text.data()) - 1;
    for (TToken& word : macro.Words) {
        if (word.Line == 1)
            word.Column += firstColumn;
        word.Line += directive.Line - 1;
    }
    braceMacros_[name] = std::move(macro);
}

namespace {

// A directive's name ("define") and the text after it.
std::pair<std::string_view, std::string_view> DirectiveParts(std::string_view text) {
    const std::string_view name = DirectiveName(text);
    const auto at = text.find(name);
    return {name, name.empty() || at == std::string_view::npos ? std::string_view()
                                                               : text.substr(at + name.size())};
}

} // namespace

// Only the brace-list macros of a file, before any file's code is read.
void TSketchIndex::ReadMacros(const TSketchSource& file, std::size_t number) {
    TCppLexer lexer(file.Text);
    TDisabledCode disabled;
    for (TToken token = lexer.Next(); token.Kind != TTokenKind::End; token = lexer.Next()) {
        if (token.Kind != TTokenKind::Directive)
            continue;
        const bool wasActive = disabled.Active();
        disabled.Take(token.Text);
        if (wasActive || disabled.Active())
            continue;
        const auto [name, rest] = DirectiveParts(token.Text);
        if (name != "define")
            continue;
        const std::vector<TToken> words = Tokenize(rest);
        if (words.size() >= 2 && words[0].Kind == TTokenKind::Identifier)
            ReadMacro(words[0].Text, rest, token, words, number);
    }
}

// Preprocessor lines: the includes, object-like macros (numbers, names and brace lists), brace lists with
// parameters, and groups under "#if 0", which are left out. Everything else that is not a directive is the
// code the rules read.
void TSketchIndex::ReadFile(const TSketchSource& file) {
    const std::size_t begin = toks_.size();
    const std::size_t number = files_.size();
    files_.push_back({file.Name, begin, file.Text});
    // A token of this file, or a word of a macro in the text of the file that defines it.
    auto keep = [&](const TToken& token, std::size_t source) {
        const std::string_view text = texts_[source];
        toks_.push_back({static_cast<std::uint32_t>(token.Text.data() - text.data()),
                         static_cast<std::uint32_t>(token.Text.size()),
                         static_cast<std::uint32_t>(token.Line), static_cast<std::uint32_t>(token.Column),
                         static_cast<std::uint8_t>(token.Kind),
                         static_cast<std::uint16_t>(source == number ? 0 : source + 1)});
    };
    // A brace-list macro stands where its name is used, so an initialiser written as a macro reads as if
    // written out; one with parameters takes the words of its arguments.
    std::function<void(const TToken&, std::size_t, int)> keepCode = [&](const TToken& token,
                                                                        std::size_t source, int depth) {
        if (token.Kind == TTokenKind::Identifier && depth < kMostMacroDepth && toks_.size() < kMostTokens) {
            if (const auto macro = braceMacros_.find(token.Text);
                macro != braceMacros_.end() && !macro->second.FunctionLike) {
                for (const TToken& word : macro->second.Words)
                    keepCode(word, macro->second.File, depth + 1);
                return;
            }
        }
        keep(token, source);
    };
    // A macro with parameters waits for its arguments: the name, then "(" ... ")".
    const TBraceMacro* calling = nullptr;
    std::vector<TToken> call; // the name and the tokens after it so far
    int callDepth = 0;
    auto expand = [&] {
        // The arguments, split at the commas outside brackets.
        std::vector<std::vector<TToken>> arguments(1);
        int depth = 0;
        for (std::size_t k = 2; k + 1 < call.size(); ++k) {
            const std::string_view text = call[k].Text;
            if (text == "(" || text == "{" || text == "[")
                ++depth;
            else if (text == ")" || text == "}" || text == "]")
                --depth;
            if (depth == 0 && text == "," && call[k].Kind == TTokenKind::Punctuator)
                arguments.emplace_back();
            else
                arguments.back().push_back(call[k]);
        }
        for (const TToken& word : calling->Words) {
            const auto parameter =
                std::find(calling->Parameters.begin(), calling->Parameters.end(), word.Text);
            if (word.Kind != TTokenKind::Identifier || parameter == calling->Parameters.end()) {
                keepCode(word, calling->File, 1);
                continue;
            }
            const auto index = static_cast<std::size_t>(parameter - calling->Parameters.begin());
            if (index < arguments.size()) {
                for (const TToken& argument : arguments[index])
                    keepCode(argument, number, 1);
            }
        }
        calling = nullptr;
        call.clear();
    };
    // The tokens held for a call that did not come: kept as written.
    auto release = [&] {
        for (const TToken& held : call)
            keep(held, number);
        calling = nullptr;
        call.clear();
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
            if (disabled.Active())
                continue;
            if (calling != nullptr) {
                if (call.size() == 1 && token.Text != "(") {
                    release();
                } else {
                    call.push_back(token);
                    if (token.Text == "(")
                        ++callDepth;
                    else if (token.Text == ")" && --callDepth == 0)
                        expand();
                    else if (call.size() > kMostMacroTokens)
                        release();
                    continue;
                }
            }
            if (token.Kind == TTokenKind::Identifier) {
                if (const auto macro = braceMacros_.find(token.Text);
                    macro != braceMacros_.end() && macro->second.FunctionLike) {
                    calling = &macro->second;
                    call.assign(1, token);
                    callDepth = 0;
                    continue;
                }
            }
            keepCode(token, number, 0);
            continue;
        }
        if (calling != nullptr)
            release();
        // #if 0, #if false and their kind leave their code out, as the source reader does.
        const bool wasActive = disabled.Active();
        disabled.Take(token.Text);
        if (wasActive || disabled.Active())
            continue;
        const auto [name, rest] = DirectiveParts(token.Text);
        const std::vector<TToken> words = Tokenize(rest);
        if (name == "define" && rest.find("createChar") != std::string_view::npos)
            loadsInMacro_ = true;
        if (name == "include") {
            const auto open = rest.find_first_of("<\"");
            const auto close = open == std::string_view::npos ? open : rest.find_first_of(">\"", open + 1);
            if (close != std::string_view::npos)
                included_.insert(std::string(BaseName(rest.substr(open + 1, close - open - 1))));
        } else if (name == "define" && words.size() >= 2 && words[0].Kind == TTokenKind::Identifier) {
            const bool functionLike =
                words[1].Text == "(" && words[0].Text.data() + words[0].Text.size() == words[1].Text.data();
            const std::string key(words[0].Text);
            if (functionLike || words[1].Text == "{") {
                if (number >= kMostFiles)
                    continue;
                // Read again here: a file may define it anew after another file's definition.
                ReadMacro(words[0].Text, rest, token, words, number);
            } else if (words.size() == 2 && words[1].Kind == TTokenKind::Identifier) {
                aliases_[key] = std::string(words[1].Text);
            } else {
                // An object-like macro: a number, a constant expression or another name, evaluated on the
                // spot with the constants known so far: its words are tokens for a moment.
                const std::size_t mark = toks_.size();
                for (auto word = words.begin() + 1; word != words.end(); ++word) {
                    TToken placed = *word;
                    placed.Text =
                        token.Text.substr(static_cast<std::size_t>(word->Text.data() - rest.data()) +
                                              static_cast<std::size_t>(rest.data() - token.Text.data()),
                                          word->Text.size());
                    keep(placed, number);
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
    if (calling != nullptr)
        release();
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
