// What LiquidCrystal_I2C 1.1.2 (the one started with init()) puts on the I2C bus, so that its sketches run
// on the simulated backpack. Read in the library's LiquidCrystal_I2C.cpp: every nibble is three transmissions
// of one byte each (the nibble, then with E high, then with E low), 1 us after E rises and 50 us after it
// falls; clear() and home() wait 2 ms more; begin() waits 50 ms, writes the backlight's bit alone, waits 1 s,
// and starts the controller by instruction; the backlight starts off and rides on every byte after
// backlight(). Wiring: P0 RS, P1 R/W, P2 E, P3 backlight, P4-P7 D4-D7.
#include <Arduino.h>
#include <LiquidCrystal_I2C.h>
#include <Wire.h>

namespace {

const uint8_t kRs = 0x01;
const uint8_t kEnable = 0x04;
const uint8_t kBacklight = 0x08;
const uint8_t kTwoLines = 0x08;
const uint8_t kFont5x10 = 0x04;

} // namespace

LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t lcd_cols, uint8_t lcd_rows)
    : address_(lcd_Addr), columns_(lcd_cols), rows_(lcd_rows) {}

void LiquidCrystal_I2C::init() {
    Wire.begin();
    function_ = 0; // 4-bit interface, one line, 5 x 8
    begin(columns_, rows_);
}

void LiquidCrystal_I2C::begin(uint8_t cols, uint8_t rows, uint8_t charsize) {
    (void)cols;
    if (rows > 1)
        function_ |= kTwoLines;
    rows_ = rows;
    if (charsize != 0 && rows == 1)
        function_ |= kFont5x10;
    delay(50);
    Expander(backlight_);
    delay(1000);
    Nibble(0x30);
    delayMicroseconds(4500);
    Nibble(0x30);
    delayMicroseconds(4500);
    Nibble(0x30);
    delayMicroseconds(150);
    Nibble(0x20);
    command(0x20 | function_);
    command(0x0c); // display on, no cursor
    clear();
    command(0x06); // increment, no shift
    home();
}

void LiquidCrystal_I2C::clear() {
    command(0x01);
    delayMicroseconds(2000);
}

void LiquidCrystal_I2C::home() {
    command(0x02);
    delayMicroseconds(2000);
}

void LiquidCrystal_I2C::setCursor(uint8_t col, uint8_t row) {
    const uint8_t rowStart[] = {0x00, 0x40, 0x14, 0x54};
    // As the library has it: only a row past the count is moved to the last one.
    if (row > rows_)
        row = rows_ - 1;
    command(0x80 | (col + rowStart[row & 3]));
}

void LiquidCrystal_I2C::createChar(uint8_t location, uint8_t charmap[]) {
    command(0x40 | ((location & 7) << 3));
    for (uint8_t i = 0; i < 8; ++i)
        write(charmap[i]);
}

void LiquidCrystal_I2C::backlight() {
    backlight_ = kBacklight;
    Expander(0);
}

void LiquidCrystal_I2C::noBacklight() {
    backlight_ = 0;
    Expander(0);
}

size_t LiquidCrystal_I2C::write(uint8_t value) {
    Send(value, kRs);
    return 1;
}

void LiquidCrystal_I2C::command(uint8_t value) {
    Send(value, 0);
}

void LiquidCrystal_I2C::Send(uint8_t value, uint8_t mode) {
    Nibble((value & 0xf0) | mode);
    Nibble(((value << 4) & 0xf0) | mode);
}

void LiquidCrystal_I2C::Nibble(uint8_t bits) {
    Expander(bits);
    Expander(bits | kEnable);
    delayMicroseconds(1);
    Expander(bits & ~kEnable);
    delayMicroseconds(50);
}

void LiquidCrystal_I2C::Expander(uint8_t bits) {
    Wire.beginTransmission(address_);
    Wire.write(bits | backlight_);
    Wire.endTransmission();
}
