// Symbol helpers shared by several sketches: the display object comes from elsewhere, so its library
// cannot be told here.
#include <Arduino.h>
#include "symbols.h"

const byte kHeart[8] PROGMEM = {0, 10, 31, 31, 14, 4, 0, 0};
byte kBell[8] = {4, 14, 14, 14, 31, 0, 4, 0};

template <typename Display>
void loadSymbols(Display& display) {
  display.createChar(0, kHeart);
  display.createChar(1, kBell);
  display.print("ok");
}

void showBell() {
  screen.createChar(1, kBell);
  screen.write(0);
}
