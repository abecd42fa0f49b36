// Glyphs and glyph sets: named characters of 5 columns and 8 or 10 rows, as the LCD controller's
// character RAM holds them, each remembering where it was found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kGlyphCols = 5;
constexpr int kShortGlyphRows = 8; // the controller's 5 x 8 font
constexpr int kTallGlyphRows = 10; // the controller's 5 x 10 font
constexpr std::uint8_t kRowMask = 0x1f;

constexpr bool IsGlyphHeight(int height) {
    return height == kShortGlyphRows || height == kTallGlyphRows;
}

// Where something was found: a file name as the user gave it ("-" or "<stdin>" for standard input),
// 1-based line and column (columns count characters; 0 when unknown).
struct TSourceLocation {
    std::string File;
    int Line = 0;
    int Column = 0;
};

struct TGlyph {
    std::string Name;
    int Height = kShortGlyphRows;
    // One value per row, top row first; bit 4 is the leftmost dot, values 0-31.
    std::vector<std::uint8_t> Rows = std::vector<std::uint8_t>(kShortGlyphRows, 0);
    TSourceLocation Where;
    // The character the glyph draws, where its file says so (0: none), so that text can use it.
    char32_t Draws = 0;

    bool Lit(int row, int col) const {
        return (Rows[static_cast<std::size_t>(row)] >> (kGlyphCols - 1 - col)) & 1;
    }
    void SetLit(int row, int col, bool lit) {
        auto& value = Rows[static_cast<std::size_t>(row)];
        const auto bit = static_cast<std::uint8_t>(1 << (kGlyphCols - 1 - col));
        value = static_cast<std::uint8_t>(lit ? (value | bit) : (value & ~bit));
    }
};

// Same name and the same dots; where a glyph was found does not make it a different glyph.
inline bool SameGlyph(const TGlyph& a, const TGlyph& b) {
    return a.Name == b.Name && a.Height == b.Height && a.Rows == b.Rows && a.Draws == b.Draws;
}

// Glyphs in order, all of one height.
struct TGlyphSet {
    int Height = kShortGlyphRows;
    std::vector<TGlyph> Glyphs;
};

inline bool SameGlyphs(const TGlyphSet& a, const TGlyphSet& b) {
    if (a.Height != b.Height || a.Glyphs.size() != b.Glyphs.size())
        return false;
    for (std::size_t i = 0; i < a.Glyphs.size(); ++i) {
        if (!SameGlyph(a.Glyphs[i], b.Glyphs[i]))
            return false;
    }
    return true;
}

// A message about the input, printed as "FILE:LINE:COLUMN: error: MESSAGE".
struct TDiagnostic {
    enum class TSeverity { Warning, Error, Note }; // a note says what a reader passed over, and why
    TSeverity Severity = TSeverity::Error;
    TSourceLocation Where;
    std::string Message;
};

inline std::string FormatDiagnostic(const TDiagnostic& d) {
    std::string text = d.Where.File;
    if (d.Where.Line > 0) {
        text += ':' + std::to_string(d.Where.Line);
        if (d.Where.Column > 0)
            text += ':' + std::to_string(d.Where.Column);
    }
    text += d.Severity == TDiagnostic::TSeverity::Error  ? ": error: "
            : d.Severity == TDiagnostic::TSeverity::Note ? ": note: "
                                                         : ": warning: ";
    text += d.Message;
    return text;
}

// What a reader found: the glyphs, and its warnings and errors in input order. With any error the set
// must not be used.
struct TReadResult {
    TGlyphSet Set;
    std::vector<TDiagnostic> Diagnostics;
    // An array with values was passed over for a size, a value or an initialiser that names a constant or
    // is an expression: a reading that knows the sketch's macros and constants may read it.
    bool Unresolved = false;
    // The text calls createChar (or a library's loader of that name): the program loads characters here.
    bool CallsLoader = false;

    bool HasErrors() const {
        for (const auto& d : Diagnostics) {
            if (d.Severity == TDiagnostic::TSeverity::Error)
                return true;
        }
        return false;
    }
};
