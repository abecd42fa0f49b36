/*
 * A lexer for C and C++ preprocessing tokens that reads either a whole string or an input stream
 * in blocks, and a tracker of #if groups that no build compiles. Next skips blanks and, unless
 * they are kept, comments; it then classifies the first byte through a table built at compile time
 * and hands off to a Lex routine that moves pos_ forward and counts lines. In stream mode Fill
 * grows buffer_ and drops bytes already used, shifting pos_, tokenStart_ and columnMark_ together,
 * so a token's text is valid only until the lexer reads more. Input ends at the first NUL, and a
 * token longer than kMaxTokenLength comes back as Other with empty text.
 */
#include "csource/CppLexer.h"

#include "csource/Literals.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// The longest delimiter a raw string may have; a longer one means the quote is lexed as an
// ordinary string.
constexpr std::size_t kMaxRawDelimiter = 16;

// How a token that starts with a byte is read.
enum class TStart : unsigned char {
    Other,
    Blank,
    Identifier,
    Digit,
    Dot,
    Quote,
    Slash,
    Hash,
    // Bytes that never begin a longer punctuator, so Next steps over them without searching the
    // punctuator tables.
    OneChar,
    Punctuator
};

// What each byte may be, looked up once per byte on the hot paths.
struct TByteClasses {
    // Includes '$' and every byte from 0x80, so a UTF-8 letter stays inside an identifier.
    bool Identifier[256]{};
    bool NumberBody[256]{}; // a preprocessing number's characters, signs and separators aside
    bool Blank[256]{};      // blanks other than the line break
    // The backslash is here so that Next calls SkipBlanks, which can tell a line continuation from
    // a stray backslash.
    bool Skipped[256]{};    // what SkipBlanks looks at: blanks, line breaks, backslashes
    TStart Start[256]{};
};

// The order of the tests matters: blanks, line breaks and the backslash come before the identifier
// test, and letters come before digits, so each byte gets exactly one kind.
constexpr TStart StartOf(int c, bool identifier) {
    constexpr std::string_view oneChar = "{}[]();,?~"; // no longer punctuator starts with these
    constexpr std::string_view punctuators = "<>:=+-*%&|^!";
    const char ch = static_cast<char>(c);
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == '\\')
        return TStart::Blank;
    if (identifier)
        return TStart::Identifier;
    if (c >= '0' && c <= '9')
        return TStart::Digit;
    if (c == '.')
        return TStart::Dot;
    if (c == '"' || c == '\'')
        return TStart::Quote;
    if (c == '/')
        return TStart::Slash;
    if (c == '#')
        return TStart::Hash;
    if (c != 0 && oneChar.find(ch) != std::string_view::npos)
        return TStart::OneChar;
    if (c != 0 && punctuators.find(ch) != std::string_view::npos)
        return TStart::Punctuator;
    return TStart::Other;
}

// Built once at compile time for all 256 byte values, so the hot loops only index arrays.
constexpr TByteClasses kBytes = [] {
    TByteClasses classes;
    for (int c = 0; c < 256; ++c) {
        const bool start =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        const bool blank = c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
        classes.Identifier[c] = start || digit;
        classes.NumberBody[c] = start || digit || c == '.';
        classes.Blank[c] = blank;
        classes.Skipped[c] = blank || c == '\n' || c == '\\';
        classes.Start[c] = StartOf(c, start);
    }
    return classes;
}();

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// The c >= 0 test keeps the negative value Peek gives at the end of input from indexing the table.
bool IsIdentifierChar(int c) {
    return c >= 0 && kBytes.Identifier[c];
}

bool IsBlank(int c) {
    return c >= 0 && kBytes.Blank[c];
}

bool IsExponent(int c) {
    return c == 'e' || c == 'E' || c == 'p' || c == 'P';
}

// Printable ASCII other than space, parentheses, backslash and double quote.
bool IsRawDelimiterChar(int c) {
    return c > ' ' && c < 0x7f && c != '(' && c != ')' && c != '\\' && c != '"';
}

// The three-character forms are tried first so the longest match wins: "<<=" is one token, not
// "<<" then "=".
constexpr std::array<std::string_view, 5> kThreeCharPunctuators{"<<=", ">>=", "...", "->*", "<=>"};
constexpr std::array<std::string_view, 22> kTwoCharPunctuators{
    "::", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&",
    "||", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "##", ".*"};

} // namespace

// The text is cut at the first NUL: "ab\0cd" lexes as "ab", and sawNul_ records that the rest was
// cut off.
TCppLexer::TCppLexer(std::string_view source) : text_(source) {
    // An empty view may hold no pointer at all, which memchr must not be given.
    if (const void* nul = source.empty() ? nullptr : std::memchr(source.data(), 0, source.size())) {
        sawNul_ = true;
        text_ = source.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - source.data()));
    }
}

// A block size of at least 1 ensures each Fill round can read something.
TCppLexer::TCppLexer(std::istream& in, std::size_t blockSize)
    : in_(&in), blockSize_(std::max<std::size_t>(blockSize, 1)) {}

// Returns true once at least needed bytes lie past pos_. It never reads in string mode or after a
// NUL. Before each read it drops what is done: bytes before tokenStart_, or everything before pos_
// while skipping blanks and comments or when the current token has grown past kMaxTokenLength,
// which then sets tokenDropped_ so Next reports it as Other.
bool TCppLexer::Fill(std::size_t needed) {
    if (in_ == nullptr || sawNul_)
        return false;
    while (text_.size() - pos_ < needed) {
        if (!in_->good())
            return false;
        // Bytes before the current token are done with, and so are blanks and comments passed over and a
        // token grown too long to keep: the buffer holds what is still needed.
        std::size_t drop = tokenStart_;
        if (discarding_) {
            drop = pos_;
        } else if (pos_ - tokenStart_ > kMaxTokenLength) {
            drop = pos_;
            tokenDropped_ = true;
        }
        if (drop > 0) {
            // The column must be brought up to date first, since SyncColumn counts the bytes from
            // columnMark_ to pos_, which the erase removes.
            SyncColumn();
            buffer_.erase(0, drop);
            dropped_ += drop;
            pos_ -= drop;
            columnMark_ -= drop;
            // tokenStart_ is set to 0 when the drop reached past it, as happens while discarding.
            tokenStart_ = tokenStart_ > drop ? tokenStart_ - drop : 0;
        }
        const std::size_t old = buffer_.size();
        buffer_.resize(old + blockSize_);
        in_->read(buffer_.data() + old, static_cast<std::streamsize>(blockSize_));
        std::size_t got = static_cast<std::size_t>(in_->gcount());
        // A stream failure is noted, but the gcount bytes that did arrive are still used.
        if (in_->bad())
            readFailed_ = true;
        if (const void* nul = std::memchr(buffer_.data() + old, 0, got)) {
            sawNul_ = true;
            got = static_cast<std::size_t>(static_cast<const char*>(nul) - (buffer_.data() + old));
        }
        buffer_.resize(old + got);
        text_ = buffer_;
        // End of stream or a NUL ends the loop; the answer is whether enough bytes arrived anyway.
        if (got == 0 || sawNul_)
            return text_.size() - pos_ >= needed;
    }
    return true;
}

// columnMark_ points at the line's first byte, so the next SyncColumn counts from column 1 there.
void TCppLexer::NewLine(std::size_t lineStart) {
    ++line_;
    column_ = 1;
    columnMark_ = lineStart;
}

// Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped. In "ż=" the
// letter is two bytes with only the first counted, so '=' is at column 2. The column is brought up
// to date only when Next needs it or before Fill drops bytes.
void TCppLexer::SyncColumn() {
    int column = column_;
    for (std::size_t i = columnMark_; i < pos_; ++i)
        column += (static_cast<unsigned char>(text_[i]) & 0xc0) != 0x80;
    column_ = column;
    columnMark_ = pos_;
}

// Moves forward one byte at a time so line breaks are counted; it reads no more input and stops at
// the end of text_.
void TCppLexer::Advance(std::size_t count) {
    for (std::size_t i = 0; i < count && pos_ < text_.size(); ++i) {
        if (text_[pos_++] == '\n')
            NewLine(pos_);
    }
}

// Counts no line breaks, so it is only given tables without '\n'. When the run reaches the end of
// the buffer it fills and scans on.
void TCppLexer::SkipWhile(const bool (&table)[256]) {
    for (;;) {
        // Read again on every round because Fill may have moved the buffer.
        const char* data = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = pos_;
        while (i < size && table[static_cast<unsigned char>(data[i])])
            ++i;
        pos_ = i;
        if (i < size || !Fill(1))
            return;
    }
}

// Measured from pos_: a backslash then LF is 2 bytes, backslash CR LF is 3, and anything else (a
// lone backslash) is 0.
std::size_t TCppLexer::ContinuationLength(std::size_t at) {
    if (Peek(at) != '\\')
        return 0;
    if (Peek(at + 1) == '\n')
        return 2;
    if (Peek(at + 1) == '\r' && Peek(at + 2) == '\n')
        return 3;
    return 0;
}

// Each line break sets lineStart_ so that a following '#' opens a directive; a line continuation
// is skipped without setting it, so a '#' after one is still mid-line.
void TCppLexer::SkipBlanks() {
    for (;;) {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = pos_;
        for (; i < size; ++i) {
            const char c = data[i];
            if (c == '\n') {
                NewLine(i + 1);
                lineStart_ = true;
            } else if (!kBytes.Blank[static_cast<unsigned char>(c)]) {
                break;
            }
        }
        pos_ = i;
        if (i == size) {
            if (!Fill(1))
                return;
        } else if (const std::size_t k = ContinuationLength(0); k > 0) {
            Advance(k);
        } else {
            return;
        }
    }
}

// Stops before the line break, and before the CR of a CR LF, so SkipBlanks counts the line and
// sets lineStart_. A backslash just before the break carries the comment onto the next line.
void TCppLexer::LexLineComment() {
    Advance(2);
    for (;;) {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        const void* found = std::memchr(data + pos_, '\n', size - pos_);
        if (found == nullptr) {
            // The last two bytes stay, for the continuation test at the line break that may follow.
            pos_ = std::max(pos_, size >= 2 ? size - 2 : 0);
            // With no more input the comment runs to the end of the text.
            if (!Fill(text_.size() - pos_ + 1)) {
                pos_ = text_.size();
                return;
            }
            continue;
        }
        // The two bytes before the break are kept (or were the "//", dropped with what went before).
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        const char before = at >= 1 ? data[at - 1] : '\0';
        const bool cr = before == '\r';
        if (before == '\\' || (cr && at >= 2 && data[at - 2] == '\\')) {
            pos_ = at + 1;
            NewLine(pos_);
            continue;
        }
        // Ends before the CR when the break is CR LF.
        pos_ = cr ? at - 1 : at;
        return;
    }
}

bool TCppLexer::LexBlockComment() {
    Advance(2);
    for (;;) {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        for (std::size_t i = pos_; i < size; ++i) {
            const char c = data[i];
            if (c == '\n') {
                NewLine(i + 1);
            } else if (c == '*' && i + 1 < size && data[i + 1] == '/') {
                pos_ = i + 2;
                return true;
            }
        }
        // A '*' at the end may close with the first byte read next.
        pos_ = size > pos_ && data[size - 1] == '*' ? size - 1 : size;
        if (!Fill(text_.size() - pos_ + 1)) {
            pos_ = text_.size();
            return false;
        }
    }
}

// Runs to the end of the logical line, ending before the break. Continuations and block comments
// may carry it over several lines, a line comment ends it, and quoted text is lexed whole so a
// "//" inside quotes does not end it.
void TCppLexer::LexDirective() {
    Advance(1);
    for (;;) {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = pos_;
        while (i < size) {
            const char c = data[i];
            if (c == '\n' || c == '\r' || c == '\\' || c == '/' || c == '"' || c == '\'')
                break;
            ++i;
        }
        pos_ = i;
        const int c = Peek(0);
        // Ends at the end of input or at the break, leaving the break (and a CR before it) for
        // SkipBlanks.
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
            LexQuoted(static_cast<char>(c));
        } else {
            Advance(1);
        }
    }
}

// Ends after the matching quote, or marks the token unterminated at a line break or the end of
// input. A backslash escapes the next byte, so \" does not close a string, except a line break,
// which still ends it; a backslash-newline only continues the line.
void TCppLexer::LexQuoted(char quote) {
    Advance(1);
    for (;;) {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = pos_;
        while (i < size) {
            const char c = data[i];
            if (c == quote || c == '\\' || c == '\n' || c == '\r')
                break;
            ++i;
        }
        pos_ = i;
        const int c = Peek(0);
        if (c < 0 || c == '\n' || (c == '\r' && Peek(1) == '\n')) {
            unterminated_ = true;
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

// Returns false when no valid delimiter runs up to '(', leaving pos_ at the quote so the caller
// can lex an ordinary string instead. It ends only at ')' plus the delimiter plus '"': in
// R"x(a)"b)x" the first ')' is followed by "b, so it goes on until )x".
bool TCppLexer::LexRawString() {
    // At the opening quote: the delimiter runs to '(' and has at most 16 characters.
    std::size_t length = 0;
    // Counts up to one past the limit so that a delimiter that is too long can be detected.
    while (length <= kMaxRawDelimiter && IsRawDelimiterChar(Peek(1 + length)))
        ++length;
    if (length > kMaxRawDelimiter || Peek(1 + length) != '(')
        return false;
    // Copied because the buffer the view points into may move while later blocks are read.
    const std::string delimiter(text_.substr(pos_ + 1, length));
    Advance(length + 2);
    for (;;) {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = pos_;
        for (; i < size && data[i] != ')'; ++i) {
            if (data[i] == '\n')
                NewLine(i + 1);
        }
        pos_ = i;
        const int c = Peek(0);
        // An unclosed raw string is still a String token, flagged unterminated.
        if (c < 0) {
            unterminated_ = true;
            return true;
        }
        if (c != ')')
            continue; // the block ended: search on in the next one
        bool closes = Peek(1 + length) == '"';
        for (std::size_t k = 0; closes && k < length; ++k)
            closes = Peek(1 + k) == static_cast<unsigned char>(delimiter[k]);
        Advance(closes ? length + 2 : 1);
        if (closes)
            return true;
    }
}

// Reads a preprocessing number: identifier characters and dots, a sign right after e, E, p or P,
// and a digit separator followed by an identifier character. So 1e+5, 0x1p-3 and 1'000 are each
// one token.
void TCppLexer::LexNumber() {
    Advance(1);
    for (;;) {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = pos_;
        while (i < size) {
            const char c = data[i];
            if (!kBytes.NumberBody[static_cast<unsigned char>(c)])
                break;
            if (IsExponent(c)) {
                // Leaves the exponent for the check after the loop, which Peeks past the block
                // end.
                if (i + 1 == size)
                    break; // the sign may come with the next block
                if (data[i + 1] == '+' || data[i + 1] == '-')
                    ++i;
            }
            ++i;
        }
        pos_ = i;
        const int c = Peek(0);
        // Handles what the fast loop stops on at a block end or at a quote: an exponent sign, a
        // body byte, or a digit separator.
        if (IsExponent(c) && (Peek(1) == '+' || Peek(1) == '-'))
            Advance(2);
        else if (c >= 0 && kBytes.NumberBody[c])
            Advance(1);
        else if (c == '\'' && IsIdentifierChar(Peek(1)))
            Advance(2);
        else
            return;
    }
}

// Takes the longest punctuator starting at pos_, else a single byte, so ":" alone is one token and
// "::" is one.
void TCppLexer::LexPunctuator() {
    const int first = Peek(0);
    const int second = Peek(1);
    // The third byte is not Peeked when the second is already past the end.
    const int third = second < 0 ? -1 : Peek(2);
    const auto starts = [&](std::string_view p) {
        return first == p[0] && second == p[1] && (p.size() == 2 || third == p[2]);
    };
    for (const auto p : kThreeCharPunctuators) {
        if (starts(p)) {
            Advance(3);
            return;
        }
    }
    for (const auto p : kTwoCharPunctuators) {
        if (starts(p)) {
            Advance(2);
            return;
        }
    }
    Advance(1);
}

// Loops only to pass over comments that are not kept. discarding_ lets Fill drop blanks and
// skipped comments, and is cleared once a token starts so its bytes are kept.
TToken TCppLexer::Next() {
    for (;;) {
        discarding_ = true;
        // SkipBlanks is called only when the current byte could be skipped, or when the buffer is
        // used up and must be filled.
        if (pos_ >= text_.size() || kBytes.Skipped[static_cast<unsigned char>(text_[pos_])])
            SkipBlanks();
        tokenStart_ = pos_;
        tokenDropped_ = false;
        unterminated_ = false;
        const int c = Peek(0);
        SyncColumn();
        const int line = line_;
        const int column = column_;
        // The offset counts from the start of the input, including bytes Fill has already dropped.
        const std::size_t offset = dropped_ + pos_;
        TTokenKind kind = TTokenKind::End;
        // End is returned at the end of input, and so also at the first NUL.
        if (c < 0)
            return {kind, {}, line, column, offset};
        discarding_ = false;
        switch (kBytes.Start[c]) {
        case TStart::Slash:
            if (const int d = Peek(1); d == '/' || d == '*') {
                kind = TTokenKind::Comment;
                discarding_ = !keepComments_;
                if (d == '/')
                    LexLineComment();
                else
                    unterminated_ = !LexBlockComment();
                if (!keepComments_)
                    continue;
                break;
            }
            kind = TTokenKind::Punctuator;
            LexPunctuator();
            break;
        case TStart::Hash:
            // '#' opens a directive only as the first token on its line; elsewhere it and "##" are
            // punctuators.
            kind = lineStart_ ? TTokenKind::Directive : TTokenKind::Punctuator;
            if (lineStart_)
                LexDirective();
            else
                LexPunctuator();
            break;
        case TStart::Identifier:
            kind = TTokenKind::Identifier;
            SkipWhile(kBytes.Identifier);
            // Only the exact prefixes L, u, U, u8 and their R forms join a following quote into
            // one token: u8"x" is one String, while foo"x" is an identifier and then a String. An
            // identifier too long to keep is never a prefix.
            if (const int quote = Peek(0); (quote == '"' || quote == '\'') && !tokenDropped_) {
                const std::string_view word = text_.substr(tokenStart_, pos_ - tokenStart_);
                const bool textPrefix = word == "L" || word == "u" || word == "U" || word == "u8";
                const bool rawPrefix =
                    word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
                if (quote == '"' && rawPrefix) {
                    kind = TTokenKind::String;
                    // A raw prefix without a valid delimiter still makes a string, lexed as an
                    // ordinary quoted one.
                    if (!LexRawString())
                        LexQuoted('"');
                } else if (quote == '"' && textPrefix) {
                    kind = TTokenKind::String;
                    LexQuoted('"');
                } else if (quote == '\'' && textPrefix) {
                    kind = TTokenKind::Character;
                    LexQuoted('\'');
                }
            }
            break;
        case TStart::Dot:
            // ".5" is a number; "." or "..." is a punctuator.
            if (!IsDigit(Peek(1))) {
                kind = TTokenKind::Punctuator;
                LexPunctuator();
                break;
            }
            [[fallthrough]];
        case TStart::Digit:
            kind = TTokenKind::Number;
            LexNumber();
            break;
        case TStart::Quote:
            kind = c == '"' ? TTokenKind::String : TTokenKind::Character;
            LexQuoted(static_cast<char>(c));
            break;
        case TStart::OneChar:
            kind = TTokenKind::Punctuator;
            ++pos_;
            break;
        case TStart::Punctuator:
            kind = TTokenKind::Punctuator;
            LexPunctuator();
            break;
        // Reached only for a backslash that SkipBlanks found starting no continuation.
        case TStart::Blank: // a backslash that continues no line
        case TStart::Other:
            kind = TTokenKind::Other;
            Advance(1);
            break;
        }
        if (kind != TTokenKind::Comment)
            lineStart_ = false;
        // Built in place: a token filled field by field and then copied out waits on its own stores.
        if (tokenDropped_ || pos_ - tokenStart_ > kMaxTokenLength)
            return {TTokenKind::Other, {}, line, column, offset, unterminated_, true};
        // The text is a view into the buffer, valid only until the next call that may read input.
        return {kind, text_.substr(tokenStart_, pos_ - tokenStart_), line, column, offset, unterminated_};
    }
}

// The text from the start of the last token to the line break (not included), reading ahead as
// needed. It is empty when longer than kMaxTokenLength and runs to the end of input when no break
// follows; a CR before the break stays in it.
std::string_view TCppLexer::LastTokenToLineEnd() {
    std::size_t searched = pos_;
    for (;;) {
        const std::size_t lineEnd = std::min(text_.find('\n', searched), text_.size());
        if (lineEnd - tokenStart_ > kMaxTokenLength)
            return {};
        if (lineEnd < text_.size())
            return text_.substr(tokenStart_, lineEnd - tokenStart_);
        const std::size_t ahead = text_.size() - pos_;
        if (!Fill(ahead + 1))
            return text_.substr(tokenStart_);
        // The search goes on past the bytes already searched; the offset is taken from pos_
        // because Fill may have shifted the buffer.
        searched = pos_ + ahead;
    }
}

// Stops on the '\n' itself, leaving it for SkipBlanks to count and to set lineStart_.
void TCppLexer::SkipRestOfLine() {
    for (;;) {
        const std::size_t lineEnd = text_.find('\n', pos_);
        if (lineEnd != std::string_view::npos) {
            pos_ = lineEnd;
            return;
        }
        pos_ = text_.size();
        if (!Fill(1))
            return;
    }
}

// Every token up to End; in string mode their texts point into source.
std::vector<TToken> Tokenize(std::string_view source, bool keepComments) {
    TCppLexer lexer(source);
    lexer.SetKeepComments(keepComments);
    std::vector<TToken> tokens;
    for (TToken token = lexer.Next(); token.Kind != TTokenKind::End; token = lexer.Next())
        tokens.push_back(token);
    return tokens;
}

// True when there is any NUL; an empty text is not binary.
bool IsBinaryText(std::string_view text) {
    return !text.empty() && std::memchr(text.data(), 0, text.size()) != nullptr;
}

// "#  define X" gives "define"; a lone "#" gives an empty name, which is a view into
// directiveText.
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

namespace {

// "0", "false", "(0)": false; "1", "true", "(1)": true; anything else depends on the build.
std::optional<bool> ConstantCondition(std::string_view condition) {
    // Strips matching outer parentheses only while three or more tokens remain, so "((1))" becomes
    // "1", while "(0)+(1)" does not strip to a single token and gives nullopt.
    const std::vector<TToken> tokens = Tokenize(condition);
    std::size_t first = 0;
    std::size_t last = tokens.size();
    while (last - first >= 3 && tokens[first].Text == "(" && tokens[last - 1].Text == ")") {
        ++first;
        --last;
    }
    if (last - first != 1)
        return std::nullopt;
    const TToken& token = tokens[first];
    if (token.Text == "false" || token.Text == "true")
        return token.Text == "true";
    if (token.Kind != TTokenKind::Number)
        return std::nullopt;
    // A number counts only when IntegerValue gives it a value; any nonzero value is true.
    const auto value = IntegerValue(token.Text);
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

// Only a constant false counts; a condition that depends on the build does not.
bool NeverTrue(std::string_view condition) {
    return ConstantCondition(condition) == false;
}

} // namespace

// Fed each directive in order. depth_ above 0 means inside code no build compiles, counting the
// groups nested there; toEnd_ means the skip runs to #endif, since an earlier branch is always
// taken, so no #else or #elif reopens it. taken_ holds one entry per open group outside skipped
// code, true once a branch is known to be always taken. For "#if 1 / #else / #endif" the #else
// starts a skip to the end and the #endif closes it.
void TDisabledCode::Take(std::string_view directiveText) {
    const std::string_view name = DirectiveName(directiveText);
    // Everything after the name: "#if 0" gives " 0".
    const std::string_view condition =
        directiveText.substr(static_cast<std::size_t>(name.data() - directiveText.data()) + name.size());
    const bool opens = name == "if" || name == "ifdef" || name == "ifndef";
    if (depth_ == 0) {
        if (opens) {
            // A group whose first branch is taken in every build: its #else and #elif branches never are.
            taken_.push_back(name == "if" && ConstantCondition(condition) == true);
            // "#if 0": skipped until an #else or #elif can reopen it.
            if (name == "if" && NeverTrue(condition)) {
                depth_ = 1;
                toEnd_ = false;
            }
        } else if ((name == "elif" || name == "else") && !taken_.empty() && taken_.back()) {
            depth_ = 1;
            toEnd_ = true;
        } else if (name == "elif" && NeverTrue(condition)) {
            depth_ = 1;
            toEnd_ = false;
        } else if (name == "elif" && !taken_.empty() && ConstantCondition(condition) == true) {
            taken_.back() = true;
        } else if (name == "endif" && !taken_.empty()) {
            taken_.pop_back();
        }
    } else if (opens) {
        // Groups opened inside skipped code only deepen the count; their own branches are never
        // looked at.
        ++depth_;
    } else if (name == "endif") {
        // Closing the outermost skipped group also pops the entry its opening #if pushed.
        if (--depth_ == 0 && !taken_.empty())
            taken_.pop_back();
    } else if (depth_ == 1 && !toEnd_ && name == "else") {
        depth_ = 0;
        if (!taken_.empty())
            taken_.back() = true;
    } else if (depth_ == 1 && !toEnd_ && name == "elif") {
        depth_ = NeverTrue(condition) ? 1 : 0;
        if (depth_ == 0 && !taken_.empty() && ConstantCondition(condition) == true)
            taken_.back() = true;
    }
}
