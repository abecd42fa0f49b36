// The same gauge on hd44780: its createChar puts the cursor back, so printing right after is fine,
// and write(0) compiles.
#include <Wire.h>
#include <hd44780.h>
#include <hd44780ioClass/hd44780_I2Cexp.h>

hd44780_I2Cexp lcd;

const uint8_t empty[8] PROGMEM = {0x0e, 0x1b, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1f};
uint8_t full[8] = {0x0e, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f};

void setup() {
  int status = lcd.begin(16, 2);
  if (status)
    hd44780::fatalError(status);
  lcd.createChar(0, empty);
  lcd.createChar(1, full);
}

void loop() {
  bool charged = analogRead(A1) > 700;
  lcd.write(charged ? 1 : 0);
  lcd.write(0);
  lcd.print(" battery");
  delay(500);
  lcd.home();
}
