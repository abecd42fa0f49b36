/*
 * Describes, as constant tables, each LCD library the program knows: the headers and class names
 * that reveal it, its constructor argument counts, start and backlight methods, createChar
 * overloads and font constant. The records live in kLibraries in a fixed order; LcdLibraries
 * exposes them all, LcdLibrary finds one by id, and HasClass and HasHeader test exact names
 * against a record's lists.
 */
#include "glyphs/LcdLibraries.h"

#include <algorithm>
#include <array>

// Each record says where it was read. A fact that one version of a library has and another lacks is the
// version named in the record's Source.

namespace {

using TNames = std::string_view;

// Arduino's LiquidCrystal 1.0.7 (arduino-libraries/LiquidCrystal, src/LiquidCrystal.h and .cpp).
constexpr TNames kLiquidCrystalHeaders[] = {"LiquidCrystal.h"};
constexpr TNames kLiquidCrystalClasses[] = {"LiquidCrystal"};
constexpr int kLiquidCrystalConstructors[] = {6, 7, 10, 11}; // rs, [rw,] enable, d0-d3 [or d0-d7]
// kBegin and kInit are referenced by each record whose start method has that name.
constexpr TNames kBegin[] = {"begin"};
constexpr TNames kInit[] = {"init"};
// The pointer kind mirrors the declaration's parameter type (uint8_t[] is Bytes, const char * is
// ConstChars), and each const overload is marked Flash.
constexpr TCreateCharOverload kLiquidCrystalCreateChar[] = {
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t, uint8_t[]);"},
};

// LiquidCrystal_I2C 1.1.2 (johnrickman/LiquidCrystal_I2C, LiquidCrystal_I2C.h and .cpp).
constexpr TNames kI2cHeaders[] = {"LiquidCrystal_I2C.h"};
constexpr TNames kI2cClasses[] = {"LiquidCrystal_I2C"};
constexpr int kI2cConstructors[] = {3};
constexpr TCreateCharOverload kI2cCreateChar[] = {
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t, uint8_t[]);"},
    {TCharPointer::ConstChars, TCharMemory::Flash, 2,
     "void createChar(uint8_t location, const char *charmap);"},
};

// LiquidCrystal_PCF8574 2.x (mathertel/LiquidCrystal_PCF8574, src/LiquidCrystal_PCF8574.h).
constexpr TNames kPcfHeaders[] = {"LiquidCrystal_PCF8574.h"};
constexpr TNames kPcfClasses[] = {"LiquidCrystal_PCF8574"};
constexpr int kPcfConstructors[] = {1};
constexpr TCreateCharOverload kPcf2CreateChar[] = {
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "void createChar(uint8_t location, uint8_t charmap[]);"},
    {TCharPointer::ConstBytes, TCharMemory::Flash, 2,
     "void createChar(uint8_t location, const uint8_t *charmap);"},
};

// hd44780 (duinoWitchery/hd44780, hd44780.h).
constexpr TNames kHdHeaders[] = {"hd44780.h",           "hd44780_I2Cexp.h",      "hd44780_pinIO.h",
                                 "hd44780_I2Clcd.h",    "hd44780_NTCU165ECPB.h", "hd44780_NTCUUserial.h",
                                 "hd44780_HC1627_I2C.h"};
// HasClass compares exact names, so each class a sketch may construct must be listed here.
constexpr TNames kHdClasses[] = {
    "hd44780_I2Cexp",      "hd44780_pinIO",      "hd44780_I2Clcd", "hd44780_NTCU165ECPB",
    "hd44780_NTCUUserial", "hd44780_HC1627_I2C", "hd44780"};
// Four overloads, byte or char each with and without const; only the const ones are marked Flash.
constexpr TCreateCharOverload kHdCreateChar[] = {
    {TCharPointer::Bytes, TCharMemory::Ram, 2, "int createChar(uint8_t charval, uint8_t charmap[]);"},
    {TCharPointer::Chars, TCharMemory::Ram, 2, "int createChar(uint8_t charval, char charmap[]);"},
    {TCharPointer::ConstBytes, TCharMemory::Flash, 2,
     "int createChar(uint8_t charval, const uint8_t charmap[]);"},
    {TCharPointer::ConstChars, TCharMemory::Flash, 2,
     "int createChar(uint8_t charval, const char charmap[]);"},
};

// CTAD makes this a std::array of TLcdLibraryInfo; its spans refer to the namespace-scope arrays
// above, which last for the whole program, so the records can be handed out by reference.
const std::array kLibraries = {
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystal,
        .Name = "Arduino's LiquidCrystal 1.0.7",
        .Source = "arduino-libraries/LiquidCrystal 1.0.7, src/LiquidCrystal.h, src/LiquidCrystal.cpp",
        .Headers = kLiquidCrystalHeaders,
        .Classes = kLiquidCrystalClasses,
        .ConstructorArguments = kLiquidCrystalConstructors,
        .StartMethods = kBegin,
        .OwnMethods = {},
        .ConstructorStarts = true, // init() ends in begin(16, 1)
        .Backlight = "",
        .WriteZeroAmbiguous = true, // using Print::write; no write(int)
        .CreateChar = kLiquidCrystalCreateChar,
        .CreateCharLeavesCgram = true,
        .SlotMask = 7,
        .TallFont = "LCD_5x10DOTS",
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystalI2C,
        .Name = "LiquidCrystal_I2C 1.1.2",
        .Source = "johnrickman/LiquidCrystal_I2C 1.1.2, LiquidCrystal_I2C.h, LiquidCrystal_I2C.cpp",
        .Headers = kI2cHeaders,
        .Classes = kI2cClasses,
        .ConstructorArguments = kI2cConstructors,
        .StartMethods = kInit,
        .OwnMethods = {},
        .ConstructorStarts = false,
        .Backlight = "backlight",
        .WriteZeroAmbiguous = false, // only write(uint8_t), which hides Print's
        .CreateChar = kI2cCreateChar,
        .CreateCharLeavesCgram = true,
        .SlotMask = 7,
        .TallFont = "LCD_5x10DOTS",
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::LiquidCrystalPcf8574V2,
        .Name = "LiquidCrystal_PCF8574 2.x",
        .Source = "mathertel/LiquidCrystal_PCF8574 2.2.0, src/LiquidCrystal_PCF8574.h, .cpp",
        .Headers = kPcfHeaders,
        .Classes = kPcfClasses,
        .ConstructorArguments = kPcfConstructors,
        .StartMethods = kBegin,
        .OwnMethods = {},
        .ConstructorStarts = false,
        .Backlight = "setBacklight",
        .WriteZeroAmbiguous = false,
        .CreateChar = kPcf2CreateChar,
        .CreateCharLeavesCgram = true,
        .SlotMask = 7,
        .TallFont = "",
    },
    TLcdLibraryInfo{
        .Id = TLcdLibraryId::Hd44780,
        .Name = "hd44780 1.3.2",
        .Source = "duinoWitchery/hd44780 1.3.2, hd44780.h, hd44780.cpp",
        .Headers = kHdHeaders,
        .Classes = kHdClasses,
        .ConstructorArguments = {},
        .StartMethods = kBegin,
        .OwnMethods = {},
        .ConstructorStarts = false,
        .Backlight = "backlight",
        .WriteZeroAmbiguous = false, // write(int) and write(unsigned int) beside using Print::write
        .CreateChar = kHdCreateChar,
        .CreateCharLeavesCgram = false,
        .SlotMask = 7,
        .TallFont = "HD44780_5x10DOTS",
    },
};

} // namespace

// The span covers every record in table order, the same order LcdLibrary searches.
std::span<const TLcdLibraryInfo> LcdLibraries() {
    return kLibraries;
}

// A linear search over four records; an id with no record falls back to the first, Arduino's
// LiquidCrystal, rather than failing, so callers always get a record.
const TLcdLibraryInfo& LcdLibrary(TLcdLibraryId id) {
    for (const auto& library : kLibraries) {
        if (library.Id == id)
            return library;
    }
    return kLibraries.front();
}

// Exact, case-sensitive comparison: "liquidcrystal" does not match LiquidCrystal.
bool HasClass(const TLcdLibraryInfo& library, std::string_view className) {
    return std::find(library.Classes.begin(), library.Classes.end(), className) != library.Classes.end();
}

// Also exact: a header is matched by its bare file name, so "src/LiquidCrystal.h" does not match.
bool HasHeader(const TLcdLibraryInfo& library, std::string_view headerName) {
    return std::find(library.Headers.begin(), library.Headers.end(), headerName) != library.Headers.end();
}
