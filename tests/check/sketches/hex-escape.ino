// Fan control: the fan symbol in slot 1 and the heart in slot 0 written inside the strings.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};
byte fan[8] = {0x00, 0x19, 0x0b, 0x04, 0x1a, 0x13, 0x00, 0x00};

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.createChar(1, fan);
  lcd.setCursor(0, 0);
  lcd.print("\x01" "Fan on");
  lcd.setCursor(0, 1);
  lcd.print("\x01Fan speed");
}

void loop() {}
