// Arrows on the LiquidCrystal_I2C with the 3-argument createChar, which clamps a slot above 7 to 7: each arrow in a slot of its own.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(PCF8574_ADDR_A21_A11_A01);

byte up[8] = {4, 14, 21, 4, 4, 4, 4, 0};
byte down[8] = {4, 4, 4, 4, 21, 14, 4, 0};
byte left[8] = {0, 4, 8, 31, 8, 4, 0, 0};

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, up);
  lcd.createChar(7, down);
  lcd.createChar(1, left);
  lcd.setCursor(0, 0);
  lcd.write(0);
  lcd.write(7);
}

void loop() {}
