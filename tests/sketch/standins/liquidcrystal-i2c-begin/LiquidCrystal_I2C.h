// Stand-in for fdebrabander's LiquidCrystal_I2C, the one started with begin() (record
// "liquidcrystal-i2c-begin"): the public class as LiquidCrystal_I2C.h declares it. Declarations only.
#ifndef FDB_LIQUID_CRYSTAL_I2C_H
#define FDB_LIQUID_CRYSTAL_I2C_H

#include <Print.h>
#include <inttypes.h>

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

class LiquidCrystal_I2C : public Print {
public:
    // The font is the constructor's: begin() takes no arguments.
    LiquidCrystal_I2C(uint8_t lcd_addr, uint8_t lcd_cols, uint8_t lcd_rows, uint8_t charsize = LCD_5x8DOTS);
    void begin();
    void clear();
    void home();
    void noDisplay();
    void display();
    void noBlink();
    void blink();
    void noCursor();
    void cursor();
    void scrollDisplayLeft();
    void scrollDisplayRight();
    void printLeft();
    void printRight();
    void leftToRight();
    void rightToLeft();
    void shiftIncrement();
    void shiftDecrement();
    void noBacklight();
    void backlight();
    bool getBacklight();
    void autoscroll();
    void noAutoscroll();
    void createChar(uint8_t, uint8_t[]);
    void setCursor(uint8_t, uint8_t);
    virtual size_t write(uint8_t);
    void command(uint8_t);

    void blink_on();
    void blink_off();
    void cursor_on();
    void cursor_off();
    void setBacklight(uint8_t new_val);
    void load_custom_character(uint8_t char_num, uint8_t* rows);
    void printstr(const char[]);
};

#endif
