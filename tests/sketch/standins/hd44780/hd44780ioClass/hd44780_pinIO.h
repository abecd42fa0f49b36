// Stand-in for hd44780 1.3.2's direct-pin i/o class (record "hd44780"): its constructors as
// hd44780ioClass/hd44780_pinIO.h declares them. Declarations only.
#ifndef hd44780_pinIO_h
#define hd44780_pinIO_h

#include <hd44780.h>

class hd44780_pinIO : public hd44780 {
public:
    hd44780_pinIO(uint8_t rs, uint8_t en, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);
    hd44780_pinIO(uint8_t rs, uint8_t en, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7, uint8_t bl,
                  uint8_t blLevel);
    hd44780_pinIO(uint8_t rs, uint8_t rw, uint8_t en, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);
    hd44780_pinIO(uint8_t rs, uint8_t rw, uint8_t en, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7,
                  uint8_t bl, uint8_t blLevel);
};

#endif
