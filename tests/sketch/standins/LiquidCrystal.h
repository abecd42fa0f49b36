// Stand-in for the LiquidCrystal library's public class, declared as its documentation and header state
// it, so that a generated sketch compiles (or fails) against it exactly as against the real library.
// Declarations only; sim/LiquidCrystalDriver.cpp defines them for the simulation.
#ifndef LiquidCrystal_h
#define LiquidCrystal_h

#include <Print.h>
#include <inttypes.h>

#define LCD_5x8DOTS 0x00
#define LCD_5x10DOTS 0x04

class LiquidCrystal : public Print {
public:
    // 4-bit wiring, R/W tied to ground.
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);

    void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
    void clear();
    void home();
    void setCursor(uint8_t col, uint8_t row);
    // Reads the 8 rows from RAM; the controller's address counter is left in character RAM.
    void createChar(uint8_t location, uint8_t charmap[]);

    virtual size_t write(uint8_t value);
    // Print's write(const char *) stays visible, which makes write(0) ambiguous.
    using Print::write;

private:
    void Send(uint8_t value, bool data);
    void Nibble(uint8_t bits);

    uint8_t pins_[6];
    uint8_t rows_ = 1;
};

#endif
