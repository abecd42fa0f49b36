// Stand-in for New-LiquidCrystal 1.5.0's LCD.h, the base class of its LiquidCrystal and LiquidCrystal_I2C
// (records "new-liquidcrystal" and "new-liquidcrystal-i2c"): the public class as LCD.h declares it on AVR.
// Declarations only.
#ifndef _LCD_H_
#define _LCD_H_

#include <Arduino.h>
#include <Print.h>
#include <avr/pgmspace.h>
#include <inttypes.h>

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

#define BACKLIGHT_OFF 0
#define BACKLIGHT_ON 255

typedef enum { POSITIVE, NEGATIVE } t_backlightPol;

class LCD : public Print {
public:
    LCD();
    virtual void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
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
    void leftToRight();
    void rightToLeft();
    void moveCursorLeft();
    void moveCursorRight();
    void autoscroll();
    void noAutoscroll();
    void createChar(uint8_t location, uint8_t charmap[]);
    // Under __AVR__ only: reads flash.
    void createChar(uint8_t location, const char* charmap);
    void setCursor(uint8_t col, uint8_t row);
    void backlight(void);
    void noBacklight(void);
    void on(void);
    void off(void);
    virtual void setBacklightPin(uint8_t value, t_backlightPol pol) {
        (void)value;
        (void)pol;
    }
    virtual void setBacklight(uint8_t value) { (void)value; }
    virtual size_t write(uint8_t value);
    // Print's write(const char *) stays visible, no write(int): write(0) is ambiguous.
    using Print::write;

protected:
    uint8_t _displayfunction;

private:
    // Not callable from a sketch.
    void command(uint8_t value);
    virtual void send(uint8_t value, uint8_t mode) = 0;
};

#endif
