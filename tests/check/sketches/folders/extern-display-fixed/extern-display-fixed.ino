// The display is declared and started here; the files beside it use it through extern and a parameter.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>
#include "ui.h"

LiquidCrystal_I2C lcd(0x27, 16, 2);

void setup() {
  Serial.begin(9600);
  lcd.init();
  loadIcons();
}

void loop() {
  drawBar(lcd, analogRead(A0) / 64);
  delay(200);
}
