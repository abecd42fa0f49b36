// Stand-in for Grove's rgb_lcd 1.0.2 (record "rgb-lcd"): the public class as rgb_lcd.h declares it.
// Declarations only.
#ifndef __RGB_LCD_H__
#define __RGB_LCD_H__

#include <Arduino.h>
#include <Print.h>
#include <Wire.h>
#include <inttypes.h>

#define WHITE 0
#define RED 1
#define GREEN 2
#define BLUE 3

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

class rgb_lcd : public Print {
public:
    rgb_lcd();
    void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS, TwoWire& wire = Wire);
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
    void autoscroll();
    void noAutoscroll();
    void createChar(uint8_t, uint8_t[]);
    // Another name: reads flash.
    void createCharFromProgmem(uint8_t, const uint8_t*);
    void setCursor(uint8_t, uint8_t);
    virtual size_t write(uint8_t);
    void command(uint8_t);
    void setRGB(unsigned char r, unsigned char g, unsigned char b);
    void setPWM(unsigned char color, unsigned char pwm);
    void setColor(unsigned char color);
    void setColorAll();
    void setColorWhite();
    void blinkLED(void);
    void noBlinkLED(void);
    // Print's write(const char *) stays visible, no write(int): write(0) is ambiguous.
    using Print::write;
};

#endif
