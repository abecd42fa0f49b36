// Stand-in for LiquidCrystal_I2C 1.1.x, the one started with init() (record "liquidcrystal-i2c"): the public
// class as LiquidCrystal_I2C.h declares it in master (1.1.4), which is the released 1.1.2 plus the const char
// * createChar and oled_init(). Sketches are compiled against it; the simulated board links
// sim/LiquidCrystalI2CDriver.cpp, which does what the library's code does on the bus.
#ifndef LiquidCrystal_I2C_h
#define LiquidCrystal_I2C_h

#include <Print.h>
#include <inttypes.h>

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

class LiquidCrystal_I2C : public Print {
public:
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t lcd_cols, uint8_t lcd_rows);
    void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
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
    void autoscroll();
    void noAutoscroll();
    void createChar(uint8_t, uint8_t[]);
    // Master only; the released 1.1.2 lacks it.
    void createChar(uint8_t location, const char* charmap);
    void setCursor(uint8_t, uint8_t);
    // The only write(): it hides Print's, so write(0) compiles.
    virtual size_t write(uint8_t);
    void command(uint8_t);
    // Starts the I2C bus and the display.
    void init();
    void oled_init();

    void blink_on();
    void blink_off();
    void cursor_on();
    void cursor_off();
    void setBacklight(uint8_t new_val);
    void load_custom_character(uint8_t char_num, uint8_t* rows);
    void printstr(const char[]);

    uint8_t status();
    void setContrast(uint8_t new_val);
    uint8_t keypad();
    void setDelay(int, int);
    void on();
    void off();
    uint8_t init_bargraph(uint8_t graphtype);
    void draw_horizontal_graph(uint8_t row, uint8_t column, uint8_t len, uint8_t pixel_col_end);
    void draw_vertical_graph(uint8_t row, uint8_t column, uint8_t len, uint8_t pixel_col_end);

private:
    void Send(uint8_t value, uint8_t mode);
    void Nibble(uint8_t bits);
    void Expander(uint8_t bits);

    uint8_t address_;
    uint8_t columns_;
    uint8_t rows_;
    uint8_t function_ = 0;
    uint8_t backlight_ = 0;
};

#endif
