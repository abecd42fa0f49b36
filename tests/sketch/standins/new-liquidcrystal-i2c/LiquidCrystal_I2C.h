// Stand-in for New-LiquidCrystal 1.5.0's LiquidCrystal_I2C (record "new-liquidcrystal-i2c"), the one with the
// pin-map constructors: the public class as LiquidCrystal_I2C.h declares it, on the LCD base class of
// ../new-liquidcrystal/LCD.h. Declarations only.
#ifndef LiquidCrystal_I2C_h
#define LiquidCrystal_I2C_h

#include "../new-liquidcrystal/LCD.h"

class LiquidCrystal_I2C : public LCD {
public:
    LiquidCrystal_I2C(uint8_t lcd_Addr);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t backlighPin, t_backlightPol pol);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs, uint8_t backlighPin,
                      t_backlightPol pol);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs, uint8_t d4, uint8_t d5,
                      uint8_t d6, uint8_t d7);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs, uint8_t d4, uint8_t d5,
                      uint8_t d6, uint8_t d7, uint8_t backlighPin, t_backlightPol pol);

    virtual void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
    virtual void send(uint8_t value, uint8_t mode);
    void setBacklightPin(uint8_t value, t_backlightPol pol);
    void setBacklight(uint8_t value);
    void config(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs, uint8_t d4, uint8_t d5, uint8_t d6,
                uint8_t d7);

private:
    int init();
};

#endif
