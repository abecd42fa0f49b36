// Greenhouse: the status line is printed by one helper, which puts the cursor in place first.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte sun[8] = {0x00, 0x15, 0x0e, 0x1f, 0x0e, 0x15, 0x00, 0x00};
byte drop[8] = {0x04, 0x04, 0x0a, 0x0a, 0x11, 0x11, 0x0e, 0x00};

void showStatus() {
  lcd.setCursor(0, 0);
  lcd.print("OK ");
}

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, sun);
  showStatus();
}

void loop() {
  lcd.createChar(1, drop);
  showStatus();
  delay(1000);
}
