#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
const byte bell[8] PROGMEM = {4, 14, 14, 14, 31, 0, 4, 0};

void setup() {
  lcd.init();
  lcd.backlight();
  lcd.createChar(0, heart);
  byte buffer[8];
  memcpy_P(buffer, bell, sizeof buffer);
  lcd.createChar(1, buffer);
  lcd.setCursor(0, 0);
  lcd.print("I ");
  lcd.write(byte(0));
  lcd.print(" you ");
  lcd.write(byte(1));
}

void loop() {}
