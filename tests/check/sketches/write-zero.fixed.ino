// Two arrows side by side on an I2C backpack driven by LiquidCrystal_PCF8574.
#include <Wire.h>
#include <LiquidCrystal_PCF8574.h>

LiquidCrystal_PCF8574 lcd(0x3F);

byte up[8] = {4, 14, 21, 4, 4, 4, 4, 0};
byte down[8] = {4, 4, 4, 4, 21, 14, 4, 0};

void setup() {
  lcd.begin(16, 2);
  lcd.setBacklight(255);
  lcd.createChar(0, up);
  lcd.createChar(1, down);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
  lcd.write(1);
  lcd.write(byte(0));
}

void loop() {}
