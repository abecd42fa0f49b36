// Status line: wifi and battery symbols embedded in the text.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x3F, 16, 2);

byte battery[8] = {14, 27, 17, 17, 31, 31, 31, 31};
byte wifi[8] = {0, 14, 17, 4, 10, 0, 4, 0};

void setup() {
  lcd.init();
  lcd.backlight();
  lcd.createChar(0, battery);
  lcd.createChar(1, wifi);
  lcd.clear();
  lcd.print("\x01 online  \x00 92%");
  lcd.setCursor(0, 1);
  lcd.print(F("charging \0"));
}

void loop() {}
