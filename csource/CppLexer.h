// A tokenizer for C, C++ and Arduino source with line and column positions. It never fails: any byte
// sequence becomes tokens (unterminated ones flagged), in time proportional to the input; text with a NUL
// byte is a binary file, whose tokens end at the first NUL.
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
    Other,      // a byte that starts no token (@, `, control characters), or a token too long to keep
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
    // A token longer than kMaxTokenLength: its bytes are skipped, not kept; Kind is Other, Text empty.
    bool TooLong = false;
};

class TCppLexer {
public:
    // No glyph source needs a longer token: the longest are lines the main window prints (a typed name and
    // eight numbers) and string literals, which even as whole web pages in a sketch stay under it. Longer
    // ones are passed over, so memory stays near a block or two whatever the input holds.
    static constexpr std::size_t kMaxTokenLength = 64 * 1024;

    // Tokens of text held by the caller: their Text points into source, which must outlive them.
    explicit TCppLexer(std::string_view source);
    // Tokens of a stream read in blocks: memory stays near two blocks and kMaxTokenLength, whatever the
    // input (blanks and comments not kept are dropped as they are read). A token's Text stays valid only
    // until the next call of Next().
    static constexpr std::size_t kBlockSize = 64 * 1024;
    explicit TCppLexer(std::istream& in, std::size_t blockSize = kBlockSize);

    void SetKeepComments(bool keep) { keepComments_ = keep; }

    // The next token; TTokenKind::End at the end, and on every call after it.
    TToken Next();

    // The line from the start of the token Next() returned last (not a comment) to the line's end, without
    // the line break; valid until the next call; empty when the line is longer than kMaxTokenLength. Then
    // SkipRestOfLine() makes Next() go on from the line break, whatever the line held.
    std::string_view LastTokenToLineEnd();
    void SkipRestOfLine();

    // True when the stream could not be read to its end (a read error, not the end of the input).
    bool ReadFailed() const { return readFailed_; }
    // True once a NUL byte was met: the input is a binary file, and Next() gives End from there on.
    bool SawNul() const { return sawNul_; }

private:
    int Peek(std::size_t ahead) {
        if (pos_ + ahead < text_.size() || Fill(ahead + 1))
            return static_cast<unsigned char>(text_[pos_ + ahead]);
        return -1;
    }
    void Advance(std::size_t count);
    bool Fill(std::size_t needed);
    void NewLine(std::size_t lineStart);
    void SyncColumn();
    std::size_t ContinuationLength(std::size_t at);
    void SkipBlanks();
    void SkipWhile(const bool (&table)[256]);
    void LexLineComment();
    bool LexBlockComment();
    void LexDirective();
    void LexQuoted(char quote);
    bool LexRawString();
    void LexNumber();
    void LexPunctuator();

    std::istream* in_ = nullptr;
    std::size_t blockSize_ = kBlockSize;
    std::string buffer_;
    std::string_view text_;
    std::size_t pos_ = 0;        // in text_
    std::size_t tokenStart_ = 0; // in text_; bytes before it may be dropped when reading more
    std::size_t dropped_ = 0;    // bytes of the input before text_[0]
    bool discarding_ = false;    // between tokens: bytes before pos_ may be dropped too
    bool tokenDropped_ = false;  // the token being read grew past kMaxTokenLength and was dropped
    int line_ = 1;
    // The column is counted only when a token starts (or bytes are dropped): column_ is the column of
    // text_[columnMark_], on the current line.
    int column_ = 1;
    std::size_t columnMark_ = 0;
    bool lineStart_ = true; // nothing but blanks and comments yet on this line
    bool keepComments_ = false;
    bool readFailed_ = false;
    bool sawNul_ = false;
    bool unterminated_ = false; // the token being read
};

// All tokens of a text held by the caller, End excluded (those before the first NUL byte of a binary file).
std::vector<TToken> Tokenize(std::string_view source, bool keepComments = false);

// True for text with a NUL byte, which no source holds: a binary file, refused as grep does.
bool IsBinaryText(std::string_view text);

// The directive's name: "include" for "#  include <x>", "" for a null directive.
std::string_view DirectiveName(std::string_view directiveText);

// Groups of lines under "#if 0" or "#if false" (and "#elif 0"): code no build compiles, which every reader
// leaves out. The branches of any other conditional are all read: no reader here knows which one is built.
class TDisabledCode {
public:
    // Takes each directive in order; then Active() says whether the code after it is left out.
    void Take(std::string_view directiveText);
    bool Active() const { return depth_ > 0; }

private:
    int depth_ = 0;      // conditionals open inside the group left out, itself included; 0 while reading
    bool toEnd_ = false; // the group is left out up to its #endif: an earlier branch was taken for certain
    // For each conditional open while reading: whether one of its branches is taken in every build.
    std::vector<bool> taken_;
};
