// Stand-in for the LiquidCrystal_I2C library that starts the display with init(): its public class as the
// library's header declares it. Declarations only: sketches are compiled against it, not linked.
#ifndef LiquidCrystal_I2C_h
#define LiquidCrystal_I2C_h

#include <Print.h>
#include <Wire.h>
#include <inttypes.h>

#define LCD_5x8DOTS 0x00
#define LCD_5x10DOTS 0x04

class LiquidCrystal_I2C : public Print {
public:
    LiquidCrystal_I2C(uint8_t address, uint8_t cols, uint8_t rows);

    // Starts the I2C bus and the display (in the 5 x 8 font).
    void init();
    void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
    // The backlight starts off.
    void backlight();
    void noBacklight();
    void clear();
    void home();
    void setCursor(uint8_t col, uint8_t row);
    // From RAM.
    void createChar(uint8_t location, uint8_t charmap[]);
    // From program memory (PROGMEM).
    void createChar(uint8_t location, const char* charmap);

    virtual size_t write(uint8_t value);
    // Kept visible as in the strictest of the library's versions.
    using Print::write;
};

#endif
