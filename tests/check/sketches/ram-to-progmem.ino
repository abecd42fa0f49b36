// Lock symbol on hd44780: a const array that was never put in flash.
#include <Wire.h>
#include <hd44780.h>
#include <hd44780ioClass/hd44780_I2Cexp.h>

hd44780_I2Cexp lcd;

const uint8_t lock[8] = {0x0e, 0x11, 0x11, 0x1f, 0x1b, 0x1b, 0x1f, 0x00};

void setup() {
  if (lcd.begin(16, 2) != 0)
    return;
  lcd.createChar(0, lock);
  lcd.write(0);
}

void loop() {}
