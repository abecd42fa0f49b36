// Stand-in for LiquidCrystal_PCF8574 2.3.0 (record "liquidcrystal-pcf8574-v2"): the public class as
// src/LiquidCrystal_PCF8574.h declares it on AVR. Sketches are compiled against it; the simulated board links
// sim/LiquidCrystalPcf8574Driver.cpp (the wiring of the common backpack, the constructor with the address).
#ifndef LiquidCrystal_PCF8574_h
#define LiquidCrystal_PCF8574_h

#include <Arduino.h>
#include <Print.h>
#include <Wire.h>
#include <stddef.h>
#include <stdint.h>

class LiquidCrystal_PCF8574 : public Print {
public:
    LiquidCrystal_PCF8574(uint8_t i2cAddr = 0x27);
    LiquidCrystal_PCF8574(uint8_t i2cAddr, uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6,
                          uint8_t d7, uint8_t backlight = 255);
    LiquidCrystal_PCF8574(uint8_t i2cAddr, uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d4, uint8_t d5,
                          uint8_t d6, uint8_t d7, uint8_t backlight = 255);

    // No character size, and no 5 x 10 constant anywhere: the font is 5 x 8 unless command() changes it.
    void begin(uint8_t cols, uint8_t rows, TwoWire& wirePort = Wire);

    void clear();
    void home();
    void setCursor(uint8_t col, uint8_t row);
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
    void createChar(uint8_t location, uint8_t charmap[]);
    // Both read flash.
    void createChar_P(uint8_t, const uint8_t*);
    inline void createChar(uint8_t n, const uint8_t* data) { createChar_P(n, data); }

    void setBacklight(uint8_t brightness);
    // Sends any instruction.
    void command(uint8_t value);

    // The only write(): it hides Print's, so write(0) compiles.
    virtual size_t write(uint8_t ch);

    bool isConnected();

private:
    void Send(uint8_t value, bool data);
    void Nibble(uint8_t bits);
    void Put(uint8_t bits, bool data);

    uint8_t address_;
    uint8_t columns_ = 16;
    uint8_t lines_ = 1;
    uint8_t backlight_ = 0;
    uint8_t rowStart_[4] = {0x00, 0x40, 0x10, 0x50};
    TwoWire* wire_ = &Wire;
};

#endif
