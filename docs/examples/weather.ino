#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

// Sun, cloud and rain, stored in flash.
const byte icons[][8] PROGMEM = {
  {B00100, B10101, B01110, B11111, B01110, B10101, B00100, B00000},
  {0x00, 0x0E, 0x1F, 0x1F, 0x00, 0x00, 0x00, 0x00},
  {0x00, 0x0E, 0x1F, 0x1F, 0x00, 0x0A, 0x14, 0x00},
};
byte degree[8] = {0b01100, 0b10010, 0b10010, 0b01100, 0, 0, 0};  // seven values
const char* title = "Weather {today}";
