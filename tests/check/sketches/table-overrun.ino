// Battery gauge: three fill levels in one table, loaded in a loop bounded by sizeof.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte gauge[3][8] = {
  {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1f},
  {0x0e, 0x11, 0x11, 0x11, 0x1f, 0x1f, 0x1f, 0x1f},
  {0x0e, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f},
};

void setup() {
  lcd.begin(16, 2);
  for (byte i = 0; i < sizeof(gauge); i++) {
    lcd.createChar(i, gauge[i]);
  }
  lcd.clear();
}

void loop() {
  lcd.setCursor(15, 0);
  lcd.write(byte(analogRead(A1) / 342));
}
