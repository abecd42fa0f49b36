// Heart and note kept in flash, on the parallel LiquidCrystal library.
#include <avr/pgmspace.h>
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

const byte heart[8] PROGMEM = {0, 10, 31, 31, 14, 4, 0, 0};
const byte note[8] = {2, 3, 2, 2, 14, 30, 12, 0};

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.createChar(1, note);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
  lcd.write(byte(1));
}

void loop() {}
