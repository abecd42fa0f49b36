// The display is declared here; the files beside it use it through extern and a parameter. Only the
// serial port is started: nothing starts the display.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>
#include "ui.h"

LiquidCrystal_I2C lcd(0x27, 16, 2);

void setup() {
  Serial.begin(9600);
  loadIcons();
}

void loop() {
  drawBar(lcd, analogRead(A0) / 64);
  delay(200);
}
