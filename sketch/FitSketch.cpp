// The fitted picture's and big font's sketches and headers.
#include "sketch/FitSketch.h"

#include <cstdio>

namespace {

// Decimal text of a count or a byte; callers cast int values to std::size_t before passing them.
std::string Number(std::size_t value) {
    return std::to_string(value);
}

// Two upper-case hex digits after "0x", so 223 gives "0xDF". The longest result, "0xFF" with its
// terminator, uses 5 of the 8 bytes.
std::string Hex(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Comma-separated values without brackets, in decimal or hex. An empty vector gives an empty
// string, so the caller's braces come out as "{}".
std::string List(const std::vector<std::uint8_t>& values, bool hex) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += i == 0 ? "" : ", ";
        text += hex ? Hex(values[i]) : Number(values[i]);
    }
    return text;
}

// The patterns as one table in program memory, and the codes' table.
std::string PatternTable(const std::vector<std::vector<std::uint8_t>>& patterns, const std::string& name) {
    std::string text =
        "// The custom patterns, one per slot from 0: a byte per row, top row first, bit 4 (16) the\n"
        "// leftmost dot.\n";
    // The first dimension is at least 1 because a C++ array cannot have zero elements. With no
    // patterns, one all-zero row fills it, while the count macro written after it stays 0, so the
    // sketch's load loop reads nothing.
    text +=
        "const byte " + name + "[" + Number(std::max<std::size_t>(patterns.size(), 1)) + "][8] PROGMEM = {\n";
    if (patterns.empty())
        text += "  {0, 0, 0, 0, 0, 0, 0, 0}, // none needed: the ROM draws every cell\n";
    for (const auto& rows : patterns)
        text += "  {" + List(rows, false) + "},\n";
    text += "};\n";
    return text;
}

std::string PictureTables(const TFittedPicture& picture) {
    std::string text = PatternTable(picture.Patterns, "picturePatterns");
    text += "#define PICTURE_PATTERNS " + Number(picture.Patterns.size()) + "\n";
    // Columns come from the first line alone, so every line must be as long as the first. With no
    // lines the width is 0.
    const auto columns = picture.Codes.empty() ? 0 : picture.Codes.front().size();
    text += "#define PICTURE_COLUMNS " + Number(columns) + "\n";
    text += "#define PICTURE_LINES " + Number(picture.Codes.size()) + "\n";
    text += "// The code each cell shows: a slot above (0-7) or a character of the ROM.\n";
    text += "const byte pictureCodes[PICTURE_LINES][PICTURE_COLUMNS] PROGMEM = {\n";
    for (const auto& line : picture.Codes)
        text += "  {" + List(line, true) + "},\n";
    text += "};\n";
    return text;
}

std::string FontTables(const TFittedFont& font) {
    std::string text = PatternTable(font.Patterns, "bigPatterns");
    text += "#define BIG_PATTERNS " + Number(font.Patterns.size()) + "\n";
    text += "#define BIG_COLUMNS " + Number(static_cast<std::size_t>(font.Columns)) + "\n";
    text += "#define BIG_LINES " + Number(static_cast<std::size_t>(font.Lines)) + "\n";
    text += "#define BIG_CHARACTERS " + Number(font.Characters.size()) + "\n";
    text += "// The characters drawn, as the display's ROM codes them (0xDF is the degree sign).\n";
    text += "const byte bigCharacters[BIG_CHARACTERS] PROGMEM = {" + List(font.Characters, true) + "};\n";
    text += "// Each character's cells, line by line: a slot above (0-7) or a character of the ROM.\n";
    text += "const byte bigCells[BIG_CHARACTERS][BIG_LINES][BIG_COLUMNS] PROGMEM = {\n";
    for (std::size_t c = 0; c < font.Cells.size(); ++c) {
        text += "  {";
        for (int line = 0; line < font.Lines; ++line) {
            const auto first = font.Cells[c].begin() + line * font.Columns;
            text += std::string(line == 0 ? "" : ", ") + "{" +
                    List(std::vector<std::uint8_t>(first, first + font.Columns), true) + "}";
        }
        text += "},\n";
    }
    text += "};\n";
    return text;
}

// Emitted setup code that loads count slots from a PROGMEM table through rowBuffer, relying on the
// lcd object declared earlier in the sketch. With a count of 0 the loop runs no times.
std::string Load(const std::string& table, const std::string& count) {
    return "  // Load the patterns into the controller's slots. They are kept in program memory, which not "
           "every\n"
           "  // library's createChar reads: copy each into a buffer in RAM first.\n"
           "  byte rowBuffer[8];\n"
           "  for (byte slot = 0; slot < " +
           count +
           "; ++slot) {\n"
           "    memcpy_P(rowBuffer, " +
           table +
           "[slot], 8);\n"
           "    lcd.createChar(slot, rowBuffer);\n"
           "  }\n\n";
}

// Wraps a body in an include guard under a title comment. The command line is named only when one
// is given, and Arduino.h is included before the body.
std::string Guarded(const std::string& body, const std::string& guard, const std::string& command,
                    const std::string& what) {
    std::string text = "// " + what + " for an HD44780 character LCD.\n";
    if (!command.empty())
        text += "// Made by glyphkiln-cli: " + command + "\n";
    text += "// Regenerate it rather than edit it.\n";
    text += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <Arduino.h>\n\n";
    text += body;
    text += "\n#endif\n";
    return text;
}

// True when the block of columns by lines starting at (column, line) lies inside the display. On a
// 16 x 2 display, a 4-column picture fits from column 12 (12 + 4 = 16) but not from column 13.
bool FitsDisplay(const TSketchOptions& options, int columns, int lines, int column, int line) {
    return column >= 0 && line >= 0 && column + columns <= options.Size.Columns &&
           line + lines <= options.Size.Rows;
}

} // namespace

std::string MakePictureHeader(const TFittedPicture& picture, const std::string& guard,
                              const std::string& command) {
    return Guarded(PictureTables(picture), guard, command, "A picture fitted into the custom slots");
}

std::string MakeBigFontHeader(const TFittedFont& font, const std::string& guard, const std::string& command) {
    return Guarded(FontTables(font), guard, command, "A big font fitted into the custom slots");
}

// A refusal comes back as a TSketch with empty text and the reason as its second member. The
// checks run before any text is built: slot count first, then the picture's place on the display.
TSketch MakePictureSketch(const TFittedPicture& picture, const TSketchOptions& options) {
    const int lines = static_cast<int>(picture.Codes.size());
    const int columns = lines == 0 ? 0 : static_cast<int>(picture.Codes.front().size());
    if (picture.Patterns.size() > kCharacterSlots)
        return {"", Number(picture.Patterns.size()) + " patterns, but the controller holds 8"};
    if (!FitsDisplay(options, columns, lines, picture.Column, picture.Line))
        return {"", "the picture does not fit the display"};
    // Display parts for 8-row glyphs, so the sketch writer starts the display with its full row
    // count rather than as one line.
    const auto parts = MakeSketchDisplayParts(options, kShortGlyphRows);
    std::string text = "// A picture of " + Number(static_cast<std::size_t>(columns)) + " x " +
                       Number(static_cast<std::size_t>(lines)) + " cells" +
                       (options.Origin.empty() ? "" : " from " + options.Origin) + " on a " +
                       Number(static_cast<std::size_t>(options.Size.Columns)) + " x " +
                       Number(static_cast<std::size_t>(options.Size.Rows)) + " character LCD.\n";
    text += "// Made by glyphkiln-cli fit: its custom patterns and the ROM's own characters draw it.\n";
    // The tables go at file scope after the lcd object, so setup() below can both load the
    // patterns and read the codes.
    text += parts.Library + "\n" + parts.Object + "\n" + PictureTables(picture) + "\n";
    text += "void setup() {\n" + parts.Start;
    text += Load("picturePatterns", "PICTURE_PATTERNS");
    text += "  // Each line of the picture from its first cell: setCursor also takes the controller out of\n"
            "  // character RAM, where createChar left it.\n"
            "  for (byte line = 0; line < PICTURE_LINES; ++line) {\n"
            "    lcd.setCursor(" +
            Number(static_cast<std::size_t>(picture.Column)) + ", " +
            Number(static_cast<std::size_t>(picture.Line)) +
            " + line);\n"
            "    for (byte column = 0; column < PICTURE_COLUMNS; ++column) {\n"
            "      byte code = pgm_read_byte(&pictureCodes[line][column]);\n"
            "      lcd.write(code);\n"
            "    }\n"
            "  }\n"
            "}\n\nvoid loop() {\n}\n";
    return {text, ""};
}

TSketch MakeBigFontSketch(const TFittedFont& font, const TSketchOptions& options) {
    if (font.Patterns.size() > kCharacterSlots)
        return {"", Number(font.Patterns.size()) + " patterns, but the controller holds 8"};
    // Only the character size is checked here. The position is not checked because printBig
    // receives its column and line at run time.
    if (font.Lines > options.Size.Rows || font.Columns > options.Size.Columns)
        return {"", "the font's characters are taller or wider than the display"};
    const auto parts = MakeSketchDisplayParts(options, kShortGlyphRows);
    std::string text = "// A big font of " + Number(font.Characters.size()) + " characters, each " +
                       Number(static_cast<std::size_t>(font.Columns)) + " x " +
                       Number(static_cast<std::size_t>(font.Lines)) + " cells" +
                       (options.Origin.empty() ? "" : ", from " + options.Origin) + ", on a " +
                       Number(static_cast<std::size_t>(options.Size.Columns)) + " x " +
                       Number(static_cast<std::size_t>(options.Size.Rows)) + " character LCD.\n";
    text += "// Made by glyphkiln-cli fit: its custom patterns and the ROM's own characters draw it.\n";
    text += parts.Library + "\n" + parts.Object + "\n" + FontTables(font) + "\n";
    // The emitted printBig finds each byte by a linear scan of bigCharacters, where a later
    // duplicate wins, and fills a missing character's block with spaces. The long overload formats
    // into 12 chars: room for a sign, ten digits and the terminator.
    text += "// Draws text in the big font with its top at line, from column; a character the font lacks is\n"
            "// left blank. Returns the column after the text.\n"
            "byte printBig(const char *text, byte column, byte line = 0) {\n"
            "  for (; *text != 0; ++text) {\n"
            "    int index = -1;\n"
            "    for (byte i = 0; i < BIG_CHARACTERS; ++i) {\n"
            "      if (pgm_read_byte(&bigCharacters[i]) == (byte)*text)\n"
            "        index = i;\n"
            "    }\n"
            "    for (byte row = 0; row < BIG_LINES; ++row) {\n"
            "      lcd.setCursor(column, line + row);\n"
            "      for (byte cell = 0; cell < BIG_COLUMNS; ++cell) {\n"
            "        byte code = index < 0 ? (byte)' ' : pgm_read_byte(&bigCells[index][row][cell]);\n"
            "        lcd.write(code);\n"
            "      }\n"
            "    }\n"
            "    column += BIG_COLUMNS;\n"
            "  }\n"
            "  return column;\n"
            "}\n\n"
            "// A whole number in the big font.\n"
            "byte printBig(long value, byte column, byte line = 0) {\n"
            "  char digits[12];\n"
            "  ltoa(value, digits, 10);\n"
            "  return printBig(digits, column, line);\n"
            "}\n\n";
    text += "void setup() {\n" + parts.Start;
    text += Load("bigPatterns", "BIG_PATTERNS");
    // Builds the C string literal for the setup() call. Printable ASCII goes in as is, except
    // three characters: the quote and backslash, which would end or escape the literal, and '?',
    // which could start a trigraph. Every other code becomes three octal digits, so 0xDF becomes
    // \337.
    std::string shown;
    for (const auto code : font.Show) {
        if (code >= 0x20 && code < 0x7f && code != '"' && code != '\\' && code != '?') {
            shown += static_cast<char>(code);
        } else {
            // An octal escape: it never takes the characters after it, as a hex escape would.
            char escape[8];
            // At most four characters plus the terminator, since a byte never needs more than
            // three octal digits.
            std::snprintf(escape, sizeof escape, "\\%03o", code);
            shown += escape;
        }
    }
    text += "  // Show it: printBig(\"12:34\", 0) for a clock; the degree sign is \"\\337\" (0xDF).\n";
    // printBig's default line of 0 puts the shown text at the top left.
    text += "  printBig(\"" + shown + "\", 0);\n}\n\nvoid loop() {\n}\n";
    return {text, ""};
}
