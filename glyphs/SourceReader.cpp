#include "glyphs/SourceReader.h"

#include "csource/CppLexer.h"
#include "csource/Literals.h"
#include "glyphs/Names.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kMainWindowNoName = "<Array Name>";
constexpr std::size_t kMostValues = 16; // the controller's bytes for one 5 x 10 character
// createChar writes charmap[0] to charmap[7] whatever the array holds (Arduino's LiquidCrystal,
// src/LiquidCrystal.cpp at 1093033, createChar's loop `i<8`): a shorter array is still loaded, its last rows
// from the bytes after it. Fewer than this many values in an unsized array is no glyph, however loaded.
constexpr std::size_t kFewestLoadedValues = 5;
constexpr std::size_t kShownTokenLength = 40; // of a token quoted in a note
constexpr std::string_view kLoader = "createChar";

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

// Compared byte by byte, inline: most tokens are as short as the words they are compared with.
bool Same(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != word[i])
            return false;
    }
    return true;
}

bool IsPunctuator(const TToken& token, std::string_view text) {
    return token.Kind == TTokenKind::Punctuator && Same(token.Text, text);
}

// Only names and punctuators are looked at again; the text is copied into an existing string, which
// allocates nothing for the common short token.
void Keep(TSeen& into, const TToken& token) {
    into.Kind = token.Kind;
    if (token.Kind == TTokenKind::Identifier || token.Kind == TTokenKind::Punctuator)
        into.Text.assign(token.Text);
    else
        into.Text.clear();
    into.Line = token.Line;
    into.Column = token.Column;
}

// Types of byte arrays: the only ones an unsized array of fewer than 8 values is read from.
bool IsByteType(std::string_view type) {
    return type == "byte" || type == "uint8_t" || type == "char" || type == "int8_t";
}

// Element types wider than a byte, or not whole numbers: an array of them is no glyph, whatever its
// values, since createChar takes bytes (a float table of 8 readings is data, not a character).
bool IsWiderNumberType(std::string_view type) {
    static constexpr std::string_view kTypes[] = {
        "float", "double", "int",     "long",     "short",   "unsigned", "signed",  "bool",
        "word",  "size_t", "int16_t", "uint16_t", "int32_t", "uint32_t", "int64_t", "uint64_t"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Names written as macros are: no lower-case letter.
bool LooksLikeMacro(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A token as a note quotes it: texts of names, numbers and punctuators (cut), kinds of the rest.
std::string Shown(const TToken& token) {
    switch (token.Kind) {
    case TTokenKind::Identifier:
    case TTokenKind::Number:
    case TTokenKind::Punctuator: {
        std::size_t length = std::min(token.Text.size(), kShownTokenLength);
        while (length < token.Text.size() && length > 0 &&
               (static_cast<unsigned char>(token.Text[length]) & 0xc0) == 0x80)
            --length;
        return "'" + std::string(token.Text.substr(0, length)) + (length < token.Text.size() ? "...'" : "'");
    }
    case TTokenKind::String:
        return "a string";
    case TTokenKind::Character:
        return "a character literal";
    case TTokenKind::Directive:
        return "a preprocessor line";
    case TTokenKind::Comment:
        return "a comment";
    case TTokenKind::Other:
        return token.TooLong ? "a token too long to read" : "a stray byte";
    case TTokenKind::End:
        break;
    }
    return "the end of the file";
}

class TSourceReader {
public:
    TSourceReader(TCppLexer& lexer, const std::string& fileName, const TSourceReadOptions& options)
        : file_(fileName), height_(options.Height), notes_(options.Notes), lexer_(lexer) {
        result_.Set.Height = height_;
    }

    TReadResult Read() {
        int lastLine = 0;
        for (;;) {
            TToken token = Take();
            if (token.Kind == TTokenKind::End)
                break;
            const bool firstOnLine = token.Line != lastLine;
            lastLine = token.Line;
            if (firstOnLine && token.Kind == TTokenKind::Identifier && Same(token.Text, "byte")) {
                if (ReadMainWindowLine(token)) {
                    haveBefore_ = haveName_ = false;
                    continue;
                }
                token.Text = "byte"; // looking along the line may have read on, and moved the token's text
            }
            TSeen& name = seen_[nameSlot_];
            TSeen& before = seen_[1 - nameSlot_];
            if (IsPunctuator(token, "[") && haveName_ && name.Kind == TTokenKind::Identifier && haveBefore_ &&
                ((before.Kind == TTokenKind::Identifier && before.Text != "new") || before.Text == "*" ||
                 before.Text == ",") &&
                name.Text != "operator") {
                ReadArray(name, before.Text);
                haveBefore_ = haveName_ = false;
                continue;
            }
            // "Icons::bell": the type before the class name stays the one before the member's name.
            if (IsPunctuator(token, "::") && haveName_ && name.Kind == TTokenKind::Identifier) {
                haveName_ = false;
                continue;
            }
            if (haveName_) {
                nameSlot_ = 1 - nameSlot_; // the name becomes the token before the next one
                haveBefore_ = true;
            }
            Keep(seen_[nameSlot_], token);
            haveName_ = true;
        }
        Finish();
        return std::move(result_);
    }

private:
    // One glyph or one array passed over, with what was said about it.
    struct TEntry {
        std::optional<TGlyph> Glyph;
        std::vector<TDiagnostic> Diagnostics;
        bool IfLoaded = false;               // kept only if the file calls createChar
        std::optional<TDiagnostic> Unloaded; // the note said instead when it does not
    };

    TToken Take() {
        fromLexer_ = !pending_;
        if (pending_) {
            const TToken token = *pending_;
            pending_.reset();
            return token;
        }
        return TakeCode(); // returned in place, not copied: most tokens pass through here
    }

    // The next token of code that is compiled: the lines of conditionals, and all that #if 0 (or the #else
    // of #if 1) leaves out, are passed over.
    TToken TakeCode() {
        for (;;) {
            TToken token = lexer_.Next();
            if (token.Kind == TTokenKind::Directive) {
                const bool wasLeftOut = disabled_.Active();
                disabled_.Take(token.Text);
                if (wasLeftOut || disabled_.Active())
                    continue;
                // A conditional's own lines are no code: an initialiser may hold them between its rows.
                const std::string_view name = DirectiveName(token.Text);
                if (name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" || name == "else" ||
                    name == "endif")
                    continue;
            } else if (disabled_.Active() && token.Kind != TTokenKind::End) {
                continue;
            } else if (token.Kind == TTokenKind::Identifier && token.Text.starts_with(kLoader)) {
                // createChar, and the loaders named after it (createChar_P, createCharFromProgmem)
                loaderCalled_ = true;
            }
            return token;
        }
    }

    void PutBack(const TToken& token) { pending_ = token; }

    bool TakePunctuator(std::string_view text) {
        const TToken token = Take();
        if (IsPunctuator(token, text))
            return true;
        PutBack(token);
        return false;
    }

    void Warn(int line, int column, std::string message) {
        said_.push_back({TDiagnostic::TSeverity::Warning, {file_, line, column}, std::move(message)});
    }

    TDiagnostic Note(const std::string& name, int line, int column, const std::string& why) const {
        return {TDiagnostic::TSeverity::Note, {file_, line, column}, "'" + name + "' is not read: " + why};
    }

    // Remembers why the array being read is not a glyph, for the note; the text is made only when wanted.
    template <typename TWhy> void Fail(int line, int column, TWhy why) {
        if (notes_)
            failure_ = {line, column, why()};
    }

    void Skipped(const TSeen& name) {
        if (notes_ && failure_) {
            TEntry entry;
            entry.Diagnostics.push_back(Note(name.Text, failure_->Line, failure_->Column, failure_->Why));
            entries_.push_back(std::move(entry));
        }
        failure_.reset();
    }

    void Commit(std::optional<TGlyph> glyph, bool ifLoaded = false,
                std::optional<TDiagnostic> unloaded = {}) {
        entries_.push_back({std::move(glyph), std::move(said_), ifLoaded, std::move(unloaded)});
        said_.clear();
    }

    std::string Expected() const { return height_ == kShortGlyphRows ? "8" : "10, 11 or 16"; }

    bool DeclaredFits(std::int64_t declared) const {
        return height_ == kShortGlyphRows ? declared == 8
                                          : (declared == 10 || declared == 11 || declared == 16);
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
        } else if (token.Kind == TTokenKind::Identifier) {
            // "name[ROWS] = {...}": a size given by a name. Worth a note only on a declaration with values.
            const int line = token.Line;
            const int column = token.Column;
            Fail(line, column,
                 [&] { return "its size " + Shown(token) + " is no number this reader knows"; });
            const TToken close = Take();
            if (!IsPunctuator(close, "]")) {
                failure_.reset();
                PutBack(close);
                return std::nullopt;
            }
            TToken next = Take();
            if (IsPunctuator(next, "="))
                next = Take();
            // Values follow, or the inner size of a table: worth a reading that knows the name.
            if (IsPunctuator(next, "{") || IsPunctuator(next, "["))
                result_.Unresolved = true;
            if (!IsPunctuator(next, "{"))
                failure_.reset();
            PutBack(next);
            return std::nullopt;
        }
        if (!IsPunctuator(token, "]")) {
            PutBack(token);
            return std::nullopt;
        }
        return size;
    }

    // Between the last ']' and '=' or '{': PROGMEM, __attribute__((...)) and the like.
    bool SkipAttributes() {
        for (;;) {
            const TToken token = Take();
            if (IsPunctuator(token, "="))
                return true;
            if (IsPunctuator(token, "{")) {
                PutBack(token);
                return true;
            }
            if (token.Kind == TTokenKind::Identifier)
                continue;
            if (IsPunctuator(token, "(")) {
                int depth = 1;
                while (depth > 0) {
                    const TToken inner = Take();
                    if (inner.Kind == TTokenKind::End || IsPunctuator(inner, ";") ||
                        IsPunctuator(inner, "{")) {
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

    // One value of a list, its sign taken already; false (with the reason) when it is not an integer.
    bool TakeValue(const TToken& token, bool negative, const TToken& first, std::vector<TValue>& values) {
        const auto value = IntegerValue(token.Text);
        if (value && values.size() < kMostValues) {
            values.push_back({negative ? -*value : *value, first.Line, first.Column});
            return true;
        }
        if (value) {
            result_.Unresolved = true; // perhaps a flat table, loaded 8 values at a time
            Fail(token.Line, token.Column, [] { return "it has more than 16 values"; });
            PutBack(token);
        } else if (token.Kind == TTokenKind::Identifier) {
            result_.Unresolved = true;
            // The same look ahead whether notes are wanted or not, so that both read the same. The name is
            // quoted first: a stream's token text does not outlive the next token.
            const std::string shown = notes_ ? Shown(token) : std::string();
            const TToken next = Take();
            const bool call = IsPunctuator(next, "(");
            Fail(token.Line, token.Column, [&] {
                return shown + (call ? " is a function-like macro" : " is no number this reader knows");
            });
            PutBack(next);
        } else if (token.Kind == TTokenKind::Number) {
            Fail(token.Line, token.Column, [&] { return Shown(token) + " is no integer"; });
            PutBack(token);
        } else {
            if (IsPunctuator(token, "(") || IsPunctuator(token, "~") || IsPunctuator(token, "!"))
                result_.Unresolved = true; // an expression
            Fail(token.Line, token.Column, [&] { return Shown(token) + " is no row value"; });
            PutBack(token);
        }
        return false;
    }

    // The values of "{ v, v, ... }" after the '{' already taken; nullopt when one is not an integer literal.
    std::optional<std::vector<TValue>> TakeValues() {
        std::vector<TValue> values;
        for (;;) {
            TToken token = Take();
            if (IsPunctuator(token, "}"))
                return values;
            bool negative = false;
            const TToken first = token;
            if (IsPunctuator(token, "-") || IsPunctuator(token, "+")) {
                negative = token.Text == "-";
                token = Take();
            }
            if (!TakeValue(token, negative, first, values))
                return std::nullopt;
            token = Take();
            if (IsPunctuator(token, "}"))
                return values;
            if (!IsPunctuator(token, ",")) {
                result_.Unresolved = true; // an expression, or a cast
                Fail(token.Line, token.Column,
                     [&] { return Shown(token) + " follows a value: only plain numbers are read"; });
                PutBack(token);
                return std::nullopt;
            }
        }
    }

    enum class TFit { No, Yes, IfLoaded };

    // Whether values fit a glyph; the reason goes to the note when they do not.
    TFit Fit(std::int64_t declared, const std::vector<TValue>& values, std::string_view type,
             const TToken& open) {
        const std::size_t count = values.size();
        if (IsWiderNumberType(type)) {
            Fail(open.Line, open.Column,
                 [&] { return "its elements are " + std::string(type) + ", and createChar takes bytes"; });
            return TFit::No;
        }
        if (declared != 0 && !DeclaredFits(declared)) {
            if (declared > kShortGlyphRows && declared % kShortGlyphRows == 0)
                result_.Unresolved = true; // perhaps a flat table
            Fail(open.Line, open.Column, [&] {
                return "[" + std::to_string(declared) + "] is no glyph's size, which is " + Expected();
            });
            return TFit::No;
        }
        if (declared != 0 && count <= static_cast<std::size_t>(declared))
            return TFit::Yes;
        if (declared == 0 && height_ == kShortGlyphRows && count == 8)
            return TFit::Yes;
        if (declared == 0 && height_ == kTallGlyphRows && (count == 10 || count == 11 || count == 16))
            return TFit::Yes;
        if (declared == 0 && height_ == kShortGlyphRows && count >= kFewestLoadedValues && count < 8 &&
            IsByteType(type) && std::all_of(values.begin(), values.end(), [](const TValue& v) {
                return v.Value >= 0 && v.Value <= kRowMask;
            }))
            return TFit::IfLoaded;
        if (count > static_cast<std::size_t>(kShortGlyphRows) && declared == 0)
            result_.Unresolved = true; // perhaps a flat table, loaded 8 values at a time
        Fail(open.Line, open.Column, [&] {
            return "it has " + std::to_string(count) + " value" + (count == 1 ? "" : "s") +
                   " where a glyph has " +
                   (declared != 0 ? "at most " + std::to_string(declared) : Expected());
        });
        return TFit::No;
    }

    TGlyph MakeGlyph(std::string name, int line, int column, std::int64_t declared,
                     const std::vector<TValue>& values, const TToken& open, TFit fit = TFit::Yes) {
        TGlyph glyph;
        glyph.Name = std::move(name);
        glyph.Height = height_;
        glyph.Rows.assign(static_cast<std::size_t>(height_), 0);
        glyph.Where = {file_, line, column};
        const std::size_t missing =
            static_cast<std::size_t>(height_) - std::min<std::size_t>(values.size(), height_);
        if (fit == TFit::IfLoaded) {
            Warn(open.Line, open.Column,
                 "'" + glyph.Name + "' has " + std::to_string(values.size()) +
                     " values, but createChar reads 8 bytes: the last " + std::to_string(missing) +
                     " come from whatever follows the array in memory (shown as 0)");
        } else if (missing > 0) {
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

    // Only once the array has proved to be a glyph: a warning about a name of anything else is noise.
    std::string GlyphName(const TSeen& name) {
        if (IsGlyphName(name.Text))
            return name.Text;
        std::string usable = UsableName(name.Text);
        Warn(name.Line, name.Column, "'" + name.Text + "' cannot name a glyph: read as '" + usable + "'");
        return usable;
    }

    void ReadArray(const TSeen& name, std::string_view type) {
        const auto outer = TakeSize();
        if (!outer)
            return Skipped(name);
        std::optional<std::int64_t> inner;
        if (TakePunctuator("[")) {
            inner = TakeSize();
            if (!inner || *inner == 0)
                return Skipped(name);
        }
        if (!SkipAttributes())
            return; // a declaration without values: nothing to read, nothing to say
        TToken open = Take();
        if (!IsPunctuator(open, "{")) {
            // "= ARROWS;" or "= GLYPH(...)": values from a macro, which this reader does not expand.
            if (open.Kind == TTokenKind::Identifier)
                result_.Unresolved = true;
            if (open.Kind == TTokenKind::Identifier && LooksLikeMacro(open.Text)) {
                const std::string macro = Shown(open);
                const int line = open.Line;
                const int column = open.Column;
                const TToken next = Take();
                if (IsPunctuator(next, "(") || IsPunctuator(next, ";") || IsPunctuator(next, ",")) {
                    const bool call = IsPunctuator(next, "(");
                    Fail(line, column, [&] {
                        return "its values come from " + macro +
                               (call ? ", a function-like macro" : ", a macro this reader does not expand");
                    });
                }
                PutBack(next);
                return Skipped(name);
            }
            PutBack(open);
            return;
        }
        if (!inner) {
            const auto values = TakeValues();
            if (!values)
                return Skipped(name);
            const TFit fit = Fit(*outer, *values, type, open);
            if (fit == TFit::No)
                return Skipped(name);
            std::optional<TDiagnostic> unloaded;
            if (fit == TFit::IfLoaded && notes_) {
                unloaded = Note(name.Text, open.Line, open.Column,
                                "it has " + std::to_string(values->size()) +
                                    " values, read as a glyph only in a file that calls createChar");
            }
            TGlyph glyph = MakeGlyph(GlyphName(name), name.Line, name.Column, *outer, *values, open, fit);
            Commit(std::move(glyph), fit == TFit::IfLoaded, std::move(unloaded));
            return;
        }
        std::vector<std::pair<TToken, std::vector<TValue>>> rows;
        for (;;) {
            const TToken token = Take();
            if (IsPunctuator(token, "}"))
                break;
            if (!IsPunctuator(token, "{")) {
                Fail(token.Line, token.Column, [&] { return Shown(token) + " where a row's '{' should be"; });
                PutBack(token);
                return Skipped(name);
            }
            auto values = TakeValues();
            if (!values || Fit(*inner, *values, type, token) != TFit::Yes)
                return Skipped(name);
            rows.emplace_back(token, std::move(*values));
            if (*outer > 0 && rows.size() > static_cast<std::size_t>(*outer))
                return;
            if (TakePunctuator("}"))
                break;
            if (!TakePunctuator(","))
                return;
        }
        const std::string baseName = GlyphName(name);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Commit(MakeGlyph(baseName + "_" + std::to_string(i), rows[i].first.Line, rows[i].first.Column,
                             *inner, rows[i].second, rows[i].first));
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
        Commit(std::move(glyph));

        // The rest of the file is read from the next line: whatever the name held (quotes, comment
        // openers) stays on its line.
        lexer_.SkipRestOfLine();
        return true;
    }

    // The glyphs and messages in input order, once the whole file has said whether it calls createChar.
    void Finish() {
        result_.CallsLoader = loaderCalled_;
        for (auto& entry : entries_) {
            if (entry.IfLoaded && !loaderCalled_) {
                if (entry.Unloaded)
                    result_.Diagnostics.push_back(std::move(*entry.Unloaded));
                continue;
            }
            for (auto& d : entry.Diagnostics)
                result_.Diagnostics.push_back(std::move(d));
            if (entry.Glyph)
                Add(std::move(*entry.Glyph));
        }
        entries_.clear();
    }

    void Add(TGlyph glyph) {
        if (std::string unique = names_.Take(glyph.Name); unique != glyph.Name) {
            result_.Diagnostics.push_back({TDiagnostic::TSeverity::Warning, glyph.Where,
                                           "'" + glyph.Name + "' is already the name of the array on line " +
                                               std::to_string(firstLine_[glyph.Name]) + ": read as '" +
                                               unique + "'"});
            glyph.Name = std::move(unique);
        }
        firstLine_.emplace(glyph.Name, glyph.Where.Line);
        result_.Set.Glyphs.push_back(std::move(glyph));
    }

    struct TFailure {
        int Line = 0;
        int Column = 0;
        std::string Why;
    };

    std::string file_;
    int height_;
    bool notes_;
    TCppLexer& lexer_;
    TDisabledCode disabled_;
    std::optional<TToken> pending_;
    bool fromLexer_ = false; // the token taken last came straight from the lexer
    TSeen seen_[2];          // the name and the token before it (a type or qualifier)
    int nameSlot_ = 0;
    bool haveBefore_ = false;
    bool haveName_ = false;
    bool loaderCalled_ = false;
    std::optional<TFailure> failure_;
    std::vector<TDiagnostic> said_; // warnings about the glyph being read
    std::vector<TEntry> entries_;
    TReadResult result_;
    TUniqueNames names_;
    std::map<std::string, int> firstLine_; // of each name
};

TReadResult BinaryFile(const std::string& fileName, int height) {
    TReadResult result;
    result.Set.Height = height;
    result.Diagnostics.push_back(
        {TDiagnostic::TSeverity::Error, {fileName, 0, 0}, "binary file (it holds a NUL byte): not read"});
    return result;
}

} // namespace

TReadResult ReadSourceArrays(std::string_view text, const std::string& fileName,
                             const TSourceReadOptions& options) {
    TCppLexer lexer(text);
    auto result = TSourceReader(lexer, fileName, options).Read();
    return lexer.SawNul() ? BinaryFile(fileName, options.Height) : result;
}

TReadResult ReadSourceArrays(std::string_view text, const std::string& fileName, int height) {
    return ReadSourceArrays(text, fileName, TSourceReadOptions{height, false});
}

TReadResult ReadSourceArrays(std::istream& in, const std::string& fileName, const TSourceReadOptions& options,
                             std::size_t blockSize) {
    TCppLexer lexer(in, blockSize);
    auto result = TSourceReader(lexer, fileName, options).Read();
    if (lexer.SawNul())
        return BinaryFile(fileName, options.Height);
    if (lexer.ReadFailed())
        result.Diagnostics.push_back(
            {TDiagnostic::TSeverity::Error, {fileName, 0, 0}, "cannot read to the end"});
    return result;
}

TReadResult ReadSourceArrays(std::istream& in, const std::string& fileName, int height,
                             std::size_t blockSize) {
    return ReadSourceArrays(in, fileName, TSourceReadOptions{height, false}, blockSize);
}
