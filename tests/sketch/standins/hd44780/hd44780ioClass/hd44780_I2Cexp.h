// Stand-in for the hd44780 library's I2C expander i/o class. Declarations only.
#ifndef hd44780_I2Cexp_h
#define hd44780_I2Cexp_h

#include <hd44780.h>

class hd44780_I2Cexp : public hd44780 {
public:
    // Finds the expander's address and wiring itself.
    hd44780_I2Cexp();
    explicit hd44780_I2Cexp(uint8_t address);
};

#endif
