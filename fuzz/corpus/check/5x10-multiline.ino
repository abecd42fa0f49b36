// Tall arrow in the 5 x 10 font, asked for on a two-line display.
#include <LiquidCrystal.h>

#define LCD_ROWS 2

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte arrowTop[8] = {4, 14, 21, 4, 4, 4, 4, 4};
byte arrowBottom[8] = {4, 4, 0, 0, 0, 0, 0, 0};

void setup() {
  lcd.begin(16, LCD_ROWS, LCD_5x10DOTS);
  lcd.createChar(0, arrowTop);
  lcd.createChar(1, arrowBottom);
  lcd.home();
  lcd.write(byte(0));
}

void loop() {}
