#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

byte heart[8] = {0, 10, 31, 31, 14, 4, 0};
const byte bell[8] PROGMEM = {4, 14, 14, 14, 31, 0, 4, 0};

void setup() {
  lcd.createChar(0, heart);
  lcd.init();
  lcd.backlight();
  lcd.createChar(1, bell);
  lcd.print("I \0 you");
  lcd.write(0);
}

void loop() {}
