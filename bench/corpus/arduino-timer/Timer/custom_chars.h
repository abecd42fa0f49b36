byte arrowHeadLeft[] = {
  B00011,
  B00110,
  B01100,
  B11111,
  B11111,
  B01100,
  B00110,
  B00011
};

byte arrowTail[] = {
  B00000,
  B00000,
  B00000,
  B11111,
  B11111,
  B00000,
  B00000,
  B00000
};

byte arrowHeadRight[] = {
  B11000,
  B01100,
  B00110,
  B11111,
  B11111,
  B00110,
  B01100,
  B11000
};