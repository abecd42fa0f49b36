// createChar, then clear(), then text. The controller's Clear display sets the address counter to DDRAM
// address 0 (and increment mode): the text is shown from line 1's first column, and the character just
// loaded stays in character RAM.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte bell[8] = {4, 14, 14, 14, 31, 0, 4, 0};

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, bell);
  lcd.clear();
  lcd.print("Clear");
}

void loop() {
}
