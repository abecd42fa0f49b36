// Battery gauge: setup loads the symbols, loop shows the level.
#include <Wire.h>
#include <LiquidCrystal_PCF8574.h>

LiquidCrystal_PCF8574 lcd(0x27);

byte empty[8] = {0x0e, 0x1b, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1f};
byte full[8] = {0x0e, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f};

void setup() {
  lcd.begin(16, 2);
  lcd.setBacklight(255);
  lcd.createChar(0, empty);
  lcd.createChar(1, full);
}

void loop() {
  bool charged = analogRead(A1) > 700;
  lcd.write(charged ? byte(1) : byte(0));
  lcd.print(" battery");
  delay(500);
  lcd.home();
}
