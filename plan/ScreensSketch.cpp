/*
 * Builds the text of an Arduino sketch that shows a set of planned screens on a character LCD.
 * MakeScreensSketch first checks the input. It then appends, in order: a header comment, the
 * library and display object from MakeSketchDisplayParts, three PROGMEM tables (character rows,
 * each screen's slot choices, each screen's cell codes), a fixed showScreen routine, and setup and
 * loop. Screens and characters are numbered in single bytes, and 0xFF is kept to mean a free slot.
 * The result is either the sketch with an empty message, or empty text with the reason.
 */
#include "plan/ScreensSketch.h"

#include "base/Printable.h"
#include "display/Controller.h"

#include <string>

namespace {

std::string Number(int value) {
    return std::to_string(value);
}

// Joins the values as decimals with ", " between them, e.g. {4, 31} gives "4, 31". An empty vector
// gives an empty string, which the surrounding braces turn into {}.
std::string Bytes(const std::vector<std::uint8_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ", ") + Number(values[i]);
    return text;
}

} // namespace

TSketch MakeScreensSketch(const TScreensSketchInput& input) {
    const auto& options = input.Options;
    const auto& size = options.Size;
    // Without a screen, kScreens would be zero and loop()'s modulo would divide by it.
    if (input.Screens.empty())
        return {"", "no screens to put in the sketch"};
    // kScreens and screen numbers are uint8_t, so 255 screens at most. Character numbers share a
    // byte with kAny (0xFF), which leaves 0-253, so 254 characters at most.
    if (input.Screens.size() > 255 || input.Characters.size() > 254)
        return {"", "more than 255 screens or 254 characters: the sketch numbers them in a byte"};
    const auto parts = MakeSketchDisplayParts(options, kShortGlyphRows);
    std::string text;
    text += "// " + Number(static_cast<int>(input.Screens.size())) + " screens on a " + Number(size.Columns) +
            " x " + Number(size.Rows) + " character LCD" +
            (options.Origin.empty() ? std::string() : ", from " + PrintableInComment(options.Origin)) + ".\n";
    text += "// Made by glyphkiln-cli plan. showScreen(n) shows screen n and loads only the characters that\n"
            "// change; a character that changes is never shown while it does, so nothing flickers into a\n"
            "// wrong shape.\n";
    text += parts.Library;
    text += "#include <string.h>\n\n";
    text += parts.Object;
    text += "const uint8_t kScreens = " + Number(static_cast<int>(input.Screens.size())) + ";\n";
    text += "const uint8_t kColumns = " + Number(size.Columns) + ";\n";
    text += "const uint8_t kLines = " + Number(size.Rows) + ";\n";
    text += "const uint8_t kAny = 0xFF; // a slot the screen does not use\n\n";
    text += "// The characters, each once; one byte per row, top row first, bit 4 (16) the leftmost dot.\n";
    text += "const uint8_t kCharacters[][8] PROGMEM = {\n";
    // Written in input order, so each screen's Wanted values index the right row.
    for (const auto& glyph : input.Characters)
        text += "  {" + Bytes(glyph.Rows) + "}, // " + PrintableInComment(glyph.Name) + "\n";
    text += "};\n\n";
    text += "// The character each screen needs in each of the 8 slots (its number in kCharacters).\n";
    text += "const uint8_t kScreenSlots[kScreens][8] PROGMEM = {\n";
    for (const auto& screen : input.Screens) {
        std::vector<std::uint8_t> slots;
        // Always 8 entries, since the table's inner size is 8. A screen planned for fewer slots (a
        // Wanted of 4, say) gets kAny in slots 4-7, and each -1 also becomes kAny.
        for (int k = 0; k < kCharacterSlots; ++k) {
            const int wanted =
                k < static_cast<int>(screen.Wanted.size()) ? screen.Wanted[std::size_t(k)] : -1;
            slots.push_back(static_cast<std::uint8_t>(wanted < 0 ? 0xFF : wanted));
        }
        std::string list;
        for (std::size_t k = 0; k < slots.size(); ++k)
            list += (k == 0 ? "" : ", ") + (slots[k] == 0xFF ? std::string("kAny") : Number(slots[k]));
        text += "  {" + list + "}, // " + PrintableInComment(screen.Name) + "\n";
    }
    text += "};\n\n";
    text += "// What each screen shows, line by line, every cell: codes 0-7 show the slots, the others the "
            "ROM.\n";
    text += "const uint8_t kScreenText[kScreens][kLines][kColumns] PROGMEM = {\n";
    for (const auto& screen : input.Screens) {
        text += "  { // " + PrintableInComment(screen.Name) + "\n";
        for (const auto& line : screen.Lines)
            text += "    {" + Bytes(line) + "},\n";
        text += "  },\n";
    }
    text += "};\n\n";
    // loaded[] starts all kAny, so the first showScreen loads every slot that screen wants. After
    // that, a slot is loaded only when its wanted number differs from what it holds, as
    // LoadsBetween counts it. When nothing changes, showScreen returns after the cell writes.
    text += R"(uint8_t loaded[8] = {kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny}; // what each slot holds

uint8_t CodeAt(uint8_t screen, uint8_t line, uint8_t column) {
  return pgm_read_byte(&kScreenText[screen][line][column]);
}

void showScreen(uint8_t screen) {
  uint8_t changing = 0; // a bit per slot whose character must be loaded
  for (uint8_t slot = 0; slot < 8; ++slot) {
    uint8_t wanted = pgm_read_byte(&kScreenSlots[screen][slot]);
    if (wanted != kAny && wanted != loaded[slot])
      changing |= 1 << slot;
  }
  // 1. Every cell takes its new code, but a cell that is to show a changing slot stays blank for now:
  //    afterwards no cell shows the old character of a slot about to change.
  for (uint8_t line = 0; line < kLines; ++line) {
    lcd.setCursor(0, line);
    for (uint8_t column = 0; column < kColumns; ++column) {
      uint8_t code = CodeAt(screen, line, column);
      lcd.write((uint8_t)(code < 8 && (changing >> code & 1) ? ' ' : code));
    }
  }
  if (changing == 0)
    return;
  // 2. Load the changing slots; createChar(uint8_t, uint8_t[]) reads RAM, so the rows go through a buffer.
  uint8_t rows[8];
  for (uint8_t slot = 0; slot < 8; ++slot) {
    if (changing >> slot & 1) {
      loaded[slot] = pgm_read_byte(&kScreenSlots[screen][slot]);
      memcpy_P(rows, kCharacters[loaded[slot]], 8);
      lcd.createChar(slot, rows);
    }
  }
  // 3. Show them: setCursor (which also takes the controller out of character RAM) where a run starts.
  uint8_t nextLine = 0xFF, nextColumn = 0;
  for (uint8_t line = 0; line < kLines; ++line) {
    for (uint8_t column = 0; column < kColumns; ++column) {
      uint8_t code = CodeAt(screen, line, column);
      if (code < 8 && (changing >> code & 1)) {
        if (line != nextLine || column != nextColumn)
          lcd.setCursor(column, line);
        lcd.write(code);
        nextLine = line;
        nextColumn = column + 1;
      }
    }
  }
}

void setup() {
)";
    // The raw string stops just after setup's opening brace, so the display's start code runs
    // inside setup before the first screen is shown.
    text += parts.Start;
    text += "  showScreen(0);\n}\n\n";
    text += "// Each screen in turn, " + Number(input.SecondsPerScreen) +
            " s each: put your own program's choice of screen here.\n";
    // For example, SecondsPerScreen 3 gives delay(3000). The screen number wraps from kScreens - 1
    // back to 0, which is the listed round the planner assumes.
    text += "void loop() {\n"
            "  static uint8_t screen = 0;\n"
            "  delay(" +
            Number(input.SecondsPerScreen * 1000) +
            ");\n"
            "  screen = (screen + 1) % kScreens;\n"
            "  showScreen(screen);\n"
            "}\n";
    // An empty message marks success.
    return {text, ""};
}
