// Room thermometer: the temperature with a degree sign on a 16 x 2 I2C display.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

byte degree[8] = {0b01100, 0b10010, 0b10010, 0b01100, 0b00000, 0b00000, 0b00000, 0b00000};

void setup() {
  lcd.createChar(0, degree);
  lcd.init();
  lcd.backlight();
}

void loop() {
  int tenths = analogRead(A0) * 5;
  lcd.setCursor(0, 0);
  lcd.print("Room ");
  lcd.print(tenths / 10);
  lcd.write(byte(0));
  lcd.print("C  ");
  delay(1000);
}
