/*
 * Starts a 16 x 2 I2C display and fills its eight slots in order: slots 0-1 from the PROGMEM
 * icons, slot 2 with the flame, slots 3-7 through Bars. It then draws the heading, and loop()
 * redraws the temperature every second.
 */
#include <Arduino.h>
#include <LiquidCrystal_I2C.h>
#include <Bars.h>

#include "icons.h"
#include "ui.h"

LiquidCrystal_I2C lcd(0x27, 16, 2);
Bars bars(lcd);

void setup() {
    lcd.init();
    lcd.backlight();
    for (uint8_t i = 0; i < ICON_COUNT; i++) {
        uint8_t buffer[8];
        // memcpy_P copies each icon's eight rows out of flash into buffer, and createChar is
        // handed the copy.
        memcpy_P(buffer, icons[i], 8);
        lcd.createChar(i, buffer);
    }
    lcd.createChar(2, flame);
    bars.load();
    showHeading();
}

void loop() {
    showTemperature(21);
    delay(1000);
}
