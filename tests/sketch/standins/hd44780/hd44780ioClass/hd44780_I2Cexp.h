// Stand-in for hd44780 1.3.2's I2C expander i/o class (record "hd44780"): its constructors as
// hd44780ioClass/hd44780_I2Cexp.h declares them. The simulated board links sim/Hd44780I2CexpDriver.cpp
// for the first two.
#ifndef hd44780_I2Cexp_h
#define hd44780_I2Cexp_h

#include <hd44780.h>

// At namespace scope, as the header has it.
enum I2CexpType { I2Cexp_UNKNOWN, I2Cexp_PCF8574, I2Cexp_MCP23008 };

class hd44780_I2Cexp : public hd44780 {
public:
    // Finds the expander's address and wiring itself.
    hd44780_I2Cexp();
    hd44780_I2Cexp(uint8_t addr);
    hd44780_I2Cexp(I2CexpType type, uint8_t rs, uint8_t rw, uint8_t en, uint8_t d4, uint8_t d5, uint8_t d6,
                   uint8_t d7, uint8_t bl, uint8_t blLevel);
    hd44780_I2Cexp(I2CexpType type, uint8_t rs, uint8_t en, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7,
                   uint8_t bl, uint8_t blLevel);
    hd44780_I2Cexp(I2CexpType type, uint8_t rs, uint8_t en, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);
    hd44780_I2Cexp(uint8_t addr, uint8_t cols, uint8_t rows);
    hd44780_I2Cexp(uint8_t i2c_addr, I2CexpType type, uint8_t rs, uint8_t rw, uint8_t en, uint8_t d4,
                   uint8_t d5, uint8_t d6, uint8_t d7);
    hd44780_I2Cexp(uint8_t i2c_addr, I2CexpType type, uint8_t rs, uint8_t rw, uint8_t en, uint8_t d4,
                   uint8_t d5, uint8_t d6, uint8_t d7, uint8_t bl, uint8_t blLevel);
    hd44780_I2Cexp(uint8_t i2c_addr, I2CexpType type, uint8_t rs, uint8_t en, uint8_t d4, uint8_t d5,
                   uint8_t d6, uint8_t d7);
    hd44780_I2Cexp(uint8_t i2c_addr, I2CexpType type, uint8_t rs, uint8_t en, uint8_t d4, uint8_t d5,
                   uint8_t d6, uint8_t d7, uint8_t bl, uint8_t blLevel);
};

#endif
