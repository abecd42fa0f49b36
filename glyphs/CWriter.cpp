/*
 * Turns glyph rows into C source text. Value formats one row in the chosen notation, Declaration
 * builds one array declaration from those values, and WriteC joins the declarations in order.
 * WriteHeader wraps that output in a banner, an include guard, an include and a table of pointers
 * to every glyph. HeaderNameClash is meant to run before WriteHeader: it compares the guard, the
 * table and its count with each other, with the Arduino core's reserved names and with every
 * glyph's name. GuardFromFileName derives a guard from a path.
 */
#include "glyphs/CWriter.h"

#include "arduino/ReservedNames.h"
#include "base/Printable.h"
#include "model/Character.h"

#include <algorithm>

namespace {

// The bits string is built from bit kGlyphCols - 1 down to bit 0, so for five columns the value 10
// gives "01010". Binary and Arduino notation use that string; Decimal breaks out of the switch to
// std::to_string.
std::string Value(std::uint8_t value, TCOptions::TNotation notation) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string bits;
    for (int bit = kGlyphCols - 1; bit >= 0; --bit)
        bits += (value >> bit) & 1 ? '1' : '0';
    switch (notation) {
    case TCOptions::TNotation::Decimal:
        break;
    case TCOptions::TNotation::Hex:
        // Always two hex digits, e.g. 10 gives "0x0A". The value is a uint8_t, so value >> 4 is at
        // most 15 and stays inside kHex.
        return std::string("0x") + kHex[value >> 4] + kHex[value & 15];
    case TCOptions::TNotation::Binary:
        return "0b" + bits;
    case TCOptions::TNotation::Arduino:
        return "B" + bits;
    }
    return std::to_string(value);
}

std::string TypeName(const TCOptions& options) {
    return options.Type == TCOptions::TType::Byte ? "byte" : "uint8_t";
}

// The main window's own line is used only when the glyph's height is kRows and every option still
// has its default: Decimal, Byte, Plain and not one value per line.
bool IsMainWindowForm(const TGlyph& glyph, const TCOptions& options) {
    return glyph.Height == kRows && options.Notation == TCOptions::TNotation::Decimal &&
           options.Type == TCOptions::TType::Byte && options.Storage == TCOptions::TStorage::Plain &&
           !options.OnePerLine;
}

// Draws a row as '#' for a set bit and '.' for a clear one, highest column first, so 10 in five
// columns gives ".#.#.".
std::string DrawnRow(std::uint8_t value) {
    std::string row;
    for (int bit = kGlyphCols - 1; bit >= 0; --bit)
        row += (value >> bit) & 1 ? '#' : '.';
    return row;
}

// Upper-cases only ASCII letters; every other byte passes through unchanged.
std::string Upper(std::string text) {
    for (auto& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

} // namespace

std::string Declaration(const TGlyph& glyph, const TCOptions& options) {
    if (IsMainWindowForm(glyph, options)) {
        TRowValues values{};
        // DeclarationLine takes a fixed-size TRowValues, so the first kRows rows are copied into
        // it before the newline is added.
        std::copy(glyph.Rows.begin(), glyph.Rows.begin() + kRows, values.begin());
        return DeclarationLine(glyph.Name, values) + "\n";
    }
    // Const and Progmem both start with "const "; PROGMEM is added after the size bracket, as in
    // "const byte heart[8] PROGMEM = {".
    std::string line = options.Storage == TCOptions::TStorage::Plain ? "" : "const ";
    line += TypeName(options) + " " + glyph.Name + "[" + std::to_string(glyph.Height) + "]";
    if (options.Storage == TCOptions::TStorage::Progmem)
        line += " PROGMEM";
    line += " = {";
    if (!options.OnePerLine) {
        for (std::size_t row = 0; row < glyph.Rows.size(); ++row)
            line += (row > 0 ? ", " : "") + Value(glyph.Rows[row], options.Notation);
        return line + "};\n";
    }
    // width is the longest formatted value plus one for its comma. Every item, including the last
    // one that has no comma, is padded to that width so that the drawn rows line up. In Hex each
    // value is 4 characters, so the width is 5.
    std::size_t width = 0;
    for (const auto value : glyph.Rows)
        width = std::max(width, Value(value, options.Notation).size() + 1);
    line += "\n";
    for (std::size_t row = 0; row < glyph.Rows.size(); ++row) {
        std::string item =
            Value(glyph.Rows[row], options.Notation) + (row + 1 < glyph.Rows.size() ? "," : "");
        item.resize(width, ' ');
        line += "    " + item + " // " + DrawnRow(glyph.Rows[row]) + "\n";
    }
    return line + "};\n";
}

std::string WriteC(const TGlyphSet& set, const TCOptions& options) {
    std::string out;
    for (const auto& glyph : set.Glyphs)
        out += Declaration(glyph, options);
    return out;
}

// The count name is the upper-cased table name with "_COUNT", so "glyphs" gives "GLYPHS_COUNT".
// The checks run in a fixed order: guard against table and count, then guard against reserved
// names, then each glyph in order. Only the first problem found is returned.
std::string HeaderNameClash(const TGlyphSet& set, const THeaderOptions& header) {
    const std::string countName = Upper(header.TableName) + "_COUNT";
    if (header.Guard == header.TableName || header.Guard == countName)
        return "the include guard '" + header.Guard + "' is also the name of the " +
               (header.Guard == countName ? "count '" : "table '") + header.Guard +
               "': give the header another guard (--guard) or the table another name (--table)";
    if (IsReservedName(header.Guard))
        return "the include guard '" + header.Guard +
               "' is a name the Arduino core defines: give the header another guard (--guard)";
    for (const auto& glyph : set.Glyphs) {
        if (glyph.Name == header.TableName || glyph.Name == countName)
            return "a glyph named '" + glyph.Name + "' would collide with the header's " +
                   (glyph.Name == countName ? "count '" : "table '") + glyph.Name +
                   "': give the table another name (--table) or rename the glyph";
        if (glyph.Name == header.Guard)
            return "a glyph named '" + glyph.Name + "' would be erased by the header's include guard '" +
                   header.Guard + "': give the header another guard (--guard) or rename the glyph";
    }
    return {};
}

std::string WriteHeader(const TGlyphSet& set, const TCOptions& options, const THeaderOptions& header) {
    const std::size_t count = set.Glyphs.size();
    // The banner uses the singular for exactly one glyph. The command passes through
    // PrintableInComment before it goes into the comment line.
    std::string out = "// " + std::to_string(count) + " custom character" + (count == 1 ? "" : "s") +
                      " of 5 x " + std::to_string(set.Height) + " dots for an HD44780 character LCD.\n";
    out += "// Made by glyphkiln-cli" +
           (header.Command.empty() ? std::string() : ": " + PrintableInComment(header.Command)) +
           "\n// Regenerate it rather than edit it.\n";
    out += "#ifndef " + header.Guard + "\n#define " + header.Guard + "\n\n";
    // Arduino.h is included when the code needs its byte type or PROGMEM; otherwise stdint.h
    // supplies uint8_t.
    if (options.Type == TCOptions::TType::Byte || options.Storage == TCOptions::TStorage::Progmem)
        out += "#include <Arduino.h>\n\n";
    else
        out += "#include <stdint.h>\n\n";
    out += WriteC(set, options);
    const std::string countName = Upper(header.TableName) + "_COUNT";
    out += "\n// Every character above, in order: slot i of the display takes " + header.TableName + "[i].\n";
    out += "#define " + countName + " " + std::to_string(count) + "\n";
    // With no glyphs the count macro is still defined as 0, but no table is written.
    if (count > 0) {
        // With const or PROGMEM storage the arrays are const, so the table's pointers are made
        // pointers to const so that they can point at them.
        const bool constant = options.Storage != TCOptions::TStorage::Plain;
        out += std::string(constant ? "const " : "") + TypeName(options) + "* const " + header.TableName +
               "[" + countName + "] = {";
        for (std::size_t i = 0; i < count; ++i)
            out += (i > 0 ? ", " : "") + set.Glyphs[i].Name;
        out += "};\n";
    }
    out += "\n#endif\n";
    return out;
}

// Drops everything up to the last '/' or '\', replaces every byte that is not an ASCII letter or
// digit with '_', adds "GLYPHS_" when the result is empty or starts with a digit, then upper-cases
// it. For example "2x.h" gives "GLYPHS_2X_H".
std::string GuardFromFileName(const std::string& fileName) {
    const auto slash = fileName.find_last_of("/\\");
    std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    std::string guard;
    for (const char c : base) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        guard += keep ? c : '_';
    }
    if (guard.empty() || (guard[0] >= '0' && guard[0] <= '9'))
        guard.insert(0, "GLYPHS_");
    return Upper(guard);
}
