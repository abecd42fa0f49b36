// Weather station: a sketch of three files. The display is started in this tab, the icons are loaded by a
// helper in display.ino, and the icons themselves live in icons.h.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>
#include "icons.h"

LiquidCrystal_I2C lcd(0x27, 16, 2);

void setup() {
  loadIcons();
  lcd.init();
  lcd.backlight();
  showReading(21, 64);
}

void loop() {}
