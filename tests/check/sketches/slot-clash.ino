// Doorbell panel: a door, a bell and a key; the key's slot number is past the last slot.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte door[8] = {0x1f, 0x11, 0x11, 0x11, 0x13, 0x11, 0x11, 0x1f};
byte bell[8] = {0x04, 0x0e, 0x0e, 0x0e, 0x1f, 0x00, 0x04, 0x00};
byte key[8] = {0x0e, 0x11, 0x0e, 0x04, 0x04, 0x06, 0x04, 0x06};

void setup() {
  lcd.begin(20, 4);
  lcd.createChar(0, door);
  lcd.createChar(7, bell);
  lcd.createChar(8, key);
  lcd.setCursor(0, 3);
  lcd.write(byte(0));
  lcd.write(byte(7));
  lcd.write(byte(8));
}

void loop() {}
