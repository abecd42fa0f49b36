// Two arrows side by side on a display wired to the board.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte up[8] = {4, 14, 21, 4, 4, 4, 4, 0};
byte down[8] = {4, 4, 4, 4, 21, 14, 4, 0};

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, up);
  lcd.createChar(1, down);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
  lcd.write(1);
  lcd.write(byte(0));
}

void loop() {}
