#include "glyphs/SourceReader.h"

#include "glyphs/Literals.h"

#include "glyphs/CppLexer.h"
#include "glyphs/Names.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kMainWindowNoName = "<Array Name>";
constexpr std::size_t kMostValues = 16; // the controller's bytes for one 5 x 10 character

struct TValue {
    std::int64_t Value = 0;
    int Line = 0;
    int Column = 0;
};

// A token kept while others are read: a stream's token texts do not outlive the next one.
struct TSeen {
    TTokenKind Kind = TTokenKind::End;
    std::string Text;
    int Line = 0;
    int Column = 0;
};

TSeen Keep(const TToken& token) {
    return {token.Kind, std::string(token.Text), token.Line, token.Column};
}

class TSourceReader {
public:
    TSourceReader(TCppLexer& lexer, const std::string& fileName, int height)
        : file_(fileName), height_(height), lexer_(lexer) {
        result_.Set.Height = height;
    }

    TReadResult Read() {
        std::optional<TSeen> before; // the token before the name: a type or qualifier
        std::optional<TSeen> name;
        int lastLine = 0;
        for (;;) {
            const TToken token = Take();
            if (token.Kind == TTokenKind::End)
                break;
            const bool firstOnLine = token.Line != lastLine;
            lastLine = token.Line;
            // Kept first: looking along the line may read on, and a stream's token text with it.
            TSeen seen = Keep(token);
            if (firstOnLine && seen.Kind == TTokenKind::Identifier && seen.Text == "byte" &&
                ReadMainWindowLine(token)) {
                before.reset();
                name.reset();
                continue;
            }
            if (seen.Kind == TTokenKind::Punctuator && seen.Text == "[" && name &&
                name->Kind == TTokenKind::Identifier && before &&
                (before->Kind == TTokenKind::Identifier || before->Text == "*" || before->Text == ",")) {
                ReadArray(*name);
                before.reset();
                name.reset();
                continue;
            }
            before = std::move(name);
            name = std::move(seen);
        }
        return std::move(result_);
    }

private:
    TToken Take() {
        fromLexer_ = !pending_;
        if (pending_) {
            TToken token = *pending_;
            pending_.reset();
            return token;
        }
        return lexer_.Next();
    }

    void PutBack(const TToken& token) { pending_ = token; }

    bool TakePunctuator(std::string_view text) {
        const TToken token = Take();
        if (token.Kind == TTokenKind::Punctuator && token.Text == text)
            return true;
        PutBack(token);
        return false;
    }

    void Warn(int line, int column, std::string message) {
        result_.Diagnostics.push_back(
            {TDiagnostic::TSeverity::Warning, {file_, line, column}, std::move(message)});
    }

    // "[N]" after the '[' already taken: N, 0 when left empty, nullopt when it is not a plain size.
    std::optional<std::int64_t> TakeSize() {
        TToken token = Take();
        std::int64_t size = 0;
        if (token.Kind == TTokenKind::Number) {
            const auto value = IntegerValue(token.Text);
            if (!value || *value <= 0) {
                PutBack(token);
                return std::nullopt;
            }
            size = *value;
            token = Take();
        }
        if (token.Kind != TTokenKind::Punctuator || token.Text != "]") {
            PutBack(token);
            return std::nullopt;
        }
        return size;
    }

    // Between the last ']' and '=': PROGMEM, __attribute__((...)) and the like.
    bool SkipAttributes() {
        for (;;) {
            const TToken token = Take();
            if (token.Kind == TTokenKind::Punctuator && token.Text == "=")
                return true;
            if (token.Kind == TTokenKind::Identifier)
                continue;
            if (token.Kind == TTokenKind::Punctuator && token.Text == "(") {
                int depth = 1;
                while (depth > 0) {
                    const TToken inner = Take();
                    if (inner.Kind == TTokenKind::End ||
                        (inner.Kind == TTokenKind::Punctuator && (inner.Text == ";" || inner.Text == "{"))) {
                        PutBack(inner);
                        return false;
                    }
                    if (inner.Text == "(")
                        ++depth;
                    else if (inner.Text == ")")
                        --depth;
                }
                continue;
            }
            PutBack(token);
            return false;
        }
    }

    // The values of "{ v, v, ... }" after the '{' already taken; nullopt when one is not an integer literal.
    std::optional<std::vector<TValue>> TakeValues() {
        std::vector<TValue> values;
        for (;;) {
            TToken token = Take();
            if (token.Kind == TTokenKind::Punctuator && token.Text == "}")
                return values;
            bool negative = false;
            const TToken first = token;
            if (token.Kind == TTokenKind::Punctuator && (token.Text == "-" || token.Text == "+")) {
                negative = token.Text == "-";
                token = Take();
            }
            if (token.Kind != TTokenKind::Number && token.Kind != TTokenKind::Identifier) {
                PutBack(token);
                return std::nullopt;
            }
            const auto value = IntegerValue(token.Text);
            if (!value || values.size() == kMostValues) {
                PutBack(token);
                return std::nullopt;
            }
            values.push_back({negative ? -*value : *value, first.Line, first.Column});
            token = Take();
            if (token.Kind == TTokenKind::Punctuator && token.Text == "}")
                return values;
            if (token.Kind != TTokenKind::Punctuator || token.Text != ",") {
                PutBack(token);
                return std::nullopt;
            }
        }
    }

    bool SizeFits(std::int64_t declared, std::size_t count) const {
        if (declared == 0)
            return height_ == kShortGlyphRows ? count == 8 : (count == 10 || count == 11 || count == 16);
        if (height_ == kShortGlyphRows ? declared != 8 : (declared != 10 && declared != 11 && declared != 16))
            return false;
        return count <= static_cast<std::size_t>(declared);
    }

    TGlyph MakeGlyph(std::string name, int line, int column, std::int64_t declared,
                     const std::vector<TValue>& values, const TToken& open) {
        TGlyph glyph;
        glyph.Name = std::move(name);
        glyph.Height = height_;
        glyph.Rows.assign(static_cast<std::size_t>(height_), 0);
        glyph.Where = {file_, line, column};
        if (values.size() < static_cast<std::size_t>(height_)) {
            Warn(open.Line, open.Column,
                 "'" + glyph.Name + "' has " + std::to_string(values.size()) + " value" +
                     (values.size() == 1 ? "" : "s") + " for [" + std::to_string(declared) +
                     "]: the rest are 0, as C fills them");
        }
        for (std::size_t row = 0; row < values.size() && row < glyph.Rows.size(); ++row)
            glyph.Rows[row] = RowValue(values[row].Value, values[row].Line, values[row].Column);
        return glyph;
    }

    std::uint8_t RowValue(std::int64_t value, int line, int column) {
        const auto shown = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & kRowMask);
        if (value < 0 || value > kRowMask) {
            Warn(line, column,
                 "value " + std::to_string(value) +
                     " is outside 0-31: the display shows bits 0-4 only, read as " + std::to_string(shown));
        }
        return shown;
    }

    void ReadArray(const TSeen& name) {
        const auto outer = TakeSize();
        if (!outer)
            return;
        std::optional<std::int64_t> inner;
        if (TakePunctuator("[")) {
            inner = TakeSize();
            if (!inner || *inner == 0)
                return;
        }
        if (!SkipAttributes())
            return;
        TToken open = Take();
        if (open.Kind != TTokenKind::Punctuator || open.Text != "{") {
            PutBack(open);
            return;
        }
        // Only once the array has proved to be a glyph: a warning about a name of anything else is noise.
        auto glyphName = [&] {
            if (IsGlyphName(name.Text))
                return std::string(name.Text);
            std::string usable = UsableName(name.Text);
            Warn(name.Line, name.Column,
                 "'" + std::string(name.Text) + "' cannot name a glyph: read as '" + usable + "'");
            return usable;
        };
        if (!inner) {
            const auto values = TakeValues();
            if (values && SizeFits(*outer, values->size()))
                Add(MakeGlyph(glyphName(), name.Line, name.Column, *outer, *values, open));
            return;
        }
        std::vector<std::pair<TToken, std::vector<TValue>>> rows;
        for (;;) {
            const TToken token = Take();
            if (token.Kind == TTokenKind::Punctuator && token.Text == "}")
                break;
            if (token.Kind != TTokenKind::Punctuator || token.Text != "{") {
                PutBack(token);
                return;
            }
            auto values = TakeValues();
            if (!values || !SizeFits(*inner, values->size()))
                return;
            rows.emplace_back(token, std::move(*values));
            if (*outer > 0 && rows.size() > static_cast<std::size_t>(*outer))
                return;
            if (TakePunctuator("}"))
                break;
            if (!TakePunctuator(","))
                return;
        }
        const std::string baseName = glyphName();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            TGlyph glyph = MakeGlyph(baseName + "_" + std::to_string(i), rows[i].first.Line,
                                     rows[i].first.Column, *inner, rows[i].second, rows[i].first);
            Add(std::move(glyph));
        }
    }

    // "byte NAME[8] = {v0, ..., v7};" as the main window prints it, whatever the name holds.
    bool ReadMainWindowLine(const TToken& byteToken) {
        if (height_ != kShortGlyphRows || !fromLexer_)
            return false;
        std::string_view line = lexer_.LastTokenToLineEnd();
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        constexpr std::string_view kStart = "byte ";
        constexpr std::string_view kMiddle = "[8] = {";
        constexpr std::string_view kEnd = "};";
        if (!line.starts_with(kStart) || !line.ends_with(kEnd))
            return false;
        const std::size_t middle = line.rfind(kMiddle);
        if (middle == std::string_view::npos || middle < kStart.size())
            return false;
        std::string_view list = line.substr(middle + kMiddle.size());
        list.remove_suffix(kEnd.size());
        std::vector<TValue> values;
        std::size_t at = 0;
        while (values.size() < static_cast<std::size_t>(kShortGlyphRows)) {
            const std::size_t comma = std::min(list.find(", ", at), list.size());
            std::string_view item = list.substr(at, comma - at);
            const bool negative = item.starts_with('-');
            if (negative)
                item.remove_prefix(1);
            if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos)
                return false;
            const auto value = DigitsValue(item, 10);
            if (!value)
                return false;
            const int column = byteToken.Column + static_cast<int>(middle + kMiddle.size() + at);
            values.push_back({negative ? -*value : *value, byteToken.Line, column});
            at = comma + 2;
            if (comma == list.size())
                break;
        }
        if (values.size() != static_cast<std::size_t>(kShortGlyphRows) || at < list.size())
            return false;

        // A line such as "byte a[8] = {...}, b[8] = {...};" is C to read token by token, not a name.
        const std::string_view typed = line.substr(kStart.size(), middle - kStart.size());
        if (typed.find(kMiddle) != std::string_view::npos)
            return false;
        std::string name(typed);
        if (typed == kMainWindowNoName) {
            name = UsableName("");
            Warn(byteToken.Line, byteToken.Column + static_cast<int>(kStart.size()),
                 "array without a name (" + std::string(kMainWindowNoName) + "): read as '" + name + "'");
        } else if (!IsGlyphName(typed)) {
            name = UsableName(typed);
            Warn(byteToken.Line, byteToken.Column + static_cast<int>(kStart.size()),
                 "'" + std::string(typed) + "' cannot name an array: read as '" + name + "'");
        }
        TToken open = byteToken;
        open.Column += static_cast<int>(middle + kMiddle.size() - 1);
        TGlyph glyph = MakeGlyph(name, byteToken.Line, byteToken.Column, kShortGlyphRows, values, open);
        glyph.Where.Column = byteToken.Column + static_cast<int>(kStart.size());
        Add(std::move(glyph));

        // The rest of the file is read from the next line: whatever the name held (quotes, comment
        // openers) stays on its line.
        lexer_.SkipRestOfLine();
        return true;
    }

    void Add(TGlyph glyph) {
        if (const auto seen = names_.find(glyph.Name); seen != names_.end()) {
            std::string unique;
            for (int n = ++seen->second.second;; ++n) {
                unique = glyph.Name + "_" + std::to_string(n);
                if (names_.find(unique) == names_.end())
                    break;
            }
            Warn(glyph.Where.Line, glyph.Where.Column,
                 "'" + glyph.Name + "' is already the name of the array on line " +
                     std::to_string(seen->second.first) + ": read as '" + unique + "'");
            glyph.Name = unique;
        }
        names_.emplace(glyph.Name, std::make_pair(glyph.Where.Line, 1));
        result_.Set.Glyphs.push_back(std::move(glyph));
    }

    std::string file_;
    int height_;
    TCppLexer& lexer_;
    std::optional<TToken> pending_;
    bool fromLexer_ = false; // the token taken last came straight from the lexer
    TReadResult result_;
    std::map<std::string, std::pair<int, int>> names_; // line of first use, last suffix given
};

} // namespace

TReadResult ReadSourceArrays(std::string_view text, const std::string& fileName, int height) {
    TCppLexer lexer(text);
    return TSourceReader(lexer, fileName, height).Read();
}

TReadResult ReadSourceArrays(std::istream& in, const std::string& fileName, int height,
                             std::size_t blockSize) {
    TCppLexer lexer(in, blockSize);
    auto result = TSourceReader(lexer, fileName, height).Read();
    if (lexer.ReadFailed())
        result.Diagnostics.push_back(
            {TDiagnostic::TSeverity::Error, {fileName, 0, 0}, "cannot read to the end"});
    return result;
}
