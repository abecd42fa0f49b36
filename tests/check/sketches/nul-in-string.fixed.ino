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
  lcd.print("\x01 online  ");
  lcd.write(byte(0));
  lcd.print(" 92%");
  lcd.setCursor(0, 1);
  lcd.print(F("charging "));
  lcd.write(byte(0));
  // Escapes that are not a zero byte: \x0A is 10, \01 is 1, "\\0" is a backslash and 0.
  lcd.print("\x0A\01\\0");
}

void loop() {}
