#include <LiquidCrystal_I2C.h>
#include <Bars.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);
Bars bars(lcd);
uint8_t unused[8] = {1, 1, 1, 1, 1, 1, 1, 1};

void setup() {
    lcd.init();
    bars.load();
    bars.draw(0, 0, 23);
}

void loop() {}
