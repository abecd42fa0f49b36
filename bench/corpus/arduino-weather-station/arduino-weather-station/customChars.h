// Bitmaps for custom LCD characters, one byte per pixel row from top to bottom with the low five
// bits as that row's pixels; the trailing comments give the character slot lcd.h loads each into.
byte leftArrow[] = {
  B00000,
  B00001,
  B00011,
  B00111,
  B01111,
  B00111,
  B00011,
  B00001
}; // char 0

byte rightArrow[] = {
  B00000,
  B10000,
  B11000,
  B11100,
  B11110,
  B11100,
  B11000,
  B10000
}; // char 1

byte waterDrop[] = {
  B00100,
  B00100,
  B01010,
  B01010,
  B10001,
  B10001,
  B10001,
  B01110
}; // char 2

byte thermometer[] = {
  B00100,
  B01010,
  B01010,
  B01110,
  B01110,
  B11111,
  B11111,
  B01110
}; // char 3

byte sun[] = {
  B00000,
  B00100,
  B10101,
  B01110,
  B11111,
  B01110,
  B10101,
  B00100
}; // char 4

byte downArrow[] = {
  B00000,
  B11111,
  B01110,
  B00100,
  B00000,
  B11111,
  B01110,
  B00100
}; // char 5
