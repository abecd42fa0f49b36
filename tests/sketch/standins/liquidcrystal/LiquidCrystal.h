// Stand-in for Arduino's LiquidCrystal 1.0.7 (record "liquidcrystal" of arduino/LcdLibraries.cpp): the public
// class as src/LiquidCrystal.h declares it, overload by overload, so that a sketch compiles (or fails)
// against it as against the library. Declarations only; sim/LiquidCrystalDriver.cpp defines the ones the
// simulated sketches call.
#ifndef LiquidCrystal_h
#define LiquidCrystal_h

#include <Print.h>
#include <inttypes.h>

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

class LiquidCrystal : public Print {
public:
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3, uint8_t d4,
                  uint8_t d5, uint8_t d6, uint8_t d7);
    LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3,
                  uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);
    LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3);
    // The wiring the generated sketches use: 4 data lines, R/W to ground. Like every constructor of the
    // library it starts the controller already (begin(16, 1)).
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3);

    void init(uint8_t fourbitmode, uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2,
              uint8_t d3, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);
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
    void leftToRight();
    void rightToLeft();
    void autoscroll();
    void noAutoscroll();

    void setRowOffsets(int row1, int row2, int row3, int row4);
    void createChar(uint8_t, uint8_t[]);
    void setCursor(uint8_t, uint8_t);
    virtual size_t write(uint8_t);
    void command(uint8_t);

    // Print's write(const char *) stays visible and there is no write(int): write(0) is ambiguous.
    using Print::write;

private:
    void Send(uint8_t value, bool data);
    void Nibble(uint8_t bits);

    uint8_t pins_[6];
    uint8_t rows_ = 1;
};

#endif
