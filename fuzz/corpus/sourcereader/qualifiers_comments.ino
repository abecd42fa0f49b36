const PROGMEM uint8_t set[][8] = {
  {B00000, 0b01010, 0x1F, 037, 14, 4, 0}, // seven
  {1, 2, 3, 4, 5, 6, 7, 8},
};
/* byte no[8] = {1,1,1,1,1,1,1,1}; */ const char* s = R"x({ "})x";
#define X { \
 1 }
