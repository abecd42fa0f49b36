// Stand-in for the LiquidCrystal_PCF8574 library's public class as its header declares it.
// Declarations only: sketches are compiled against it, not linked.
#ifndef LiquidCrystal_PCF8574_h
#define LiquidCrystal_PCF8574_h

#include <Print.h>
#include <inttypes.h>

#define LCD_5x8DOTS 0x00
#define LCD_5x10DOTS 0x04

class LiquidCrystal_PCF8574 : public Print {
public:
    explicit LiquidCrystal_PCF8574(uint8_t address);

    // Starts the I2C bus and the display.
    void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
    void setBacklight(uint8_t brightness);
    void clear();
    void home();
    void setCursor(uint8_t col, uint8_t row);
    // From RAM only.
    void createChar(uint8_t location, uint8_t charmap[]);

    virtual size_t write(uint8_t value);
    using Print::write;
};

#endif
