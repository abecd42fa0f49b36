// A tokenizer for C, C++ and Arduino source with line and column positions. It never fails: any byte
// sequence becomes tokens (unterminated ones flagged), in time proportional to the input.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

enum class TTokenKind {
    Identifier, // identifiers and keywords; Arduino's B0101 constants are identifiers too
    Number,     // a preprocessing number: 12, 0x1F, 017, 0b101, 1'000, 3.5e-2f
    String,     // "..." with any prefix (L, u, U, u8) and raw strings R"d(...)d"
    Character,  // '...' with any prefix
    Punctuator, // operators and punctuation, longest match: { } [ ] ; , = :: << ...
    Directive,  // a whole preprocessor line from '#', continuation lines included
    Comment,    // only when comments are kept
    Other,      // a byte that starts no token (@, `, control characters)
    End,        // end of input
};

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    // The token's bytes as they stand in the input (continuations and all).
    std::string_view Text;
    int Line = 0;   // 1-based
    int Column = 0; // 1-based, counting characters (UTF-8 sequences as one, a tab as one)
    std::size_t Offset = 0;
    // A string, character literal or comment that the input ended (or, for literals, a line ended) inside.
    bool Unterminated = false;
};

class TCppLexer {
public:
    // Tokens of text held by the caller: their Text points into source, which must outlive them.
    explicit TCppLexer(std::string_view source);
    // Tokens of a stream read in blocks: memory follows the longest token, not the input. A token's Text
    // stays valid only until the next call of Next().
    static constexpr std::size_t kBlockSize = 64 * 1024;
    explicit TCppLexer(std::istream& in, std::size_t blockSize = kBlockSize);

    void SetKeepComments(bool keep) { keepComments_ = keep; }

    // The next token; TTokenKind::End at the end, and on every call after it.
    TToken Next();

    // The line from the start of the token Next() returned last (not a comment) to the line's end, without
    // the line break; valid until the next call. Then SkipRestOfLine() makes Next() go on from the line
    // break, whatever the line held.
    std::string_view LastTokenToLineEnd();
    void SkipRestOfLine();

    // True when the stream could not be read to its end (a read error, not the end of the input).
    bool ReadFailed() const { return readFailed_; }

private:
    int Peek(std::size_t ahead);
    void Advance(std::size_t count);
    bool Fill(std::size_t needed);
    std::size_t ContinuationLength(std::size_t at);
    void SkipBlanks();
    void LexLineComment();
    bool LexBlockComment();
    void LexDirective();
    void LexQuoted(char quote, TToken& token);
    bool LexRawString(TToken& token);
    void LexNumber();
    void LexPunctuator();

    std::istream* in_ = nullptr;
    std::size_t blockSize_ = kBlockSize;
    std::string buffer_;
    std::string_view text_;
    std::size_t pos_ = 0;        // in text_
    std::size_t tokenStart_ = 0; // in text_; bytes before it may be dropped when reading more
    std::size_t dropped_ = 0;    // bytes of the input before text_[0]
    int line_ = 1;
    int column_ = 1;
    bool lineStart_ = true; // nothing but blanks and comments yet on this line
    bool keepComments_ = false;
    bool readFailed_ = false;
};

// All tokens of a text held by the caller, End excluded.
std::vector<TToken> Tokenize(std::string_view source, bool keepComments = false);

// The directive's name: "include" for "#  include <x>", "" for a null directive.
std::string_view DirectiveName(std::string_view directiveText);
