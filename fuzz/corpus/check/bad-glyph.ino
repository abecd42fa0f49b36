// Weather station symbols.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

// Seven rows: the eighth is forgotten.
byte drop[] = {0x04, 0x04, 0x0a, 0x0a, 0x11, 0x11, 0x0e};
// A six-dot row: 0b111111 is 63.
byte sun[8] = {0b00100, 0b10101, 0b01110, 0b111111, 0b01110, 0b10101, 0b00100, 0b00000};
byte cloud[8] = {0, 0, 14, 17, 31};

void setup() {
  lcd.init();
  lcd.backlight();
  lcd.createChar(0, drop);
  lcd.createChar(1, sun);
  lcd.createChar(2, cloud);
  lcd.home();
  lcd.write(byte(0));
  lcd.write(byte(1));
  lcd.write(byte(2));
}

void loop() {}
