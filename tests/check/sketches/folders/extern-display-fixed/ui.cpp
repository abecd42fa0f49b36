/*
 * Loads two custom characters into slots 0 and 1 of the shared lcd, then fills row 1 with 16
 * cells: slot 0 below the count, slot 1 from it on.
 */
#include "ui.h"

byte kFull[8] = {31, 31, 31, 31, 31, 31, 31, 31};
byte kHalf[8] = {24, 24, 24, 24, 24, 24, 24, 24};

void loadIcons() {
  lcd.createChar(0, kFull);
  lcd.createChar(1, kHalf);
}

void drawBar(LiquidCrystal_I2C& display, int cells) {
  display.setCursor(0, 1);
  for (int i = 0; i < 16; i++)
    display.write(byte(i < cells ? 0 : 1));
}
