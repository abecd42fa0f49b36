// Scoreboard: an upside-down 1 for the away score, and a blank cell for the flashing colon. The blank is
// loaded into the same slot number before the 1 is ever shown, so every 1 shows blank.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

byte flippedOne[8] = {0x00, 0x0e, 0x04, 0x04, 0x04, 0x04, 0x0c, 0x04};
byte blank[8] = {0, 0, 0, 0, 0, 0, 0, 0};

void loadDigits() {
  lcd.createChar(6, flippedOne);
}

void loadColon() {
  lcd.createChar(6, blank);
}

void setup() {
  lcd.init();
  lcd.backlight();
  loadDigits();
  loadColon();
  lcd.setCursor(0, 0);
  lcd.print("AWAY ");
  lcd.write(6);
}

void loop() {
  lcd.setCursor(7, 0);
  lcd.print(millis() / 500 % 2 ? ":" : "\x06");
}
