// Plant monitor: a drop and a sun on an I2C display started with init().
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

byte drop[8] = {0x04, 0x04, 0x0a, 0x0a, 0x11, 0x11, 0x11, 0x0e};
byte sun[8] = {0x00, 0x15, 0x0e, 0x1b, 0x0e, 0x15, 0x00, 0x00};

void setup() {
  lcd.init();
  lcd.backlight();
  lcd.createChar(0, drop);
  lcd.createChar(1, sun);
  lcd.home();
}

void loop() {
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
  lcd.print(analogRead(A0) / 10);
  lcd.write(byte(1));
  delay(500);
}
