// Stand-in for LCD-I2C 2.4.0 (blackhack's LCD_I2C, record "lcd-i2c"): the public class as src/LCD_I2C.h
// declares it. Declarations only.
#ifndef _LCD_I2C_h
#define _LCD_I2C_h

#include <Arduino.h>

class TwoWire;

class LCD_I2C : public Print {
public:
    LCD_I2C(uint8_t address, uint8_t columns = 16, uint8_t rows = 2);
    LCD_I2C(TwoWire& wire, uint8_t address, uint8_t columns = 16, uint8_t rows = 2);

    void begin(int sdaPin, int sclPin, bool beginWire = true);
    // Always two lines and the 5 x 8 font; no command() to change it.
    void begin(bool beginWire = true);
    void backlight();
    void noBacklight();
    void clear();
    void home();
    void leftToRight();
    void rightToLeft();
    void autoscroll();
    void noAutoscroll();
    void display();
    void noDisplay();
    void cursor();
    void noCursor();
    void blink();
    void noBlink();
    void scrollDisplayLeft();
    void scrollDisplayRight();
    // Ends with the cursor at (0, 0).
    void createChar(uint8_t location, uint8_t charmap[]);
    void setCursor(uint8_t col, uint8_t row);
    // The only write(): it hides Print's, so write(0) compiles.
    size_t write(uint8_t character) override;
};

#endif
