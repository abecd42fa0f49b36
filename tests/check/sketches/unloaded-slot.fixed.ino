// Charger status: a plug icon while connected and a clock while a start time is set, on a 16 x 2 display.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

const byte kPlug[8] PROGMEM = {0b01010, 0b01010, 0b11111, 0b11111, 0b01110, 0b00100, 0b00100, 0b00000};
const byte kClock[8] PROGMEM = {0b00000, 0b01110, 0b10101, 0b10111, 0b10001, 0b01110, 0b00000, 0b00000};
const byte kBolt[8] PROGMEM = {0b00010, 0b00100, 0b01000, 0b11111, 0b00010, 0b00100, 0b01000, 0b00000};

// Loads an icon from program memory into a slot.
void loadIcon(uint8_t slot, const byte* icon) {
  byte row[8];
  memcpy_P(row, icon, sizeof row);
  lcd.createChar(slot, row);
}

void showIcon(uint8_t code) {
  lcd.write(code);
}

void setup() {
  lcd.begin(16, 2);
  loadIcon(0, kClock);
  loadIcon(1, kPlug);
  loadIcon(2, kBolt);
  lcd.clear();
}

void loop() {
  lcd.setCursor(0, 0);
  showIcon(1);
  lcd.print(" connected");
  lcd.setCursor(0, 1);
  showIcon(0);
  lcd.print(" 22:30 ");
  showIcon(2);
  delay(500);
}
