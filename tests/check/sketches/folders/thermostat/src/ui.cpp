/*
 * Draws both rows: a heading after the slot 0 icon, then the temperature, slot 2 below 20 degrees
 * or slot 1 otherwise, and '!' where degrees % 5 gives mask 31.
 */
#include <LiquidCrystal_I2C.h>

#include "icons.h"
#include "ui.h"

extern LiquidCrystal_I2C lcd;

void showHeading() {
    lcd.setCursor(0, 0);
    lcd.write(byte(0));
    lcd.print(" Room");
}

void showTemperature(int degrees) {
    lcd.setCursor(0, 1);
    lcd.print(degrees);
    // The literal is split so that C is not read as one more hex digit of the escape.
    lcd.print("\xDF""C ");
    lcd.write(degrees < 20 ? byte(2) : byte(1));
    // For 21: 21 % 5 is 1, which gives mask 24 and a space; only a remainder of 4 reaches 31.
    lcd.print(stepMasks[degrees % 5] == 31 ? '!' : ' ');
}
