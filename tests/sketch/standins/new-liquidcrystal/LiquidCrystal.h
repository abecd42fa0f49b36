// Stand-in for New-LiquidCrystal 1.5.0's parallel LiquidCrystal (record "new-liquidcrystal"), which shares
// its header name with Arduino's: the public class as LiquidCrystal.h declares it. Declarations only.
#ifndef LiquidCrystal_4bit_h
#define LiquidCrystal_4bit_h

#include "LCD.h"

class LiquidCrystal : public LCD {
public:
    // None of the constructors reaches the controller: begin() starts it.
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3, uint8_t d4,
                  uint8_t d5, uint8_t d6, uint8_t d7);
    LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3,
                  uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3, uint8_t d4,
                  uint8_t d5, uint8_t d6, uint8_t d7, uint8_t backlightPin, t_backlightPol pol);
    LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3,
                  uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7, uint8_t backlightPin, t_backlightPol pol);
    LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3);
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3);
    LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3,
                  uint8_t backlightPin, t_backlightPol pol);
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3,
                  uint8_t backlightPin, t_backlightPol pol);

    virtual void send(uint8_t value, uint8_t mode);
    void setBacklightPin(uint8_t pin, t_backlightPol pol);
    void setBacklight(uint8_t value);
};

#endif
