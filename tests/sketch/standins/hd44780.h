// Stand-in for the hd44780 library's base class as its header declares it. Declarations only: sketches
// are compiled against it, not linked.
#ifndef hd44780_h
#define hd44780_h

#include <Arduino.h>
#include <Print.h>
#include <inttypes.h>

class hd44780 : public Print {
public:
    static const uint8_t HD44780_5x8DOTS = 0x00;
    static const uint8_t HD44780_5x10DOTS = 0x04;

    // 0 on success, a negative status when the display does not answer. Turns the backlight on.
    int begin(uint8_t cols, uint8_t rows, uint8_t charsize = HD44780_5x8DOTS);
    int clear();
    int home();
    int setCursor(uint8_t col, uint8_t row);
    int backlight();
    int noBacklight();

    size_t write(uint8_t value);
    // These take 0 without a cast.
    size_t write(unsigned int value);
    size_t write(int value);
    using Print::write;

    // From RAM.
    int createChar(uint8_t location, uint8_t charmap[]);
    int createChar(uint8_t location, char charmap[]);
    // A const array is read from program memory on AVR: it must be declared PROGMEM.
    int createChar(uint8_t location, const uint8_t charmap[]);
    int createChar(uint8_t location, const char charmap[]);

    // Never returns: blinks the board's LED with the status.
    static void fatalError(int status);

protected:
    hd44780();
};

#endif
