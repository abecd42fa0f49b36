// Lift controller: the arrows are loaded by a helper function, and setup() calls it at the wrong moments.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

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
  lcd.begin(16, 2);
  showFloor(0);
  loadArrows();
  lcd.write(byte(0));
}

void loop() {}
