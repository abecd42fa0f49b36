// Doorbell panel: a bell and a key in the last two slots.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte bell[8] = {0x04, 0x0e, 0x0e, 0x0e, 0x1f, 0x00, 0x04, 0x00};
byte key[8] = {0x0e, 0x11, 0x0e, 0x04, 0x04, 0x06, 0x04, 0x06};

void setup() {
  lcd.begin(20, 4);
  lcd.createChar(7, bell);
  lcd.createChar(6, key);
  lcd.setCursor(0, 3);
  lcd.write(byte(7));
  lcd.write(byte(6));
}

void loop() {}
