// Lift controller: the arrows are loaded by a helper function once the display is started.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

byte up[8] = {0x04, 0x0e, 0x15, 0x04, 0x04, 0x04, 0x04, 0x00};
byte down[8] = {0x04, 0x04, 0x04, 0x04, 0x15, 0x0e, 0x04, 0x00};

void loadArrows() {
  lcd.createChar(0, up);
  lcd.createChar(1, down);
}

void showFloor(int floor) {
  lcd.setCursor(0, 0);
  lcd.print("Floor ");
  lcd.print(floor);
}

void setup() {
  lcd.init();
  loadArrows();
  showFloor(0);
  lcd.write(byte(0));
}

void loop() {}
