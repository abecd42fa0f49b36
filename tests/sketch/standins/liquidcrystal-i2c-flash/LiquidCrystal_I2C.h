// Stand-in for enjoyneering's LiquidCrystal_I2C 1.4.0, the one whose createChar takes a length and reads a
// const array from flash (record "liquidcrystal-i2c-flash"): the public class as src/LiquidCrystal_I2C.h
// declares it for AVR. Declarations only.
#ifndef LiquidCrystal_I2C_h
#define LiquidCrystal_I2C_h

#include <Arduino.h>
#include <Wire.h>
#include <avr/pgmspace.h>

#define LCD_COLUMNS_SIZE 16
#define LCD_ROWS_SIZE 2
#define LCD_I2C_SPEED 100000
#define LCD_I2C_ACK_STRETCH 1000

typedef enum : uint8_t { LCD_5x10DOTS = 0x04, LCD_5x8DOTS = 0x00 } lcdFontSize;

// An enum: a plain 0x27 does not convert to it.
typedef enum : uint8_t {
    PCF8574_ADDR_A21_A11_A01 = 0x27,
    PCF8574_ADDR_A21_A11_A00 = 0x26,
    PCF8574_ADDR_A21_A10_A01 = 0x25,
    PCF8574_ADDR_A21_A10_A00 = 0x24,
    PCF8574_ADDR_A20_A11_A01 = 0x23,
    PCF8574_ADDR_A20_A11_A00 = 0x22,
    PCF8574_ADDR_A20_A10_A01 = 0x21,
    PCF8574_ADDR_A20_A10_A00 = 0x20,
    PCF8574A_ADDR_A21_A11_A01 = 0x3F,
    PCF8574A_ADDR_A21_A11_A00 = 0x3E,
    PCF8574A_ADDR_A21_A10_A01 = 0x3D,
    PCF8574A_ADDR_A21_A10_A00 = 0x3C,
    PCF8574A_ADDR_A20_A11_A01 = 0x3B,
    PCF8574A_ADDR_A20_A11_A00 = 0x3A,
    PCF8574A_ADDR_A20_A10_A01 = 0x39,
    PCF8574A_ADDR_A20_A10_A00 = 0x38
} pcf8574Address;

typedef enum : uint8_t { POSITIVE = 0x01, NEGATIVE = 0x00 } backlightPolarity;

class LiquidCrystal_I2C : public Print {
public:
    LiquidCrystal_I2C(pcf8574Address = PCF8574_ADDR_A21_A11_A01, uint8_t P0 = 4, uint8_t P1 = 5,
                      uint8_t P2 = 6, uint8_t P3 = 16, uint8_t P4 = 11, uint8_t P5 = 12, uint8_t P6 = 13,
                      uint8_t P7 = 14, backlightPolarity = POSITIVE);

    // Returns false when no expander answers.
    bool begin(uint8_t columns = LCD_COLUMNS_SIZE, uint8_t rows = LCD_ROWS_SIZE, lcdFontSize = LCD_5x8DOTS,
               uint32_t speed = LCD_I2C_SPEED, uint32_t stretch = LCD_I2C_ACK_STRETCH);

    void clear();
    void home();
    void setCursor(uint8_t column, uint8_t row);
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

    // The slot is clamped (0-7, or 0-3 in the 5 x 10 font), not masked.
    void createChar(uint8_t cgramAddress, uint8_t* cgramChar, uint8_t cgramCharSize = 8);
    // Reads flash.
    void createChar(uint8_t cgramAddress, const uint8_t* cgramChar, uint8_t cgramCharSize = 8);

    void noBacklight();
    void backlight();

    size_t write(uint8_t character);

    void printHorizontalGraph(char name, uint8_t row, uint16_t setValue, uint16_t maxValue);
    void displayOff();
    void displayOn();
    void setBrightness(uint8_t pin, uint8_t value);
};

#endif
