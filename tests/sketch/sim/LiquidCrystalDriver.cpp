// A small 4-bit HD44780 driver behind the LiquidCrystal stand-in, written from the controller's data sheet
// (instruction set, 4-bit initialization by instruction, execution times), so that a generated sketch
// links and runs on the simulated controller.
#include <Arduino.h>
#include <LiquidCrystal.h>

namespace {

// Instructions (data sheet, table 6).
const uint8_t kClearDisplay = 0x01;
const uint8_t kEntryModeIncrement = 0x06;
const uint8_t kDisplayOn = 0x0c;
const uint8_t kFunctionSet4Bit = 0x20;
const uint8_t kTwoLines = 0x08;
const uint8_t kFont5x10 = 0x04;
const uint8_t kSetCgramAddress = 0x40;
const uint8_t kSetDdramAddress = 0x80;

// DDRAM address of each line's first column.
const uint8_t kLineStart[4] = {0x00, 0x40, 0x14, 0x54};

enum { kRs, kEnable, kD4, kD5, kD6, kD7 };

} // namespace

// As the library's constructors do (they end in begin(16, 1)): the controller is started before setup().
LiquidCrystal::LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
    : pins_{rs, enable, d4, d5, d6, d7} {
    begin(16, 1);
}

void LiquidCrystal::Nibble(uint8_t bits) {
    for (uint8_t i = 0; i < 4; ++i)
        digitalWrite(pins_[kD4 + i], (bits >> i) & 1);
    // Data is set up before E rises and held until it falls; an instruction needs 37 us.
    digitalWrite(pins_[kEnable], HIGH);
    delayMicroseconds(1);
    digitalWrite(pins_[kEnable], LOW);
    delayMicroseconds(50);
}

void LiquidCrystal::Send(uint8_t value, bool data) {
    digitalWrite(pins_[kRs], data ? HIGH : LOW);
    Nibble(value >> 4);
    Nibble(value & 0x0f);
}

void LiquidCrystal::begin(uint8_t cols, uint8_t rows, uint8_t charsize) {
    (void)cols;
    rows_ = rows;
    for (uint8_t pin : pins_)
        pinMode(pin, OUTPUT);
    digitalWrite(pins_[kRs], LOW);
    digitalWrite(pins_[kEnable], LOW);
    // More than 40 ms after power rises; then three times "8-bit interface" and once "4-bit interface",
    // which brings the controller into 4-bit mode from any state. No delay(): from a constructor this runs
    // before the core starts the timer that delay() counts on.
    delayMicroseconds(50000);
    Nibble(0x3);
    delayMicroseconds(4500);
    Nibble(0x3);
    delayMicroseconds(150);
    Nibble(0x3);
    Nibble(0x2);
    uint8_t function = kFunctionSet4Bit;
    if (rows > 1)
        function |= kTwoLines;
    else if (charsize == LCD_5x10DOTS)
        function |= kFont5x10; // the 5 x 10 font exists only on one line
    Send(function, false);
    Send(kDisplayOn, false);
    clear();
    Send(kEntryModeIncrement, false);
}

void LiquidCrystal::clear() {
    Send(kClearDisplay, false);
    delayMicroseconds(2000); // 1.52 ms
}

void LiquidCrystal::home() {
    setCursor(0, 0);
}

void LiquidCrystal::setCursor(uint8_t col, uint8_t row) {
    if (row >= rows_)
        row = rows_ - 1;
    Send(kSetDdramAddress | (kLineStart[row & 3] + col), false);
}

void LiquidCrystal::createChar(uint8_t location, uint8_t charmap[]) {
    Send(kSetCgramAddress | ((location & 7) << 3), false);
    for (uint8_t i = 0; i < 8; ++i)
        write(charmap[i]);
}

size_t LiquidCrystal::write(uint8_t value) {
    Send(value, true);
    return 1;
}
