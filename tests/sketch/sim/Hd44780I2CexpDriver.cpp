// What hd44780 1.3.2 with its hd44780_I2Cexp i/o class puts on the I2C bus, for a PCF8574 backpack, so that
// its sketches run on the simulated one. Read in the library's hd44780.cpp and
// hd44780ioClass/hd44780_I2Cexp.h: begin() waits 100 ms, then the i/o class checks that the given address
// answers (without one, it looks at 0x20-0x27, then 0x38-0x3F), tells a PCF8574 from an MCP23008 by what a
// read gives back, finds the common wiring (P0 RS, P1 R/W, P2 E, P3 backlight, P4-P7 D4-D7) and the
// backlight's active level from reads of the port, and writes 0 to it; any failure is begin()'s negative
// status (RV_ENXIO -4 when nothing answers, RV_EIO -1). A byte for the controller is one transmission of four
// bytes, after waiting out the last instruction's time (38 us, 2 ms for clear and home) less the 45 us the
// bus takes; createChar() reads the address counter first (a status read over the port) and sets it back
// after. The backlight is turned on at the end of begin().
#include <Arduino.h>
#include <Wire.h>
#include <hd44780.h>
#include <hd44780ioClass/hd44780_I2Cexp.h>

namespace {

const uint8_t kRs = 0x01;
const uint8_t kRw = 0x02;
const uint8_t kEnable = 0x04;
const uint8_t kBacklight = 0x08;
const int kNoDevice = -4; // RV_ENXIO
const int kFailed = -1;   // RV_EIO
const unsigned long kInstructionUs = 38;
const unsigned long kClearUs = 2000;

bool Answers(uint8_t address) {
    Wire.beginTransmission(address);
    return Wire.endTransmission() == 0;
}

int ReadPort(uint8_t address) {
    Wire.requestFrom((int)address, 1);
    return Wire.available() ? Wire.read() : -1;
}

bool WritePort(uint8_t address, uint8_t value) {
    Wire.beginTransmission(address);
    Wire.write(value);
    return Wire.endTransmission() == 0;
}

} // namespace

hd44780::hd44780() {}

hd44780_I2Cexp::hd44780_I2Cexp() {}

hd44780_I2Cexp::hd44780_I2Cexp(uint8_t addr) {
    address_ = addr;
}

int hd44780::ioStart() {
    Wire.begin();
    if (address_ != 0 && !Answers(address_))
        return kNoDevice;
    for (uint8_t at = 0x20; address_ == 0 && at <= 0x3f; ++at) {
        if (at == 0x28)
            at = 0x38;
        if (Answers(at))
            address_ = at;
        delay(1);
    }
    if (address_ == 0)
        return kNoDevice;
    // A PCF8574 reads back its port (0 after these writes); an MCP23008 the direction register (0xff).
    Wire.beginTransmission(address_);
    Wire.write((uint8_t)0);
    Wire.write((uint8_t)0xff);
    Wire.endTransmission();
    WritePort(address_, 0);
    if (ReadPort(address_) != 0)
        return kFailed;
    // All high: the control pins read high, and the backlight's pin reads low where a transistor's base
    // holds it (backlight on when high). E low then: the display lets go of D4-D7, which read high.
    WritePort(address_, 0xff);
    const int all = ReadPort(address_);
    WritePort(address_, (uint8_t)~kEnable);
    const int withoutEnable = ReadPort(address_);
    if (all < 0 || withoutEnable < 0 || (all & 0x07) != 0x07 || (withoutEnable & 0xf0) != 0xf0)
        return kFailed;
    backlightHigh_ = (all & kBacklight) == 0;
    if (!WritePort(address_, 0))
        return kFailed;
    ready_ = true;
    return 0;
}

void hd44780::WaitReady(long ahead) {
    while ((long)(micros() - startedAt_) < (long)executionUs_ + ahead) {
    }
}

void hd44780::Started(unsigned long executionUs) {
    startedAt_ = micros();
    executionUs_ = executionUs;
}

int hd44780::ioWrite(uint8_t kind, uint8_t value) {
    if (!ready_)
        return kNoDevice;
    WaitReady(-45);
    const uint8_t light = backlightHigh_ == backlight_ ? kBacklight : 0;
    Wire.beginTransmission(address_);
    const uint8_t nibbles[2] = {(uint8_t)(value >> 4), (uint8_t)(value & 0x0f)};
    for (uint8_t i = 0; i < (kind == kCommandNibble ? 1 : 2); ++i) {
        uint8_t port = (uint8_t)(light | (nibbles[i] << 4) | (kind == kData ? kRs : 0));
        Wire.write(port | kEnable);
        Wire.write(port);
    }
    return Wire.endTransmission() == 0 ? 0 : kFailed;
}

int hd44780::ioBacklight(bool on) {
    backlight_ = on;
    return WritePort(address_, backlightHigh_ == on ? kBacklight : 0) ? 0 : kFailed;
}

int hd44780::begin(uint8_t cols, uint8_t rows, uint8_t charsize) {
    if (rows > 4)
        rows = 4;
    rowStart_[0] = 0x00;
    rowStart_[1] = 0x40;
    rowStart_[2] = cols;
    rowStart_[3] = 0x40 + cols;
    columns_ = cols;
    rows_ = rows;
    delay(100);
    if (int status = ioStart())
        return status;
    uint8_t function = 0x20;
    if (rows > 1)
        function |= 0x08;
    if (charsize != HD44780_5x8DOTS && rows == 1)
        function |= 0x04;
    // Initialising by instruction: three times the 8-bit interface, then the 4-bit one, as single nibbles.
    ioWrite(kCommandNibble, 0x30);
    delay(5);
    ioWrite(kCommandNibble, 0x30);
    delay(1);
    ioWrite(kCommandNibble, 0x30);
    delay(1);
    ioWrite(kCommandNibble, 0x20);
    Started(kInstructionUs);
    command(function);
    command(0x0c); // display on, no cursor
    clear();
    const int status = command(0x06); // increment, no shift
    backlight();
    return status;
}

int hd44780::command(uint8_t value) {
    const int status = ioWrite(kCommand, value);
    Started(value == 0x01 || value == 0x02 ? kClearUs : kInstructionUs);
    return status;
}

int hd44780::clear() {
    return command(0x01);
}

int hd44780::home() {
    return command(0x02);
}

int hd44780::backlight() {
    return ioBacklight(true);
}

int hd44780::noBacklight() {
    return ioBacklight(false);
}

int hd44780::setCursor(uint8_t col, uint8_t row) {
    if (row >= rows_)
        row = rows_ - 1;
    return command(0x80 | (col + rowStart_[row & 3]));
}

size_t hd44780::_write(uint8_t value) {
    const int status = ioWrite(kData, value);
    Started(kInstructionUs);
    return status == 0 ? 1 : 0;
}

size_t hd44780::write(uint8_t value) {
    return _write(value);
}

// The address counter, read through the port as the library reads it: R/W high, E raised and the port read
// for each nibble.
int hd44780::status() {
    if (!ready_)
        return kNoDevice;
    WaitReady(-45);
    const uint8_t light = backlightHigh_ == backlight_ ? kBacklight : 0;
    const uint8_t reading = light | kRw | 0xf0;
    int value = 0;
    bool ok = WritePort(address_, reading);
    for (uint8_t i = 0; ok && i < 2; ++i) {
        ok = WritePort(address_, reading | kEnable);
        const int pins = ok ? ReadPort(address_) : -1;
        ok = pins >= 0 && WritePort(address_, reading);
        value |= (pins >> 4 & 0x0f) << (i == 0 ? 4 : 0);
    }
    ok = WritePort(address_, light) && ok;
    return ok ? value : kFailed;
}

int hd44780::createChar(uint8_t charval, uint8_t charmap[]) {
    int address = status();
    address = address < 0 ? 0 : address & 0x7f;
    if (int failed = command(0x40 | ((charval & 7) << 3)))
        return failed;
    for (uint8_t i = 0; i < 8; ++i)
        if (_write(charmap[i]) != 1)
            return kFailed;
    return setCursor(address, 0);
}

int hd44780::createChar(uint8_t charval, const uint8_t charmap[]) {
    uint8_t rows[8];
    for (uint8_t i = 0; i < 8; ++i)
        rows[i] = pgm_read_byte(charmap + i);
    return createChar(charval, rows);
}

void hd44780::fatalError(int errcode) {
    (void)errcode;
    while (true)
        delay(1500);
}
