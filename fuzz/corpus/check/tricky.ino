// Comments, strings, raw strings, character literals, preprocessor lines, macros and templates: none of
// them is a mistake. The one finding is the last line of setup().
#include <LiquidCrystal.h>
#include "glyphs.h" // lcd.createChar(9, x) in a comment
/* lcd.write(0); lcd.print("\0"); lcd.createChar(0, bad); { */

#define LOAD(slot, glyph) lcd.createChar(slot, glyph)
#define OPEN {
#define SHOW_ALL(x) \
  lcd.print("\0");  \
  lcd.write(0)

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
const char* kHelp = "lcd.createChar(8, heart); lcd.write(0); }}}";
const char* kRaw = R"sketch(lcd.print("\0"); lcd.createChar(0, x); )" })sketch";
const char kQuote = '"';
const char kBrace = '{';
const char* kSpliced = "two \
lines";

template <typename T, int N>
struct Ring {
  T items[N];
  bool full() const { return N > 8; }
};

#if 0
void old() {
  lcd.createChar(12, heart);
  lcd.print("\0");
}
#endif

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  Ring<int, (3 > 2) ? 4 : 2> ring;
  (void)ring;
  lcd.print("a { b } c // not a comment /* nor this */");
  lcd.print('\'');
  lcd.print(kRaw);
  lcd.write(0);
}

void loop() {}
