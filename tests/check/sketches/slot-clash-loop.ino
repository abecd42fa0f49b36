// Bar graph: ten fill levels loaded in a loop.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

const int kLevels = 10;
byte levels[kLevels][8] = {
  {0, 0, 0, 0, 0, 0, 0, 31},
  {0, 0, 0, 0, 0, 0, 31, 31},
  {0, 0, 0, 0, 0, 31, 31, 31},
  {0, 0, 0, 0, 31, 31, 31, 31},
  {0, 0, 0, 31, 31, 31, 31, 31},
  {0, 0, 31, 31, 31, 31, 31, 31},
  {0, 31, 31, 31, 31, 31, 31, 31},
  {31, 31, 31, 31, 31, 31, 31, 31},
  {31, 31, 31, 31, 31, 31, 31, 0},
  {31, 31, 31, 31, 31, 31, 0, 0},
};

void setup() {
  lcd.begin(16, 2);
  for (int i = 0; i < kLevels; i++) {
    lcd.createChar(i, levels[i]);
  }
  lcd.clear();
}

void loop() {
  int level = map(analogRead(A0), 0, 1023, 0, 7);
  lcd.setCursor(0, 1);
  lcd.write(byte(0)); // the floor mark at the left edge
  lcd.write(byte(level));
}
