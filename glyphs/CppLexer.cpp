/*
 * Splits C, C++ and Arduino source into tokens, each with its line, its column and its byte offset
 * in the whole input. The text comes either from one string_view or from an istream read in
 * blocks. Next skips blanks and line continuations, marks where the token starts, then picks a Lex
 * helper from the first one or two characters; that helper advances past the token. Peek calls
 * Fill to read more input when it runs short. When reading a stream, Fill erases the bytes before
 * the current token and may reallocate the buffer, so an earlier token's Text can stop being
 * valid.
 */
#include "glyphs/CppLexer.h"

#include <algorithm>
#include <array>

namespace {

// C++ caps a raw-string delimiter at 16 characters; a longer one makes LexRawString decline, and
// the text is then read as an ordinary string.
constexpr std::size_t kMaxRawDelimiter = 16;

// '$' and every byte from 0x80 up count as identifier characters, so a UTF-8 name lexes as one
// identifier.
bool IsIdentifierStart(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsIdentifierChar(int c) {
    return IsIdentifierStart(c) || IsDigit(c);
}

// '\n' is left out because SkipBlanks treats it apart, to set lineStart_; '\r' is a blank, so a
// CRLF line ends at its '\n'.
bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

bool IsRawDelimiterChar(int c) {
    return c > ' ' && c < 0x7f && c != '(' && c != ')' && c != '\\' && c != '"';
}

// LexPunctuator tries these longest first, so "<<=" is taken whole before "<<" or "<" can match.
constexpr std::array<std::string_view, 5> kThreeCharPunctuators{"<<=", ">>=", "...", "->*", "<=>"};
constexpr std::array<std::string_view, 22> kTwoCharPunctuators{
    "::", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&",
    "||", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "##", ".*"};
// Only these bytes start a Punctuator token; anything else, such as '@' or a lone backslash,
// becomes a one-byte Other token.
constexpr std::string_view kOneCharPunctuators = "{}[]()<>;,:=+-*/%&|^!~?.#";

} // namespace

TCppLexer::TCppLexer(std::string_view source) : text_(source) {}

// The block size is raised to at least 1, so each read can make progress.
TCppLexer::TCppLexer(std::istream& in, std::size_t blockSize)
    : in_(&in), blockSize_(std::max<std::size_t>(blockSize, 1)) {}

// Returns whether at least `needed` bytes are buffered from pos_. With a string source in_ is null
// and nothing more can come. For example, with pos_ at 10, a 12-byte buffer and needed 3, it reads
// one more block.
bool TCppLexer::Fill(std::size_t needed) {
    if (in_ == nullptr)
        return false;
    while (text_.size() - pos_ < needed) {
        if (!in_->good())
            return false;
        // Bytes before the current token are done with; keep the buffer to what is still needed.
        if (tokenStart_ > 0) {
            buffer_.erase(0, tokenStart_);
            dropped_ += tokenStart_;
            pos_ -= tokenStart_;
            tokenStart_ = 0;
        }
        // The read goes into space added at the end, and the buffer is then cut back to gcount, so
        // a short last read leaves no stale bytes.
        const std::size_t old = buffer_.size();
        buffer_.resize(old + blockSize_);
        in_->read(buffer_.data() + old, static_cast<std::streamsize>(blockSize_));
        const auto got = static_cast<std::size_t>(in_->gcount());
        buffer_.resize(old + got);
        if (in_->bad())
            readFailed_ = true;
        // text_ must be pointed again after every resize, because buffer_ may have moved.
        text_ = buffer_;
        // A read of zero bytes means the input has ended; report whether what is left is enough.
        if (got == 0)
            return text_.size() - pos_ >= needed;
    }
    return true;
}

// Returns the byte as 0..255, or -1 past the end, so a byte of 0x80 or more can't be mistaken for
// the end.
int TCppLexer::Peek(std::size_t ahead) {
    if (pos_ + ahead < text_.size() || Fill(ahead + 1))
        return static_cast<unsigned char>(text_[pos_ + ahead]);
    return -1;
}

// Columns count UTF-8 code points: continuation bytes of the form 10xxxxxx don't move the column,
// so "é" (0xC3 0xA9) moves it by one.
void TCppLexer::Advance(std::size_t count) {
    for (std::size_t i = 0; i < count && pos_ < text_.size(); ++i) {
        const auto c = static_cast<unsigned char>(text_[pos_++]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xc0) != 0x80) {
            ++column_;
        }
    }
}

// Length of a backslash-newline at offset `at`: 2 for "\\\n", 3 for "\\\r\n", 0 when the backslash
// is followed by anything else.
std::size_t TCppLexer::ContinuationLength(std::size_t at) {
    if (Peek(at) != '\\')
        return 0;
    if (Peek(at + 1) == '\n')
        return 2;
    if (Peek(at + 1) == '\r' && Peek(at + 2) == '\n')
        return 3;
    return 0;
}

// Only a real newline sets lineStart_; a backslash-newline does not, so a '#' after one is not a
// directive.
void TCppLexer::SkipBlanks() {
    for (;;) {
        const int c = Peek(0);
        if (IsBlank(c)) {
            Advance(1);
        } else if (c == '\n') {
            Advance(1);
            lineStart_ = true;
        } else if (const std::size_t k = ContinuationLength(0); k > 0) {
            Advance(k);
        } else {
            return;
        }
    }
}

// Stops before the newline so that SkipBlanks sees it and sets lineStart_; a backslash-newline
// carries the comment on to the next line.
void TCppLexer::LexLineComment() {
    Advance(2);
    for (;;) {
        const int c = Peek(0);
        if (c < 0 || c == '\n' || (c == '\r' && Peek(1) == '\n'))
            return;
        if (const std::size_t k = ContinuationLength(0); k > 0)
            Advance(k);
        else
            Advance(1);
    }
}

bool TCppLexer::LexBlockComment() {
    Advance(2);
    for (;;) {
        const int c = Peek(0);
        if (c < 0)
            return false;
        if (c == '*' && Peek(1) == '/') {
            Advance(2);
            return true;
        }
        Advance(1);
    }
}

// Reads to the end of the logical line. Strings and comments are lexed so that a "//" inside
// quotes doesn't cut the line, and a block comment can run over several lines. Their Unterminated
// flag goes to a throwaway token.
void TCppLexer::LexDirective() {
    Advance(1);
    TToken ignored;
    for (;;) {
        const int c = Peek(0);
        if (c < 0 || c == '\n' || (c == '\r' && Peek(1) == '\n'))
            return;
        if (const std::size_t k = ContinuationLength(0); k > 0) {
            Advance(k);
        } else if (c == '/' && Peek(1) == '/') {
            LexLineComment();
            return;
        } else if (c == '/' && Peek(1) == '*') {
            LexBlockComment();
        } else if (c == '"' || c == '\'') {
            LexQuoted(static_cast<char>(c), ignored);
        } else {
            Advance(1);
        }
    }
}

// Ends just after the matching quote. A newline or the end of input first sets Unterminated and
// leaves the newline unread. A backslash takes the next character with it, so "\"" does not close
// the string.
void TCppLexer::LexQuoted(char quote, TToken& token) {
    Advance(1);
    for (;;) {
        const int c = Peek(0);
        if (c < 0 || c == '\n' || (c == '\r' && Peek(1) == '\n')) {
            token.Unterminated = true;
            return;
        }
        if (c == '\\') {
            if (const std::size_t k = ContinuationLength(0); k > 0) {
                Advance(k);
                continue;
            }
            Advance(1);
            const int escaped = Peek(0);
            if (escaped >= 0 && escaped != '\n' && escaped != '\r')
                Advance(1);
            continue;
        }
        Advance(1);
        if (c == quote)
            return;
    }
}

// Returns false when no '(' follows within 16 delimiter characters, so the caller lexes it as an
// ordinary string. For R"xy(a)"b)xy", the ')' after 'a' is followed by '"' rather than "xy\"", and
// only the last ')' closes. Newlines inside are part of the body.
bool TCppLexer::LexRawString(TToken& token) {
    // At the opening quote: the delimiter runs to '(' and has at most 16 characters.
    std::size_t length = 0;
    // Length can reach 17 here, so a delimiter that is too long is caught by the test below.
    while (length <= kMaxRawDelimiter && IsRawDelimiterChar(Peek(1 + length)))
        ++length;
    if (length > kMaxRawDelimiter || Peek(1 + length) != '(')
        return false;
    // Copied because Fill during the scan may reallocate the buffer that text_ views.
    const std::string delimiter(text_.substr(pos_ + 1, length));
    Advance(length + 2);
    for (;;) {
        const int c = Peek(0);
        if (c < 0) {
            token.Unterminated = true;
            return true;
        }
        if (c == ')') {
            bool closes = Peek(1 + length) == '"';
            for (std::size_t i = 0; closes && i < length; ++i)
                closes = Peek(1 + i) == static_cast<unsigned char>(delimiter[i]);
            if (closes) {
                Advance(length + 2);
                return true;
            }
        }
        Advance(1);
    }
}

// Takes a pp-number: letters, digits and dots, a sign after e, E, p or P, and a digit-separator
// quote before an identifier character. So 1e+5, 0x1p-3 and 1'000 are each one token.
void TCppLexer::LexNumber() {
    Advance(1);
    for (;;) {
        const int c = Peek(0);
        if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && (Peek(1) == '+' || Peek(1) == '-'))
            Advance(2);
        else if (IsIdentifierChar(c) || c == '.')
            Advance(1);
        else if (c == '\'' && IsIdentifierChar(Peek(1)))
            Advance(2);
        else
            return;
    }
}

void TCppLexer::LexPunctuator() {
    // Up to three bytes, fewer near the end of input, so starts_with never matches past the end.
    std::array<char, 3> next{};
    std::size_t available = 0;
    for (; available < next.size(); ++available) {
        const int c = Peek(available);
        if (c < 0)
            break;
        next[available] = static_cast<char>(c);
    }
    const std::string_view ahead(next.data(), available);
    for (const auto p : kThreeCharPunctuators) {
        if (ahead.starts_with(p)) {
            Advance(3);
            return;
        }
    }
    for (const auto p : kTwoCharPunctuators) {
        if (ahead.starts_with(p)) {
            Advance(2);
            return;
        }
    }
    Advance(1);
}

TToken TCppLexer::Next() {
    for (;;) {
        SkipBlanks();
        tokenStart_ = pos_;
        TToken token;
        token.Line = line_;
        token.Column = column_;
        // dropped_ counts the bytes Fill has erased, so Offset is a position in the whole input.
        token.Offset = dropped_ + pos_;
        const int c = Peek(0);
        if (c < 0) {
            token.Kind = TTokenKind::End;
            return token;
        }
        const int d = Peek(1);
        if (c == '/' && d == '/') {
            token.Kind = TTokenKind::Comment;
            LexLineComment();
        } else if (c == '/' && d == '*') {
            token.Kind = TTokenKind::Comment;
            token.Unterminated = !LexBlockComment();
        } else if (c == '#' && lineStart_) {
            token.Kind = TTokenKind::Directive;
            LexDirective();
        } else if (IsIdentifierStart(c)) {
            token.Kind = TTokenKind::Identifier;
            while (IsIdentifierChar(Peek(0)))
                Advance(1);
            // An encoding or raw prefix directly before a quote makes one String or Character
            // token, as in u8"x" or LR"(y)"; any other identifier before a quote stays an
            // Identifier.
            const int quote = Peek(0);
            const std::string_view word = text_.substr(tokenStart_, pos_ - tokenStart_);
            const bool textPrefix = word == "L" || word == "u" || word == "U" || word == "u8";
            const bool rawPrefix =
                word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
            if (quote == '"' && rawPrefix) {
                token.Kind = TTokenKind::String;
                if (!LexRawString(token))
                    LexQuoted('"', token);
            } else if (quote == '"' && textPrefix) {
                token.Kind = TTokenKind::String;
                LexQuoted('"', token);
            } else if (quote == '\'' && textPrefix) {
                token.Kind = TTokenKind::Character;
                LexQuoted('\'', token);
            }
        } else if (IsDigit(c) || (c == '.' && IsDigit(d))) {
            token.Kind = TTokenKind::Number;
            LexNumber();
        } else if (c == '"') {
            token.Kind = TTokenKind::String;
            LexQuoted('"', token);
        } else if (c == '\'') {
            token.Kind = TTokenKind::Character;
            LexQuoted('\'', token);
        } else if (kOneCharPunctuators.find(static_cast<char>(c)) != std::string_view::npos) {
            token.Kind = TTokenKind::Punctuator;
            LexPunctuator();
        } else {
            token.Kind = TTokenKind::Other;
            Advance(1);
        }
        if (token.Kind == TTokenKind::Comment && !keepComments_)
            continue;
        if (token.Kind != TTokenKind::Comment)
            lineStart_ = false;
        // Text covers the whole token, prefix, quotes and delimiters included.
        token.Text = text_.substr(tokenStart_, pos_ - tokenStart_);
        return token;
    }
}

// The view runs from the current token's start to just before the next newline; pos_ does not
// move, but Peek may read more input.
std::string_view TCppLexer::LastTokenToLineEnd() {
    std::size_t length = 0;
    for (int c = Peek(0); c >= 0 && c != '\n'; c = Peek(++length)) {
    }
    return text_.substr(tokenStart_, pos_ + length - tokenStart_);
}

// Stops before the newline so the next SkipBlanks sets lineStart_.
void TCppLexer::SkipRestOfLine() {
    for (int c = Peek(0); c >= 0 && c != '\n'; c = Peek(0))
        Advance(1);
}

// The tokens' Text views point into source, which must outlive them.
std::vector<TToken> Tokenize(std::string_view source, bool keepComments) {
    TCppLexer lexer(source);
    lexer.SetKeepComments(keepComments);
    std::vector<TToken> tokens;
    for (TToken token = lexer.Next(); token.Kind != TTokenKind::End; token = lexer.Next())
        tokens.push_back(token);
    return tokens;
}

// "#  include <x>" gives "include". Only plain blanks are skipped after '#', and text with no name
// gives an empty view.
std::string_view DirectiveName(std::string_view directiveText) {
    std::size_t i = 0;
    if (i < directiveText.size() && directiveText[i] == '#')
        ++i;
    while (i < directiveText.size() && IsBlank(static_cast<unsigned char>(directiveText[i])))
        ++i;
    const std::size_t start = i;
    while (i < directiveText.size() && IsIdentifierChar(static_cast<unsigned char>(directiveText[i])))
        ++i;
    return directiveText.substr(start, i - start);
}
