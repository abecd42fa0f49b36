#include "arduino/LcdLibraries.h"

#include <algorithm>
#include <array>

// Each record says where it was read: the repository, the version (its library.properties or tag) and the
// commit, then beside each fact the file and the function or line. A fact that one version has and another
// lacks says so (OnlyIn, or the comment).

namespace {

using TNames = std::string_view;

constexpr TNames kBegin[] = {"begin"};
constexpr TNames kInit[] = {"init"};
// begin(cols, rows, charsize = LCD_5x8DOTS), as Arduino's LiquidCrystal, LiquidCrystal_I2C 1.1.x and
// New-LiquidCrystal declare it (where each is read: beside its record).
constexpr int kBeginColumnsRows[] = {2, 3};

// Arduino's LiquidCrystal 1.0.7: arduino-libraries/LiquidCrystal, tag 1.0.7.
constexpr TNames kLiquidCrystalHeaders[] = {"LiquidCrystal.h"};
constexpr TNames kLiquidCrystalClasses[] = {"LiquidCrystal"};
// src/LiquidCrystal.h, the four constructors: rs, [rw,] enable, d0-d3 [, d4-d7].
constexpr int kLiquidCrystalConstructors[] = {6, 7, 10, 11};
// src/LiquidCrystal.h: public setRowOffsets() and init(fourbitmode, rs, rw, enable, d0-d7), which
// New-LiquidCrystal's LiquidCrystal keeps private or lacks.
constexpr TNames kLiquidCrystalOwn[] = {"setRowOffsets", "init"};
constexpr TCreateCharOverload kLiquidCrystalCreateChar[] = {
    // src/LiquidCrystal.h line 81; src/LiquidCrystal.cpp createChar(): location &= 0x7, write(charmap[i]).
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t, uint8_t[]);", ""},
};

// LiquidCrystal_I2C 1.1.x, "LiquidCrystal I2C" by Frank de Brabander: johnrickman/LiquidCrystal_I2C, which
// is marcoschwartz/LiquidCrystal_I2C (one history, head 738765e). Tag 1.1.2 (5d01111) is the last release;
// master's library.properties says 1.1.4.
constexpr TNames kI2cHeaders[] = {"LiquidCrystal_I2C.h"};
constexpr TNames kI2cClasses[] = {"LiquidCrystal_I2C"};
// LiquidCrystal_I2C.h: LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t lcd_cols, uint8_t lcd_rows).
constexpr int kI2cConstructors[] = {3};
// LiquidCrystal_I2C.h: public init() (and master's oled_init()), which the other LiquidCrystal_I2C lack.
constexpr TNames kI2cOwn[] = {"init", "oled_init"};
constexpr TCreateCharOverload kI2cCreateChar[] = {
    // LiquidCrystal_I2C.h line 79 in 1.1.2 and master; .cpp createChar(): location &= 0x7, write(charmap[i]).
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t, uint8_t[]);", ""},
    // Master only (commit 8f29f18, 2016-03-13, "createChar function can use PROGMEM charmap"; no release tag
    // contains it): LiquidCrystal_I2C.h line 80; .cpp reads pgm_read_byte_near(charmap++).
    {TCharPointer::ConstChars, TCharMemory::Flash, 2,
     "void createChar(uint8_t location, const char *charmap);", "1.1.4 (master, unreleased)"},
};

// fdebrabander's LiquidCrystal_I2C: fdebrabander/Arduino-LiquidCrystal-I2C-library, commit e3701fb
// (2017-03-08); it has no version file.
// LiquidCrystal_I2C.h: LiquidCrystal_I2C(lcd_addr, lcd_cols, lcd_rows, charsize = LCD_5x8DOTS).
constexpr int kI2cBeginConstructors[] = {3, 4};
constexpr int kI2cBeginBegin[] = {0};
// LiquidCrystal_I2C.h: getBacklight() only here.
constexpr TNames kI2cBeginOwn[] = {"getBacklight"};
constexpr TCreateCharOverload kI2cBeginCreateChar[] = {
    // LiquidCrystal_I2C.h line 135; .cpp createChar(): location &= 0x7, write(charmap[i]).
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t, uint8_t[]);", ""},
};

// The LiquidCrystal_I2C with the 3-argument createChar: enjoyneering/LiquidCrystal_I2C 1.4.0
// (library.properties; head 292986b), also named "LiquidCrystal I2C". Files src/LiquidCrystal_I2C.h and .cpp.
// src/LiquidCrystal_I2C.h: LiquidCrystal_I2C(pcf8574Address = PCF8574_ADDR_A21_A11_A01, P0..P7,
// backlightPolarity = POSITIVE): 0 to 10 arguments; the address is an enum, so a plain 0x27 does not convert
// to it.
constexpr int kI2cFlashConstructors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kI2cFlashBegin[] = {0, 1, 2, 3, 4, 5};
// src/LiquidCrystal_I2C.h: printHorizontalGraph(), displayOff(), displayOn(), setBrightness() only here.
constexpr TNames kI2cFlashOwn[] = {"printHorizontalGraph", "displayOff", "displayOn", "setBrightness"};
// src/LiquidCrystal_I2C.h: the address enum (pcf8574Address) and backlight polarity (backlightPolarity).
constexpr TNames kI2cFlashNames[] = {"PCF8574_ADDR_A21_A11_A01",
                                     "PCF8574_ADDR_A21_A11_A00",
                                     "PCF8574_ADDR_A21_A10_A01",
                                     "PCF8574_ADDR_A21_A10_A00",
                                     "PCF8574_ADDR_A20_A11_A01",
                                     "PCF8574_ADDR_A20_A11_A00",
                                     "PCF8574_ADDR_A20_A10_A01",
                                     "PCF8574_ADDR_A20_A10_A00",
                                     "PCF8574A_ADDR_A21_A11_A01",
                                     "PCF8574A_ADDR_A21_A11_A00",
                                     "PCF8574A_ADDR_A21_A10_A01",
                                     "PCF8574A_ADDR_A21_A10_A00",
                                     "PCF8574A_ADDR_A20_A11_A01",
                                     "PCF8574A_ADDR_A20_A11_A00",
                                     "PCF8574A_ADDR_A20_A10_A01",
                                     "PCF8574A_ADDR_A20_A10_A00",
                                     "POSITIVE",
                                     "NEGATIVE"};
constexpr TCreateCharOverload kI2cFlashCreateChar[] = {
    // src/LiquidCrystal_I2C.h line 228; .cpp createChar(): _send(..., cgramChar[i], ...).
    {TCharPointer::Bytes, TCharMemory::Ram, 2,
     "void createChar(uint8_t cgramAddress, uint8_t *cgramChar, uint8_t cgramCharSize = 8);", ""},
    {TCharPointer::Bytes, TCharMemory::Ram, 3,
     "void createChar(uint8_t cgramAddress, uint8_t *cgramChar, uint8_t cgramCharSize = 8);", ""},
    // src/LiquidCrystal_I2C.h line 230, under #if defined (PROGMEM); .cpp reads pgm_read_byte(&cgramChar[i]).
    {TCharPointer::ConstBytes, TCharMemory::Flash, 2,
     "void createChar(uint8_t cgramAddress, const uint8_t *cgramChar, uint8_t cgramCharSize = 8);", ""},
    {TCharPointer::ConstBytes, TCharMemory::Flash, 3,
     "void createChar(uint8_t cgramAddress, const uint8_t *cgramChar, uint8_t cgramCharSize = 8);", ""},
};

// New-LiquidCrystal: fmalpartida/New-LiquidCrystal, library.json 1.5.0 (head ad26c7a; last tag V_1.3.4).
// LCD.h is the base class of both its LiquidCrystal and its LiquidCrystal_I2C.
// LiquidCrystal_I2C.h: (addr), (addr, backlighPin, pol), (addr, En, Rw, Rs), (addr, En, Rw, Rs, backlighPin,
// pol), (addr, En, Rw, Rs, d4-d7), (addr, En, Rw, Rs, d4-d7, backlighPin, pol).
constexpr int kNewI2cConstructors[] = {1, 3, 4, 6, 8, 10};
// LiquidCrystal_I2C.h lines 65, 82 and 103 (read again at ad26c7a): the 3, 6 and 10 argument forms end in
// t_backlightPol pol, so "LiquidCrystal_I2C lcd(0x27, 16, 2)" does not compile on this library.
constexpr int kNewI2cEnumLast[] = {3, 6, 10};
// LCD.h: setBacklightPin(), on(), off(), moveCursorLeft(), moveCursorRight() are New-LiquidCrystal's.
constexpr TNames kNewOwn[] = {"setBacklightPin", "on", "off", "moveCursorLeft", "moveCursorRight"};
// LCD.h line 197: typedef enum { POSITIVE, NEGATIVE } t_backlightPol.
constexpr TNames kNewNames[] = {"POSITIVE", "NEGATIVE"};
// LiquidCrystal.h: rs, [rw,] enable, d0-d3 [, d4-d7] [, backlightPin, pol].
constexpr int kNewParallelConstructors[] = {6, 7, 8, 9, 10, 11, 12, 13};
// LiquidCrystal.h (read again at ad26c7a): the forms with backlight control end in t_backlightPol pol.
constexpr int kNewParallelEnumLast[] = {8, 9, 12, 13};
// LiquidCrystal.h: besides LCD.h's, setBacklightPin(), setBacklight(), backlight(), noBacklight(), which
// Arduino's LiquidCrystal lacks.
constexpr TNames kNewParallelOwn[] = {
    "setBacklightPin", "setBacklight",   "backlight", "noBacklight", "on", "off",
    "moveCursorLeft",  "moveCursorRight"};
constexpr TCreateCharOverload kNewCreateChar[] = {
    // LCD.h line 412; LCD.cpp createChar(): location &= 0x7, write(charmap[i]).
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t location, uint8_t charmap[]);", ""},
    // LCD.h line 435, under #ifdef __AVR__ (since V_1.3.0, commit 196dfc7); LCD.cpp reads
    // pgm_read_byte_near(charmap++).
    {TCharPointer::ConstChars, TCharMemory::Flash, 2,
     "void createChar(uint8_t location, const char *charmap);", ""},
};

// LiquidCrystal_PCF8574 (mathertel/LiquidCrystal_PCF8574), src/LiquidCrystal_PCF8574.h and .cpp.
constexpr TNames kPcfHeaders[] = {"LiquidCrystal_PCF8574.h"};
constexpr TNames kPcfClasses[] = {"LiquidCrystal_PCF8574"};
// 1.3.0 (tag 1.3.0, 06e21ce): LiquidCrystal_PCF8574(int i2cAddr) only.
constexpr int kPcf1Constructors[] = {1};
// 1.3.0 .h: a public init(), which only clears the display (.cpp init(): clear()).
constexpr TNames kPcf1Own[] = {"init"};
constexpr TCreateCharOverload kPcf1CreateChar[] = {
    // 1.3.0 .h line 60; .cpp createChar(): location &= 0x7, write(charmap[i]).
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(int, byte[]);", ""},
};
// 2.3.0 (tag 2.3.0, c88876c) .h: (i2cAddr = 0x27), (i2cAddr, rs, enable, d4-d7, backlight = 255),
// (i2cAddr, rs, rw, enable, d4-d7, backlight = 255). The default address came with 2.2.0.
constexpr int kPcf2Constructors[] = {0, 1, 7, 8, 9};
// 2.x .h: createChar_P() and a public command() (since 2.0.0), isConnected() (2.3.0).
constexpr TNames kPcf2Own[] = {"createChar_P", "command", "isConnected"};
constexpr TCreateCharOverload kPcf2CreateChar[] = {
    // 2.3.0 .h: createChar(uint8_t location, uint8_t charmap[]); .cpp: location &= 0x7, write(charmap[i]).
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t location, uint8_t charmap[]);", ""},
    // 2.3.0 .h, under #ifdef __AVR__ (since 2.0.0): inline createChar(n, data) { createChar_P(n, data); };
    // .cpp createChar_P() reads pgm_read_byte(p++).
    {TCharPointer::ConstBytes, TCharMemory::Flash, 2,
     "inline void createChar(uint8_t n, const uint8_t *data) {", ""},
};

// hd44780 1.3.2: duinoWitchery/hd44780, tag 1.3.2 (27fd9d3), hd44780.h and hd44780.cpp; the i/o classes in
// hd44780ioClass/.
constexpr TNames kHdHeaders[] = {"hd44780.h",
                                 "hd44780_I2Cexp.h",
                                 "hd44780_pinIO.h",
                                 "hd44780_I2Clcd.h",
                                 "hd44780_NTCU165ECPB.h",
                                 "hd44780_NTCUUserial.h",
                                 "hd44780_HC1627_I2C.h",
                                 "hd44780_NTCU20025ECPB_pinIO.h"};
constexpr TNames kHdClasses[] = {"hd44780_I2Cexp",
                                 "hd44780_pinIO",
                                 "hd44780_I2Clcd",
                                 "hd44780_NTCU165ECPB",
                                 "hd44780_NTCUUserial",
                                 "hd44780_HC1627_I2C",
                                 "hd44780_NTCU20025ECPB_pinIO",
                                 "hd44780"};
constexpr TCreateCharOverload kHdCreateChar[] = {
    // hd44780.h line 216: "no PROGMEM"; hd44780.cpp createChar(): location &= 0x7, reads charmap[i].
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "int createChar(uint8_t charval, uint8_t charmap[]);", ""},
    // hd44780.h line 335: inline, casts to uint8_t * ("does not assume PROGMEM").
    {TCharPointer::Chars, TCharMemory::Ram, 2, "inline int createChar(uint8_t charval, char charmap[])", ""},
    // hd44780.h line 339 ("assumes PROGMEM"); hd44780.cpp, #if defined (PROGMEM): pgm_read_byte(charmap++).
    {TCharPointer::ConstBytes, TCharMemory::Flash, 2,
     "int createChar(uint8_t charval, const uint8_t charmap[]);", ""},
    // hd44780.h line 342: inline, casts to const uint8_t * ("assumes PROGMEM").
    {TCharPointer::ConstChars, TCharMemory::Flash, 2,
     "inline int createChar(uint8_t charval, const char charmap[])", ""},
};

// LCD-I2C: blackhack/LCD_I2C 2.4.0 (tag 2.4.0, cafaf2c), src/LCD_I2C.h and .cpp.
constexpr TNames kLcdI2cHeaders[] = {"LCD_I2C.h"};
constexpr TNames kLcdI2cClasses[] = {"LCD_I2C"};
// src/LCD_I2C.h: (address, columns = 16, rows = 2), (TwoWire& wire, address, columns = 16, rows = 2).
constexpr int kLcdI2cConstructors[] = {1, 2, 3, 4};
constexpr TCreateCharOverload kLcdI2cCreateChar[] = {
    // src/LCD_I2C.h (since 2.2.0, commit d868afb); .cpp createChar(): location %= 8, write(charmap[i]),
    // then setCursor(0, 0).
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t location, uint8_t charmap[]);", ""},
};

// Grove's rgb_lcd: Seeed-Studio/Grove_LCD_RGB_Backlight 1.0.2 (library.properties; head 42ca76f), rgb_lcd.h
// and rgb_lcd.cpp.
constexpr TNames kRgbHeaders[] = {"rgb_lcd.h"};
constexpr TNames kRgbClasses[] = {"rgb_lcd"};
// rgb_lcd.h: rgb_lcd() only.
constexpr int kRgbConstructors[] = {0};
// rgb_lcd.h: the RGB backlight and createCharFromProgmem() (since 1.0.1, commit 5f9a08a).
constexpr TNames kRgbOwn[] = {"setRGB",        "setPWM",   "setColor",   "setColorAll",
                              "setColorWhite", "blinkLED", "noBlinkLED", "createCharFromProgmem"};
constexpr TCreateCharOverload kRgbCreateChar[] = {
    // rgb_lcd.h: createChar(uint8_t, uint8_t[]); .cpp: location &= 0x7, sends charmap[i].
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t, uint8_t[]);", ""},
};

// What glyphkiln-cli sketch writes for the libraries it offers (those with a TSketchForm, in the order of
// the table, which is --library's order).
constexpr TNames kLiquidCrystalIncludes[] = {"LiquidCrystal.h"};
constexpr TNames kLiquidCrystalTaken[] = {"LiquidCrystal"};
constexpr TNames kI2cIncludes[] = {"Wire.h", "LiquidCrystal_I2C.h"};
constexpr TNames kI2cTaken[] = {"LiquidCrystal_I2C"};
constexpr TNames kPcfIncludes[] = {"Wire.h", "LiquidCrystal_PCF8574.h"};
constexpr TNames kPcfTaken[] = {"LiquidCrystal_PCF8574"};
constexpr TNames kHdIncludes[] = {"Wire.h", "hd44780.h", "hd44780ioClass/hd44780_I2Cexp.h"};
// hd44780.h and its i/o classes declare hd44780, hd44780_I2Cexp, hd44780_pinIO, ...
constexpr TNames kHdTaken[] = {"hd44780*"};
constexpr std::string_view kStartI2c =
    "Start the I2C bus and the display before loading characters: anything sent earlier is lost.";

// A field a record leaves out keeps the header's default: no own names or methods, no flash loader, no
// constant scope, the slot masked, the backlight and cursor left as they are.
const std::array kLibraries = {
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystal,
        .Key = "liquidcrystal",
        .Name = "Arduino's LiquidCrystal 1.0.7",
        // Read in arduino-libraries/LiquidCrystal 1.0.7 (tag 1.0.7), src/LiquidCrystal.h,
        // src/LiquidCrystal.cpp
        .Headers = kLiquidCrystalHeaders,
        .Classes = kLiquidCrystalClasses,
        .ConstructorArguments = kLiquidCrystalConstructors,
        .StartMethods = kBegin,
        // src/LiquidCrystal.h (read at 017f489): void begin(uint8_t cols, uint8_t rows, uint8_t charsize =
        // LCD_5x8DOTS).
        .BeginArguments = kBeginColumnsRows,
        .OwnMethods = kLiquidCrystalOwn,
        // .cpp: every constructor calls init(), which ends in begin(16, 1): the controller is set up before
        // setup() runs. begin() sends Clear display, which leaves character RAM as it is.
        .ConstructorStarts = true,
        .Backlight = "", // .h: no backlight method
        // .h lines 83-86: virtual size_t write(uint8_t) and using Print::write, no write(int).
        .WriteZeroAmbiguous = true,
        .CreateChar = kLiquidCrystalCreateChar,
        .CreateCharLeavesCgram = true, // .cpp createChar(): ends after the 8 writes
        .SlotMask = 7,                 // .cpp createChar(): location &= 0x7
        .Command = "command",          // .h line 84: public void command(uint8_t)
        // .h line 42: #define LCD_5x10DOTS 0x04; .cpp begin(): set only when lines == 1.
        .TallFont = "LCD_5x10DOTS",
        .Sketch =
            {
                .Name = "liquidcrystal",
                .Summary = "LiquidCrystal, parallel wiring (comes with the IDE)",
                .Includes = kLiquidCrystalIncludes,
                .Class = "LiquidCrystal",
                .Constructor = TSketchConstructor::ParallelPins,
                .Wiring =
                    "Library: LiquidCrystal (comes with the Arduino IDE), parallel wiring: RS to pin {RS}, "
                    "E to pin {E},\n"
                    "D4 to D7 to pins {D4}, {D5}, {D6}, {D7}, R/W to ground.",
                .StartComment =
                    "Start the display before loading characters: until begin() the pins are not set "
                    "up and the\ncontroller is not in 4-bit mode, so anything sent earlier is lost.",
                .Taken = kLiquidCrystalTaken,
            },
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystalI2C,
        .Key = "liquidcrystal-i2c",
        .Name = "LiquidCrystal_I2C 1.1.2 (Frank de Brabander's, started with init())",
        // Read in johnrickman/LiquidCrystal_I2C = marcoschwartz/LiquidCrystal_I2C, tag 1.1.2 (5d01111) and
        // master 1.1.4 (738765e), LiquidCrystal_I2C.h, LiquidCrystal_I2C.cpp
        .Headers = kI2cHeaders,
        .Classes = kI2cClasses,
        .ConstructorArguments = kI2cConstructors,
        // .cpp init(): Wire.begin(), then begin(_cols, _rows); begin() itself never starts the I2C bus.
        .StartMethods = kInit,
        // .h (read at 079b4f8): void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS),
        // public.
        .BeginArguments = kBeginColumnsRows,
        .OwnMethods = kI2cOwn,
        .ConstructorStarts = false, // .cpp constructor: stores address, size, backlight off
        .Backlight = "backlight()", // .h: backlight(); constructor: _backlightval = LCD_NOBACKLIGHT
        // .h: virtual size_t write(uint8_t) only, which hides Print's write overloads.
        .WriteZeroAmbiguous = false,
        .CreateChar = kI2cCreateChar,
        .CreateCharLeavesCgram = true, // .cpp createChar(): ends after the 8 writes
        .SlotMask = 7,                 // .cpp createChar(): location &= 0x7
        .Command = "command",          // .h: public void command(uint8_t)
        // .h line 44: #define LCD_5x10DOTS 0x04; begin(cols, rows, charsize) sets it when lines == 1.
        .TallFont = "LCD_5x10DOTS",
        .Sketch =
            {
                .Name = "liquidcrystal-i2c",
                .Summary = "LiquidCrystal_I2C, the one with init()",
                .Includes = kI2cIncludes,
                .Class = "LiquidCrystal_I2C",
                .Constructor = TSketchConstructor::AddressColumnsRows,
                .Wiring =
                    "Library: LiquidCrystal_I2C, the one that starts the display with init(); another "
                    "library of the\n"
                    "same name starts it with begin(): use lcd.begin() in place of lcd.init() with that "
                    "one.\n"
                    "I2C address {ADDRESS} (usually 0x27 on a PCF8574T backpack, 0x3F on a PCF8574AT).",
                .StartComment = kStartI2c,
                // init() calls begin(_cols, _rows), which keeps the 5 x 8 font; begin() with the constant and
                // one line selects 5 x 10 (the facts above).
                .TallStartMethod = "begin",
                .TallStartComment =
                    "init() selects the 5 x 8 font; begin() with {FONT} selects the 5 x 10 font, "
                    "which\nexists only on a display driven as one line.",
                .Taken = kI2cTaken,
            },
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystalI2CBegin,
        .Key = "liquidcrystal-i2c-begin",
        .Name = "fdebrabander's LiquidCrystal_I2C (started with begin())",
        // Read in fdebrabander/Arduino-LiquidCrystal-I2C-library e3701fb (2017-03-08), LiquidCrystal_I2C.h,
        // LiquidCrystal_I2C.cpp
        .Headers = kI2cHeaders,
        .Classes = kI2cClasses,
        .ConstructorArguments = kI2cBeginConstructors,
        .StartMethods = kBegin, // .h: void begin(); .cpp begin(): Wire.begin(), then the controller
        // .h (read again at 2181dc1): void begin(), no other: lcd.begin() with no arguments is this library
        // among those called LiquidCrystal_I2C, and lcd.begin(16, 2) does not compile on it.
        .BeginArguments = kI2cBeginBegin,
        .OwnMethods = kI2cBeginOwn,
        .ConstructorStarts = false, // .cpp constructor: stores address, size, font
        .Backlight = "backlight()",
        .StartTurnsBacklightOn = true, // .cpp constructor: _backlightval = LCD_BACKLIGHT
        .WriteZeroAmbiguous = false,   // .h: virtual size_t write(uint8_t) only
        .CreateChar = kI2cBeginCreateChar,
        .CreateCharLeavesCgram = true, // .cpp createChar(): ends after the 8 writes
        .SlotMask = 7,                 // .cpp createChar(): location &= 0x7
        .Command = "command",          // .h: public void command(uint8_t)
        // .h: #define LCD_5x10DOTS 0x04, the constructor's 4th argument; begin() uses it when rows == 1.
        .TallFont = "LCD_5x10DOTS",
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystalI2CFlash,
        .Key = "liquidcrystal-i2c-flash",
        .Name = "enjoyneering's LiquidCrystal_I2C 1.4.0 (the 3-argument createChar)",
        // Read in enjoyneering/LiquidCrystal_I2C 1.4.0 (292986b), src/LiquidCrystal_I2C.h,
        // src/LiquidCrystal_I2C.cpp
        .Headers = kI2cHeaders,
        .Classes = kI2cClasses,
        .ConstructorArguments = kI2cFlashConstructors,
        .NumberFirstArgument = false, // .h: the address is the enum pcf8574Address
        // .cpp begin(columns, rows, fontSize, ...): Wire.begin(), returns false when nothing answers.
        .StartMethods = kBegin,
        // src/LiquidCrystal_I2C.h (read at b13ca3c): begin(lcd_colums = 16, lcd_rows = 2, lcd_font_size =
        // LCD_5x8DOTS), and on ESP8266 sda = SDA, scl = SCL too.
        .BeginArguments = kI2cFlashBegin,
        .OwnMethods = kI2cFlashOwn,
        .OwnNames = kI2cFlashNames,
        .ConstructorStarts = false, // .cpp constructor: maps the expander's pins only
        .Backlight = "backlight()",
        .StartTurnsBacklightOn = true, // .cpp constructor: POSITIVE polarity sets LCD_BACKLIGHT_ON
        .WriteZeroAmbiguous = false,   // .h: size_t write(uint8_t character) only
        .CreateChar = kI2cFlashCreateChar,
        .CreateCharLeavesCgram = true, // .cpp createChar(): ends after the row writes
        // .cpp createChar(): constrain(cgramAddress, 0, 7) in the 5 x 8 font, constrain(.., 0, 3) in the
        // 5 x 10 font, where the 10 rows go to address cgramAddress << 3: slots 8 apart, not 16.
        .SlotMask = 7,
        .SlotClamped = true,
        .Command = "", // .h: no public command()
        // .h: enum lcdFontSize { LCD_5x10DOTS = 0x04, LCD_5x8DOTS = 0x00 }, begin()'s third argument.
        .TallFont = "LCD_5x10DOTS",
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::NewLiquidCrystalI2C,
        .Key = "new-liquidcrystal-i2c",
        .Name = "New-LiquidCrystal 1.5.0's LiquidCrystal_I2C",
        // Read in fmalpartida/New-LiquidCrystal 1.5.0 (ad26c7a), LiquidCrystal_I2C.h, LiquidCrystal_I2C.cpp,
        // LCD.h, LCD.cpp
        .Headers = kI2cHeaders,
        .Classes = kI2cClasses,
        .ConstructorArguments = kNewI2cConstructors,
        .EnumLastArgument = kNewI2cEnumLast,
        // LiquidCrystal_I2C.cpp begin(): init() (private: the expander), then LCD::begin(cols, lines,
        // dotsize).
        .StartMethods = kBegin,
        // LCD.h: virtual void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS).
        .BeginArguments = kBeginColumnsRows,
        .OwnMethods = kNewOwn,
        .OwnNames = kNewNames,
        .ConstructorStarts = false, // LiquidCrystal_I2C.cpp constructors: config() only
        .Backlight = "backlight()", // LCD.cpp backlight(): setBacklight(255)
        // LCD.cpp begin() ends in backlight(); it lights only with a backlight pin from the constructor or
        // setBacklightPin().
        .StartTurnsBacklightOn = true,
        .WriteZeroAmbiguous = true, // LCD.h: virtual size_t write(uint8_t) and using Print::write
        .CreateChar = kNewCreateChar,
        .CreateCharLeavesCgram = true, // LCD.cpp createChar(): ends after the 8 writes
        .SlotMask = 7,                 // LCD.cpp createChar(): location &= 0x7
        .Command = "",                 // LCD.h: command() is private
        .TallFont = "LCD_5x10DOTS",    // LCD.h: #define LCD_5x10DOTS 0x04; LCD.cpp begin(): when lines == 1
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::NewLiquidCrystal,
        .Key = "new-liquidcrystal",
        .Name = "New-LiquidCrystal 1.5.0's LiquidCrystal",
        // Read in fmalpartida/New-LiquidCrystal 1.5.0 (ad26c7a), LiquidCrystal.h, LiquidCrystal.cpp, LCD.h,
        // LCD.cpp
        .Headers = kLiquidCrystalHeaders, // the same name as Arduino's, which it replaces when installed
        .Classes = kLiquidCrystalClasses,
        .ConstructorArguments = kNewParallelConstructors,
        .EnumLastArgument = kNewParallelEnumLast,
        .StartMethods = kBegin, // LiquidCrystal.h: "The constructor does not initialize the LCD."
        .BeginArguments = kBeginColumnsRows, // LiquidCrystal.h and LCD.h: begin(cols, rows, charsize = ...)
        .OwnMethods = kNewParallelOwn,
        .OwnNames = kNewNames,
        // LiquidCrystal.cpp init(): sets the pins' modes only; the controller waits for begin().
        .ConstructorStarts = false,
        .Backlight = "backlight()",
        .StartTurnsBacklightOn = true, // LCD.cpp begin() ends in backlight()
        .WriteZeroAmbiguous = true,    // LCD.h: virtual size_t write(uint8_t) and using Print::write
        .CreateChar = kNewCreateChar,
        .CreateCharLeavesCgram = true,
        .SlotMask = 7,
        .Command = "", // LCD.h: command() is private
        .TallFont = "LCD_5x10DOTS",
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::Hd44780,
        .Key = "hd44780",
        .Name = "hd44780 1.3.2",
        // Read in duinoWitchery/hd44780 1.3.2 (27fd9d3), hd44780.h, hd44780.cpp, hd44780ioClass/*.h
        .Headers = kHdHeaders,
        .Classes = kHdClasses,
        .ConstructorArguments = {}, // each i/o class has its own
        .StartMethods = kBegin,     // hd44780.h: int begin(cols, rows, charsize = HD44780_5x8DOTS)
        .ConstructorStarts = false, // hd44780.cpp constructors: execution times and row offsets only
        .Backlight = "backlight()",
        .StartTurnsBacklightOn = true, // hd44780.cpp begin(): backlight() before it returns
        // hd44780.h lines 194-203: write(uint8_t), inline write(unsigned int), write(int), using
        // Print::write.
        .WriteZeroAmbiguous = false,
        .CreateChar = kHdCreateChar,
        // hd44780.cpp createChar(): reads the address with status() first and ends in setCursor(ddramaddr,
        // 0), or address 0 where the i/o class cannot read.
        .CreateCharLeavesCgram = false,
        .SlotMask = 7,        // hd44780.cpp createChar(): location &= 0x7
        .Command = "command", // hd44780.h: int command(uint8_t), public
        // hd44780.h: static const uint8_t HD44780_5x10DOTS = 0x04, a class member; begin() uses it when
        // rows == 1.
        .TallFont = "HD44780_5x10DOTS",
        .ConstantScope = "hd44780::",
        .Sketch =
            {
                .Name = "hd44780-i2cexp",
                .Summary = "hd44780 with its hd44780_I2Cexp i/o class",
                .Includes = kHdIncludes,
                .Class = "hd44780_I2Cexp",
                // Without an address the i/o class finds the backpack itself.
                .Constructor = TSketchConstructor::AddressIfGiven,
                .Wiring = "Library: hd44780 with its hd44780_I2Cexp i/o class, I2C address {ADDRESS}.",
                .WiringFindsAddress =
                    "Library: hd44780 with its hd44780_I2Cexp i/o class, which finds the backpack's address.",
                .StartComment = "Start the display before loading characters: anything sent earlier is lost. "
                                "begin() also turns\nthe backlight on, and returns a negative status when no "
                                "display answers.",
                .StartResult = "int status = ",
                .AfterStart = "if (status) {\n  // Stops here, blinking the board's LED with the status.\n  "
                              "hd44780::fatalError(status);\n}",
                .Taken = kHdTaken,
            },
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystalPcf8574V1,
        .Key = "liquidcrystal-pcf8574-v1",
        .Name = "LiquidCrystal_PCF8574 1.3.0",
        // Read in mathertel/LiquidCrystal_PCF8574 1.3.0 (06e21ce), src/LiquidCrystal_PCF8574.h, .cpp
        .Headers = kPcfHeaders,
        .Classes = kPcfClasses,
        .ConstructorArguments = kPcf1Constructors,
        .StartMethods = kBegin, // .cpp begin(int cols, int lines): Wire.begin(), then the controller
        .OwnMethods = kPcf1Own,
        .ConstructorStarts = false,       // .cpp constructor: stores the address, backlight 0
        .Backlight = "setBacklight(255)", // .h: void setBacklight(int brightness)
        .WriteZeroAmbiguous = true,       // .h: virtual size_t write(uint8_t ch) and using Print::write
        .CreateChar = kPcf1CreateChar,
        .CreateCharLeavesCgram = true, // .cpp createChar(): ends after the 8 writes
        .SlotMask = 7,                 // .cpp createChar(): location &= 0x7
        .Command = "",                 // .h: _send() is private, no command()
        .TallFont = "", // .h: begin(int cols, int rows), no character size; .cpp sends 0x20 | 0x08 at most
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystalPcf8574V2,
        .Key = "liquidcrystal-pcf8574-v2",
        .Name = "LiquidCrystal_PCF8574 2.3.0",
        // Read in mathertel/LiquidCrystal_PCF8574 2.3.0 (c88876c; 2.0.0 to 2.2.0 read too),
        // src/LiquidCrystal_PCF8574.h, .cpp
        .Headers = kPcfHeaders,
        .Classes = kPcfClasses,
        .ConstructorArguments = kPcf2Constructors,
        // .cpp begin(cols, lines, TwoWire &wirePort = Wire): wirePort.begin(), then the controller.
        .StartMethods = kBegin,
        .OwnMethods = kPcf2Own,
        .ConstructorStarts = false,       // .cpp init(): stores the address and pin masks, backlight 0
        .Backlight = "setBacklight(255)", // .h: void setBacklight(uint8_t brightness)
        .WriteZeroAmbiguous = false,      // .h: virtual size_t write(uint8_t ch) only
        .CreateChar = kPcf2CreateChar,
        .CreateCharLeavesCgram = true, // .cpp createChar(), createChar_P(): end after the 8 writes
        .SlotMask = 7,                 // .cpp createChar(), createChar_P(): location &= 0x7
        .FlashLoader = "createChar_P", // .h: void createChar_P(uint8_t, const uint8_t *), under __AVR__
        .Command = "command",          // .h: inline void command(uint8_t value) { _send(value); }, public
        // .h: begin(cols, rows, TwoWire &) takes no character size and no 5 x 10 constant is defined;
        // .cpp begin() sends function set 0x20 | (lines > 1 ? 0x08 : 0): 4 bits, 5 x 8.
        .TallFont = "",
        .Sketch =
            {
                .Name = "liquidcrystal-pcf8574",
                .Summary = "LiquidCrystal_PCF8574 2.x",
                .Includes = kPcfIncludes,
                .Class = "LiquidCrystal_PCF8574",
                .Constructor = TSketchConstructor::Address,
                .Wiring =
                    "Library: LiquidCrystal_PCF8574 2.x.\nI2C address {ADDRESS} (usually 0x27 on a PCF8574T "
                    "backpack, 0x3F on a PCF8574AT).",
                .StartComment = kStartI2c,
                .Taken = kPcfTaken,
                .Older = TLcdLibraryId::LiquidCrystalPcf8574V1,
            },
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LcdI2c,
        .Key = "lcd-i2c",
        .Name = "LCD-I2C 2.4.0 (blackhack's LCD_I2C)",
        // Read in blackhack/LCD_I2C 2.4.0 (cafaf2c), src/LCD_I2C.h, src/LCD_I2C.cpp
        .Headers = kLcdI2cHeaders,
        .Classes = kLcdI2cClasses,
        .ConstructorArguments = kLcdI2cConstructors,
        .StartMethods = kBegin,      // .h: begin(bool beginWire = true), begin(sdaPin, sclPin, beginWire)
        .ConstructorStarts = false,  // .cpp constructor: stores the wire, address and size
        .Backlight = "backlight()",  // .cpp: OutputState::Led starts 0
        .WriteZeroAmbiguous = false, // .h: size_t write(uint8_t character) override, only
        .CreateChar = kLcdI2cCreateChar,
        .CreateCharLeavesCgram = false, // .cpp createChar(): ends in setCursor(0, 0)
        .CreateCharMovesHome = true,
        .SlotMask = 7, // .cpp createChar(): location %= 8 on a uint8_t
        .Command = "", // .h: no command()
        // .cpp InitializeLCD(): function set 0b00101000 (2 lines, 5 x 8) always; no 5 x 10 constant.
        .TallFont = "",
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::RgbLcd,
        .Key = "rgb-lcd",
        .Name = "Grove - LCD RGB Backlight 1.0.2 (rgb_lcd)",
        // Read in Seeed-Studio/Grove_LCD_RGB_Backlight 1.0.2 (42ca76f), rgb_lcd.h, rgb_lcd.cpp
        .Headers = kRgbHeaders,
        .Classes = kRgbClasses,
        .ConstructorArguments = kRgbConstructors,
        // .h: begin(cols, rows, charsize = LCD_5x8DOTS, TwoWire &wire = Wire); .cpp: wire.begin() first.
        .StartMethods = kBegin,
        .OwnMethods = kRgbOwn,
        .ConstructorStarts = false,
        .Backlight = "setRGB(255, 255, 255)",
        .StartTurnsBacklightOn = true, // .cpp begin(): ends in setColorWhite()
        .WriteZeroAmbiguous = true,    // .h: virtual size_t write(uint8_t) and using Print::write
        .CreateChar = kRgbCreateChar,
        .CreateCharLeavesCgram = true, // .cpp createChar(): ends after sending the 8 rows
        .SlotMask = 7,                 // .cpp createChar(): location &= 0x7
        // .h: void createCharFromProgmem(uint8_t, const uint8_t *); .cpp: pgm_read_byte_near(charmap + i).
        .FlashLoader = "createCharFromProgmem",
        .Command = "command",       // .h: public void command(uint8_t)
        .TallFont = "LCD_5x10DOTS", // .h: #define LCD_5x10DOTS 0x04; .cpp begin(): when lines == 1
    },
};

} // namespace

std::span<const TLcdLibraryInfo> LcdLibraries() {
    return kLibraries;
}

const TLcdLibraryInfo& LcdLibrary(TLcdLibraryId id) {
    for (const auto& library : kLibraries) {
        if (library.Id == id)
            return library;
    }
    return kLibraries.front();
}

std::span<const TLcdLibraryInfo* const> SketchLibraries() {
    static const auto kSketchLibraries = [] {
        std::array<const TLcdLibraryInfo*, kLibraries.size()> offered{};
        std::size_t count = 0;
        for (const auto& library : kLibraries) {
            if (!library.Sketch.Name.empty())
                offered[count++] = &library;
        }
        return std::pair(offered, count);
    }();
    return std::span(kSketchLibraries.first.data(), kSketchLibraries.second);
}

const TLcdLibraryInfo* LcdLibraryByKey(std::string_view key) {
    for (const auto& library : kLibraries) {
        if (library.Key == key)
            return &library;
    }
    return nullptr;
}

bool HasClass(const TLcdLibraryInfo& library, std::string_view className) {
    return std::find(library.Classes.begin(), library.Classes.end(), className) != library.Classes.end();
}

bool HasHeader(const TLcdLibraryInfo& library, std::string_view headerName) {
    return std::find(library.Headers.begin(), library.Headers.end(), headerName) != library.Headers.end();
}
