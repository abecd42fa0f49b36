// Stand-in for hd44780 1.3.2's base class (record "hd44780"): the public members a sketch reaches, as
// hd44780.h declares them. Sketches are compiled against it; the simulated board links
// sim/Hd44780I2CexpDriver.cpp, which brings the I2C expander class's part too.
#ifndef hd44780_h
#define hd44780_h

#include <Arduino.h>
#include <Print.h>
#include <inttypes.h>

class hd44780 : public Print {
public:
    hd44780();
    hd44780(uint8_t cols, uint8_t rows);
    hd44780(uint8_t cols, uint8_t rows, uint32_t chExecTime, uint32_t insExecTime);

    static const uint8_t HD44780_5x10DOTS = 0x04;
    static const uint8_t HD44780_5x8DOTS = 0x00;

    // 0 on success, a negative status when the display does not answer. Turns the backlight on.
    int begin(uint8_t cols, uint8_t rows, uint8_t charsize = HD44780_5x8DOTS);
    int clear();
    int home();
    int setCursor(uint8_t col, uint8_t row);

    size_t write(uint8_t value);
    size_t _write(uint8_t value);
    // These take 0 without a cast.
    inline size_t write(unsigned int value) { return write((uint8_t)value); }
    inline size_t write(int value) { return write((uint8_t)value); }
    using Print::write;

    int cursor();
    int noCursor();
    int blink();
    int noBlink();
    int display();
    int noDisplay();
    int scrollDisplayLeft();
    int scrollDisplayRight();
    int autoscroll();
    int noAutoscroll();
    int leftToRight();
    int rightToLeft();
    // RAM.
    int createChar(uint8_t charval, uint8_t charmap[]);
    int moveCursorLeft();
    int moveCursorRight();
    int setRowOffsets(int row0, int row1 = 0, int row2 = 0, int row3 = 0);
    int init();
    int command(uint8_t);
    int on(void);
    int off(void);
    int status();
    int backlight(void);
    int noBacklight(void);
    // RAM.
    inline int createChar(uint8_t charval, char charmap[]) { return createChar(charval, (uint8_t*)charmap); }
    // A const array is read from program memory on AVR: it must be declared PROGMEM.
    int createChar(uint8_t charval, const uint8_t charmap[]);
    inline int createChar(uint8_t charval, const char charmap[]) {
        return createChar(charval, (const uint8_t*)charmap);
    }
    int read(void);

    // Never returns: blinks the board's LED with the status.
    static void fatalError(int errcode);

protected:
    // The i/o class's part: start the expander (0 or a negative status) and put a byte or, for the
    // controller's start, only a high nibble on the display.
    enum { kCommand, kCommandNibble, kData };
    int ioStart();
    int ioWrite(uint8_t kind, uint8_t value);
    int ioBacklight(bool on);
    // Waits until the controller has done the last instruction, less what the bus takes to bring the next.
    void WaitReady(long ahead);
    void Started(unsigned long executionUs);

    uint8_t address_ = 0;
    bool backlightHigh_ = true; // the backlight's pin is active high
    bool backlight_ = false;
    bool ready_ = false;
    uint8_t columns_ = 0;
    uint8_t rows_ = 0;
    uint8_t rowStart_[4] = {0, 0, 0, 0};
    unsigned long startedAt_ = 0;
    unsigned long executionUs_ = 0;
};

#endif
