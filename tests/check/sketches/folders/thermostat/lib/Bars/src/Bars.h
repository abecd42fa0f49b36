#pragma once
#include <LiquidCrystal_I2C.h>

// A bar graph in the five steps of a character cell, in slots 3-7.
class Bars {
public:
    explicit Bars(LiquidCrystal_I2C& lcd) : lcd_(lcd) {}
    void load();
    void draw(uint8_t column, uint8_t row, uint8_t dots);

private:
    LiquidCrystal_I2C& lcd_;
};
