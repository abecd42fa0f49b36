// Lift controller: the arrows are loaded by a helper function, and setup() calls it at the wrong moments.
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
  loadArrows();
  lcd.init();
  showFloor(0);
  loadArrows();
  lcd.write(byte(0));
}

void loop() {}
