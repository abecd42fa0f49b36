// Greenhouse: the status line is printed by one helper, which setup() and loop() both call right after
// loading a character; neither moves the cursor first.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte sun[8] = {0x00, 0x15, 0x0e, 0x1f, 0x0e, 0x15, 0x00, 0x00};
byte drop[8] = {0x04, 0x04, 0x0a, 0x0a, 0x11, 0x11, 0x0e, 0x00};

void showStatus() {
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
