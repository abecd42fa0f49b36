// The index's tokens: every file lexed in turn, its preprocessor lines read (includes, macros, groups),
// brackets paired; then the other parts run in order.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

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
