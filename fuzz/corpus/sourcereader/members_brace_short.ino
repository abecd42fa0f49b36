€#include <LiquidCrystal.h>
struct Icons { static const uint8_t bell[8]; };
const uint8_t Icons::bell[8] PROGMEM = {4, 14, 14, 14, 31, 0, 4, 0};
byte drop[]{4, 4, 10, 10, 17, 17, 17, 14};
byte dot[] = {0, 0, 4, 14, 4};
int pins[] = {12, 11, 5, 4, 3, 2};
byte g[ROWS] = {1, 2, 3, 4, 5, 6, 7, 8};
byte arrows[2][8] = ARROWS;
byte r[8] = {ROW(1, 0, 1, 0, 1), 1 << 4, 1.5};
void setup() { lcd.createChar(0, Icons::bell); lcd.createChar(1, dot); }
