// Stand-in for LiquidCrystal_PCF8574 1.3.0 (record "liquidcrystal-pcf8574-v1"): the public class as
// src/LiquidCrystal_PCF8574.h declares it. Declarations only.
#ifndef LiquidCrystal_PCF8574_h
#define LiquidCrystal_PCF8574_h

#include <Arduino.h>
#include <Print.h>
#include <stddef.h>
#include <stdint.h>

class LiquidCrystal_PCF8574 : public Print {
public:
    LiquidCrystal_PCF8574(int i2cAddr);

    // No character size, and no 5 x 10 constant anywhere.
    void begin(int cols, int rows);
    // Clears the display only.
    void init();
    void home();
    void setCursor(int col, int row);
    void cursor();
    void noCursor();
    void blink();
    void noBlink();
    void display();
    void noDisplay();
    void scrollDisplayLeft();
    void scrollDisplayRight();
    void autoscroll();
    void noAutoscroll();
    void leftToRight();
    void rightToLeft();
    void createChar(int, byte[]);
    void clear();
    void setBacklight(int brightness);

    virtual size_t write(uint8_t ch);
    // Print's write(const char *) stays visible, no write(int): write(0) is ambiguous.
    using Print::write;
};

#endif
