// What LiquidCrystal_PCF8574 2.3.0 puts on the I2C bus, so that its sketches run on the simulated backpack.
// Read in the library's src/LiquidCrystal_PCF8574.cpp: a byte for the controller is one transmission of four
// bytes (each nibble with E high, then with E low) and no delay, as the bus takes longer than an instruction;
// begin() writes 0 to the port, waits 50 ms and starts the controller by instruction with single nibbles;
// clear() waits 1.6 ms; setCursor() does nothing outside the display; the backlight starts off and rides on
// every byte after setBacklight(). The common backpack's wiring (the address-only constructor): P0 RS,
// P2 E, P3 backlight, P4-P7 D4-D7; R/W stays low.
#include <Arduino.h>
#include <LiquidCrystal_PCF8574.h>
#include <Wire.h>

namespace {

const uint8_t kRs = 0x01;
const uint8_t kEnable = 0x04;
const uint8_t kBacklight = 0x08;

} // namespace

LiquidCrystal_PCF8574::LiquidCrystal_PCF8574(uint8_t i2cAddr) : address_(i2cAddr) {}

void LiquidCrystal_PCF8574::begin(uint8_t cols, uint8_t rows, TwoWire& wirePort) {
    wire_ = &wirePort;
    columns_ = min(cols, (uint8_t)80);
    lines_ = min(rows, (uint8_t)4);
    rowStart_[2] = cols;
    rowStart_[3] = 0x40 + cols;
    wire_->begin();
    wire_->beginTransmission(address_);
    wire_->write(backlight_ > 0 ? kBacklight : 0);
    wire_->endTransmission();
    delayMicroseconds(50000);
    Nibble(0x03);
    delayMicroseconds(4500);
    Nibble(0x03);
    delayMicroseconds(200);
    Nibble(0x03);
    delayMicroseconds(200);
    Nibble(0x02);
    Send(0x20 | (rows > 1 ? 0x08 : 0), false);
    display();
    clear();
    leftToRight();
}

void LiquidCrystal_PCF8574::clear() {
    Send(0x01, false);
    delayMicroseconds(1600);
}

void LiquidCrystal_PCF8574::display() {
    Send(0x0c, false); // display on, no cursor, no blink
}

void LiquidCrystal_PCF8574::leftToRight() {
    Send(0x06, false);
}

void LiquidCrystal_PCF8574::setCursor(uint8_t col, uint8_t row) {
    if (col < columns_ && row < lines_)
        Send(0x80 | (rowStart_[row] + col), false);
}

void LiquidCrystal_PCF8574::createChar(uint8_t location, uint8_t charmap[]) {
    Send(0x40 | ((location & 7) << 3), false);
    for (uint8_t i = 0; i < 8; ++i)
        write(charmap[i]);
}

void LiquidCrystal_PCF8574::createChar_P(uint8_t location, const uint8_t* charmap) {
    Send(0x40 | ((location & 7) << 3), false);
    for (uint8_t i = 0; i < 8; ++i)
        write(pgm_read_byte(charmap + i));
}

void LiquidCrystal_PCF8574::setBacklight(uint8_t brightness) {
    backlight_ = brightness;
    // The port alone, E low: RS high as the library leaves it, the backlight's bit as asked.
    wire_->beginTransmission(address_);
    wire_->write(kRs | (backlight_ > 0 ? kBacklight : 0));
    wire_->endTransmission();
}

void LiquidCrystal_PCF8574::command(uint8_t value) {
    Send(value, false);
}

size_t LiquidCrystal_PCF8574::write(uint8_t ch) {
    Send(ch, true);
    return 1;
}

bool LiquidCrystal_PCF8574::isConnected() {
    wire_->beginTransmission(address_);
    return wire_->endTransmission() == 0;
}

void LiquidCrystal_PCF8574::Send(uint8_t value, bool data) {
    wire_->beginTransmission(address_);
    Put(value >> 4, data);
    Put(value & 0x0f, data);
    wire_->endTransmission();
}

// One nibble alone in its transmission: the controller's start.
void LiquidCrystal_PCF8574::Nibble(uint8_t bits) {
    wire_->beginTransmission(address_);
    Put(bits, false);
    wire_->endTransmission();
}

// The nibble on D4-D7 with E high, then low, in the transmission begun.
void LiquidCrystal_PCF8574::Put(uint8_t bits, bool data) {
    uint8_t port = (uint8_t)(bits << 4);
    if (data)
        port |= kRs;
    if (backlight_ > 0)
        port |= kBacklight;
    wire_->write(port | kEnable);
    wire_->write(port);
}
