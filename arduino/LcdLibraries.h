// The LCD libraries as their own code has them: one record per library as users meet it (variants that
// share a header name included), each fact with where it was read. The sketch writer, the checker and the
// test stand-ins read this one table; a new library is one record here and one stand-in.
#pragma once

#include <optional>
#include <span>
#include <string_view>

enum class TLcdLibraryId {
    LiquidCrystal,          // Arduino's LiquidCrystal (parallel)
    LiquidCrystalI2C,       // LiquidCrystal_I2C 1.1.x, started with init()
    LiquidCrystalI2CBegin,  // LiquidCrystal_I2C started with begin() (fdebrabander's)
    LiquidCrystalI2CFlash,  // a LiquidCrystal_I2C whose createChar has a 3-argument or flash overload
    NewLiquidCrystalI2C,    // New-LiquidCrystal's LiquidCrystal_I2C (the pin-map constructor)
    NewLiquidCrystal,       // New-LiquidCrystal's LiquidCrystal (parallel)
    LiquidCrystalPcf8574V1, // LiquidCrystal_PCF8574 1.x
    LiquidCrystalPcf8574V2, // LiquidCrystal_PCF8574 2.x
    Hd44780,                // hd44780 (hd44780_I2Cexp, hd44780_pinIO, ...)
    LcdI2c,                 // LCD-I2C (LCD_I2C)
    RgbLcd,                 // Grove's rgb_lcd
};

enum class TCharMemory { Ram, Flash };

// The type of createChar's array parameter: what picks the overload for an argument.
enum class TCharPointer {
    Bytes,      // uint8_t[] / uint8_t* / byte*
    ConstBytes, // const uint8_t[] / const uint8_t*
    Chars,      // char[] / char*
    ConstChars, // const char* / const char[]
    Ints,       // int[]
};

struct TCreateCharOverload {
    TCharPointer Takes = TCharPointer::Bytes;
    TCharMemory Reads = TCharMemory::Ram;
    int Arguments = 2;            // a third argument (a memory flag, a length) makes 3
    std::string_view Declaration; // as the header declares it
    // The versions that declare it, when not every version the record covers does; empty for all.
    std::string_view OnlyIn;
};

// How the sketch writer declares the display (TSketchForm::Constructor).
enum class TSketchConstructor {
    ParallelPins,       // (rs, enable, d4, d5, d6, d7): wired in parallel, the pins given by --pins
    AddressColumnsRows, // (address, columns, rows)
    Address,            // (address)
    AddressIfGiven,     // (address) when one is given, else no arguments: the library finds the backpack
};

// How glyphkiln-cli sketch writes for the library: a record with a Name is one that --library offers. Text
// is split into lines at '\n'; in Wiring, {ADDRESS} is the I2C address and {RS} {E} {D4} {D5} {D6} {D7} the
// pins; in TallStartComment, {FONT} is the 5 x 10 constant.
struct TSketchForm {
    std::string_view Name;    // as the command line takes it
    std::string_view Summary; // one line for --help
    std::span<const std::string_view> Includes;
    std::string_view Class; // the display object's class
    TSketchConstructor Constructor = TSketchConstructor::ParallelPins;
    std::string_view Wiring; // the comment on the library and its wiring
    // The comment where no address is given and the library finds it (AddressIfGiven).
    std::string_view WiringFindsAddress{};
    std::string_view StartComment; // before the start
    // What the start's value is kept in ("int status = ") and the statements that judge it.
    std::string_view StartResult{};
    std::string_view AfterStart{};
    // Where the start method takes no size (init()): the method called after it with the columns, one line
    // and the 5 x 10 constant, and the comment before that call.
    std::string_view TallStartMethod{};
    std::string_view TallStartComment{};
    // Names the library's headers declare, which a glyph's array must not take; a final * stands for any
    // ending.
    std::span<const std::string_view> Taken{};
    // An older version whose users the sketch serves too wherever it can (the 5 x 10 font aside).
    std::optional<TLcdLibraryId> Older{};
};

struct TLcdLibraryInfo {
    TLcdLibraryId Id{};
    std::string_view Key;  // a short handle: the folder of its test stand-in, the tests' and tools' name
    std::string_view Name; // as users know it, with the version read
    std::span<const std::string_view> Headers;
    std::span<const std::string_view> Classes;

    // Telling variants of one header apart: the constructors' argument counts, the methods that start the
    // display, and methods that only this variant of its header has.
    std::span<const int> ConstructorArguments;
    // The constructor's first argument can be a plain number (an I2C address such as 0x27); false where it
    // takes an enumeration, to which a number does not convert.
    bool NumberFirstArgument = true;
    // The constructors (by their number of arguments) whose last argument is an enumeration (a backlight's
    // polarity): a number there does not convert to it, so the declaration does not compile.
    std::span<const int> EnumLastArgument{};
    std::span<const std::string_view> StartMethods;
    // The numbers of arguments begin() takes (its defaults counted): a call with another number does not
    // compile on this library. Empty where it is not read, which rules nothing out.
    std::span<const int> BeginArguments{};
    std::span<const std::string_view> OwnMethods{};
    // Names (constants, enumerators) that only this variant's header declares, as a sketch writes them.
    std::span<const std::string_view> OwnNames{};

    bool ConstructorStarts = false; // the constructor already initialises the controller
    std::string_view Backlight; // the call that turns the backlight on, as a sketch writes it; empty for none
    bool StartTurnsBacklightOn = false; // the start method (or the constructor) already turns it on
    bool WriteZeroAmbiguous = false;    // write(0) does not compile
    std::span<const TCreateCharOverload> CreateChar;
    bool CreateCharLeavesCgram = true; // the address counter is left in character RAM after createChar
    bool CreateCharMovesHome = false;  // createChar ends with the cursor at (0, 0), not where it was
    int SlotMask = 7;                  // createChar keeps slot & SlotMask
    bool SlotClamped = false;          // createChar clamps the slot to 0..SlotMask instead of masking it
    // A method of another name that loads a character from program memory; empty for none.
    std::string_view FlashLoader{};
    // The public method that sends any instruction to the controller; empty when there is none.
    std::string_view Command;
    // The 5 x 10 font: the constant begin() (or the constructor) takes, as a sketch writes it; empty when
    // the library has none.
    std::string_view TallFont;
    // Where the library's constants live, as a sketch qualifies them (hd44780's are class members).
    std::string_view ConstantScope{};
    TSketchForm Sketch{};
};

std::span<const TLcdLibraryInfo> LcdLibraries();
const TLcdLibraryInfo& LcdLibrary(TLcdLibraryId id);
// The records that glyphkiln-cli sketch writes for (a TSketchForm with a name), in the table's order.
std::span<const TLcdLibraryInfo* const> SketchLibraries();
// The record with that Key, or none.
const TLcdLibraryInfo* LcdLibraryByKey(std::string_view key);

// The records whose Classes hold the class name, or whose Headers hold the header's file name (no folder).
bool HasClass(const TLcdLibraryInfo& library, std::string_view className);
bool HasHeader(const TLcdLibraryInfo& library, std::string_view headerName);
