/*
 * Turns a glyph set and options into a complete Arduino sketch for an HD44780 display, and parses
 * the command-line texts those options come from. MakeSketch refuses a set that cannot fit, cannot
 * select its font or would clash with a name, then hands it to TSketchWriter. The writer appends
 * to one string in a fixed order: title and wiring comment, includes, the lcd object, the glyph
 * arrays, then setup() with start, load and show. The library record for options.Library drives
 * each library-specific choice: the constructor form, the start calls, how createChar gets its
 * bytes, and the explanatory comments. MakeSketchDisplayParts runs the same writer on an empty
 * set, so the fit sketches get just the includes, object and start code.
 */
#include "sketch/Sketch.h"

#include "arduino/LcdLibraries.h"
#include "arduino/ReservedNames.h"
#include "base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Names the sketch itself declares or uses; the libraries' names come from their records, the Arduino
// core's from its headers' table.
constexpr std::string_view kTakenNames[] = {"lcd", "setup", "loop", "status", "rowBuffer"};

// A taken name ending in '*' reserves a prefix: "lcd_*" takes "lcd_begin" as well as "lcd_"
// itself. Any other taken name must match exactly.
bool Takes(std::string_view taken, std::string_view name) {
    return taken.ends_with('*') ? name.starts_with(taken.substr(0, taken.size() - 1)) : name == taken;
}

// A name is taken when it matches the sketch's own names, a name taken by any of the sketch
// libraries (not only the one chosen), or a reserved Arduino name.
bool IsTakenName(std::string_view name) {
    if (std::find(std::begin(kTakenNames), std::end(kTakenNames), name) != std::end(kTakenNames))
        return true;
    for (const auto* library : SketchLibraries()) {
        for (const auto taken : library->Sketch.Taken) {
            if (Takes(taken, name))
                return true;
        }
    }
    return IsReservedName(name);
}

// The text's lines, split at '\n'.
std::vector<std::string_view> Lines(std::string_view text) {
    // A trailing newline adds no empty last line: "a\nb\n" gives {"a", "b"}, "a\n\nb" keeps its
    // empty middle line, and empty text gives no lines at all.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The text with each {NAME} of the table replaced by its value.
std::string Filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string filled(text);
    for (const auto& [name, value] : values) {
        // Each search resumes after the value just inserted, so a value that contains its own
        // field is not expanded again. Fields are handled in table order, so a later entry's field
        // inside an earlier value is still replaced. With "{RS}" replaced by "12" at 0, the next
        // search starts at 2.
        const std::string field = "{" + std::string(name) + "}";
        for (auto at = filled.find(field); at != std::string::npos;
             at = filled.find(field, at + value.size()))
            filled.replace(at, field.size(), value);
    }
    return filled;
}

// The createChar that reads a const array from program memory in every version the record covers, or none.
const TCreateCharOverload* FlashOverload(const TLcdLibraryInfo& library) {
    for (const auto& overload : library.CreateChar) {
        // All four tests must hold: it reads program memory, takes two arguments, exists in every
        // version (OnlyIn empty), and takes a const byte or char pointer. The returned pointer
        // points into library.CreateChar.
        if (overload.Reads == TCharMemory::Flash && overload.Arguments == 2 && overload.OnlyIn.empty() &&
            (overload.Takes == TCharPointer::ConstBytes || overload.Takes == TCharPointer::ConstChars))
            return &overload;
    }
    return nullptr;
}

// A createChar that reads program memory in some version, if not in all.
bool SomeVersionReadsFlash(const TLcdLibraryInfo& library) {
    return std::any_of(library.CreateChar.begin(), library.CreateChar.end(),
                       [](const auto& overload) { return overload.Reads == TCharMemory::Flash; });
}

// A createChar that takes a const uint8_t array (and reads it from program memory).
bool ConstBytesReadFlash(const TLcdLibraryInfo& library) {
    return std::any_of(library.CreateChar.begin(), library.CreateChar.end(), [](const auto& overload) {
        return overload.Takes == TCharPointer::ConstBytes && overload.Reads == TCharMemory::Flash;
    });
}

// The library's name as its main header has it: hd44780, LiquidCrystal_PCF8574, ...
std::string_view ShortName(const TLcdLibraryInfo& library) {
    // Headers must not be empty. "hd44780.h" gives "hd44780"; a header without a dot is returned
    // whole, because rfind's npos makes substr keep everything.
    std::string_view header = library.Headers.front();
    return header.substr(0, header.rfind('.'));
}

// Function set, 4-bit interface, one line, 5 x 10 font (data sheet, table 6: 0x20 | DL 0 | N 0 | F 0x04).
constexpr int kFunctionSetOneLineTall = 0x24;

// How createChar gets each 8-byte half.
enum class TLoad {
    Direct,        // the array itself
    CopyFromRam,   // memcpy into a RAM buffer: the library takes only a non-const array
    CopyFromFlash, // memcpy_P into a RAM buffer: the library reads RAM only
    FlashPointer,  // the library's own program-memory overload
};

// Plain arrays go straight to createChar, and const ones go through a RAM copy. A PROGMEM array
// uses the library's own flash overload only when that overload exists in this record and in the
// older library it names, if any. Otherwise each half is copied with memcpy_P.
TLoad LoadFor(const TLcdLibraryInfo& library, TSketchStorage storage) {
    switch (storage) {
    case TSketchStorage::Plain:
        return TLoad::Direct;
    case TSketchStorage::Const:
        return TLoad::CopyFromRam;
    case TSketchStorage::Progmem: {
        const auto* flash = FlashOverload(library);
        const auto& older = library.Sketch.Older;
        const bool olderToo = !older || FlashOverload(LcdLibrary(*older)) != nullptr;
        return flash && olderToo ? TLoad::FlashPointer : TLoad::CopyFromFlash;
    }
    }
    return TLoad::Direct;
}

// Two upper-case digits from the low 8 bits only: 0x27 gives "0x27", and 0x124 would give "0x24".
std::string Hex(int value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[(value >> 4) & 15] + kDigits[value & 15];
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

// Builds the sketch by appending lines to text_. It keeps references to the set, the options and
// the library record, so these must outlive it. Write does not clear text_ first, so one writer
// serves one Write.
class TSketchWriter {
public:
    // library_ is declared before form_ and load_, which read it. The members' declaration order
    // is what makes this initialiser list valid.
    TSketchWriter(const TGlyphSet& set, const TSketchOptions& options)
        : set_(set), options_(options), library_(LcdLibraryFor(options.Library)), form_(library_.Sketch),
          tall_(set.Height == kTallGlyphRows), load_(LoadFor(library_, options.Storage)) {}

    std::string Write() {
        Header();
        Object();
        Arrays();
        text_ += "void setup() {\n";
        Start();
        Load();
        Show();
        text_ += "}\n\nvoid loop() {\n}\n";
        return text_;
    }

    // Runs only the parts a fit sketch borrows, each cut from text_ with std::exchange so the next
    // part starts empty. The parts are the library lines (wiring comment and includes, without the
    // title), the object, and the start code with its closing blank line.
    TSketchDisplayParts DisplayParts() {
        TSketchDisplayParts parts;
        LibraryLines();
        parts.Library = std::exchange(text_, "");
        Object();
        parts.Object = std::exchange(text_, "");
        Start();
        parts.Start = std::exchange(text_, "");
        return parts;
    }

private:
    void Line(std::string_view line) {
        text_ += line;
        text_ += '\n';
    }
    // Indents setup() statements by two spaces. A blank line gets no indent, so no trailing spaces
    // appear.
    void Code(std::string_view line) {
        if (!line.empty())
            text_ += "  ";
        Line(line);
    }
    void Include(std::string_view header) { Line("#include <" + std::string(header) + ">"); }

    // The address given in the options, else kDefaultI2cAddress, always written as two hex digits.
    std::string Address() const { return Hex(options_.Address.value_or(kDefaultI2cAddress)); }
    std::string Call(std::string_view method, const std::string& arguments) const {
        return "lcd." + std::string(method) + "(" + arguments + ");";
    }
    std::string TallFont() const {
        return std::string(library_.ConstantScope) + std::string(library_.TallFont);
    }

    void Header() {
        const auto& size = options_.Size;
        std::string what = "// Custom characters";
        if (!options_.Origin.empty())
            what += " from " + options_.Origin;
        Line(what + " on a " + std::to_string(size.Columns) + " x " + std::to_string(size.Rows) +
             " character LCD.");
        Line("// Made by glyphkiln-cli sketch.");
        LibraryLines();
    }

    void LibraryLines() {
        const auto& p = options_.Pins;
        // The wiring note for a library that finds the address itself is used only with the
        // AddressIfGiven constructor and only when no address was given.
        const std::string_view wiring =
            form_.Constructor == TSketchConstructor::AddressIfGiven && !options_.Address
                ? form_.WiringFindsAddress
                : form_.Wiring;
        // Pins are taken by position: p[0] is RS, p[1] is E, and p[2] to p[5] are D4 to D7, in the
        // order ParseParallelPins reads them.
        const std::string filled = Filled(wiring, {{"ADDRESS", Address()},
                                                   {"RS", std::to_string(p[0])},
                                                   {"E", std::to_string(p[1])},
                                                   {"D4", std::to_string(p[2])},
                                                   {"D5", std::to_string(p[3])},
                                                   {"D6", std::to_string(p[4])},
                                                   {"D7", std::to_string(p[5])}});
        for (const auto line : Lines(filled))
            Line("// " + std::string(line));
        for (const auto header : form_.Includes)
            Include(header);
        Line("");
    }

    void Object() {
        const auto& size = options_.Size;
        const std::string object = std::string(form_.Class) + " lcd";
        // One line per constructor form. AddressIfGiven without an address declares the object
        // with no arguments.
        switch (form_.Constructor) {
        case TSketchConstructor::ParallelPins: {
            std::vector<std::string> pins;
            for (int pin : options_.Pins)
                pins.push_back(std::to_string(pin));
            Line(object + "(" + Join(pins, ", ") + ");");
            break;
        }
        case TSketchConstructor::AddressColumnsRows:
            Line(object + "(" + Address() + ", " + std::to_string(size.Columns) + ", " +
                 std::to_string(size.Rows) + ");");
            break;
        case TSketchConstructor::Address:
            Line(object + "(" + Address() + ");");
            break;
        case TSketchConstructor::AddressIfGiven:
            Line(options_.Address ? object + "(" + Address() + ");" : object + ";");
            break;
        }
        Line("");
    }

    void Arrays() {
        if (tall_) {
            Line("// One byte per row, top row first; bit 4 (16) is the leftmost dot. A 5 x 10 character as "
                 "the");
            Line("// controller stores it: rows 0-9, the cursor row, then 5 unused bytes.");
        } else {
            Line("// One byte per row, top row first; bit 4 (16) is the leftmost dot.");
        }
        if (options_.Storage == TSketchStorage::Progmem)
            Line("// In program memory (flash), which leaves the RAM free.");
        const std::string qualifier = options_.Storage == TSketchStorage::Plain ? "" : "const ";
        const std::string placement = options_.Storage == TSketchStorage::Progmem ? " PROGMEM" : "";
        // 8 bytes a slot: a 5 x 10 character's two slots as the controller stores them.
        const int length = SlotsPerCharacter(set_.Height) * kShortGlyphRows;
        for (const auto& glyph : set_.Glyphs) {
            std::vector<std::string> values;
            // Every glyph gets the full length and each row is masked with kRowMask. Rows beyond
            // the glyph's own are written as 0, so a 5 x 10 glyph's cursor row and unused bytes
            // are blank.
            for (int i = 0; i < length; ++i) {
                const auto row = static_cast<std::size_t>(i);
                values.push_back(std::to_string(row < glyph.Rows.size() ? (glyph.Rows[row] & kRowMask) : 0));
            }
            // The array is named after the glyph, which is why MakeSketch refuses glyph names that
            // collide with the sketch's or Arduino's own.
            Line(qualifier + "byte " + glyph.Name + "[" + std::to_string(length) + "]" + placement + " = {" +
                 Join(values, ", ") + "};");
        }
        Line("");
    }

    // begin() (or the library's start method) with the size, and the 5 x 10 font where the set needs it.
    void Begin(std::string_view method, const std::string& prefix) {
        const std::string cols = std::to_string(options_.Size.Columns);
        // There are three cases. A 5 x 8 set starts with the display's full size. A 5 x 10 set
        // starts as one line with the library's font constant, or, where begin() takes no font, as
        // one line followed by a function-set command.
        if (!tall_) {
            Code(prefix + Call(method, cols + ", " + std::to_string(options_.Size.Rows)));
        } else if (!library_.TallFont.empty()) {
            Code("// The 5 x 10 font exists only on a display driven as one line.");
            Code(prefix + Call(method, cols + ", 1, " + TallFont()));
        } else {
            // MakeSketch lets a 5 x 10 set through only where the library has a command() to send it.
            Code("// " + std::string(ShortName(library_)) +
                 "'s begin() takes no character size and selects the 5 x 8 font.");
            Code("// The 5 x 10 font exists only on a display driven as one line: start it as one line, then "
                 "send");
            Code("// the controller's function set again: 0x24 is 4-bit interface, one line, 5 x 10 font.");
            Code(prefix + Call(method, cols + ", 1"));
            Code(Call(library_.Command, Hex(kFunctionSetOneLineTall)));
        }
    }

    void Start() {
        const std::string_view start = library_.StartMethods.front();
        for (const auto line : Lines(form_.StartComment))
            Code("// " + std::string(line));
        // Without a separate tall-start method, the size goes to the start method through Begin.
        // With one, the start method is called with no arguments, and for a 5 x 10 set the tall
        // method then passes one line and the font.
        if (form_.TallStartMethod.empty()) {
            Begin(start, std::string(form_.StartResult));
        } else {
            Code(std::string(form_.StartResult) + Call(start, ""));
            if (tall_) {
                const std::string comment =
                    Filled(form_.TallStartComment, {{"FONT", std::string(library_.TallFont)}});
                for (const auto line : Lines(comment))
                    Code("// " + std::string(line));
                Code(Call(form_.TallStartMethod,
                          std::to_string(options_.Size.Columns) + ", 1, " + TallFont()));
            }
        }
        for (const auto line : Lines(form_.AfterStart))
            Code(line);
        // A backlight call is added only when the library has one and its start does not already
        // turn the backlight on.
        if (!library_.Backlight.empty() && !library_.StartTurnsBacklightOn) {
            Code("// The backlight starts off.");
            Code("lcd." + std::string(library_.Backlight) + ";");
        }
        Code("");
    }

    void Load() {
        if (tall_) {
            Code("// Load each character into the controller's character RAM. A 5 x 10 character fills two "
                 "of its");
            Code("// 8 slots: rows 0-7 in the first, rows 8-9 and the cursor row in the next.");
        } else {
            Code("// Load each character into one of the controller's 8 character slots; its code is the "
                 "slot.");
        }
        const std::string name(ShortName(library_));
        // The switch writes only the explanation and, for the copying modes, one rowBuffer
        // declaration shared by every LoadHalf below.
        switch (load_) {
        case TLoad::Direct:
            break;
        case TLoad::CopyFromRam:
            if (ConstBytesReadFlash(library_)) {
                Code("// " + name +
                     " reads a const array from program memory on AVR, but these are in RAM: copy each");
                Code("// into a buffer that is not const first.");
            } else {
                Code("// createChar takes an array that is not const: copy each into a buffer first.");
            }
            Code("byte rowBuffer[8];");
            break;
        case TLoad::CopyFromFlash:
            if (SomeVersionReadsFlash(library_))
                Code("// Only some versions of " + name +
                     " read program memory: copy each from there into a buffer first.");
            else
                Code("// createChar reads RAM only: copy each from program memory into a buffer first.");
            Code("byte rowBuffer[8];");
            break;
        case TLoad::FlashPointer:
            // FlashOverload cannot be null here, because LoadFor picks FlashPointer only when it
            // returned an overload.
            if (FlashOverload(library_)->Takes == TCharPointer::ConstChars)
                Code("// createChar with a const char * reads program memory.");
            else
                Code("// " + name + " reads a const array from program memory.");
            break;
        }
        // Slots are taken in glyph order. A 5 x 10 glyph k fills slots 2k and 2k + 1, its second
        // half starting at byte 8 of the same array, so the third glyph uses slots 4 and 5.
        int slot = 0;
        for (const auto& glyph : set_.Glyphs) {
            LoadHalf(slot++, glyph.Name);
            if (tall_)
                LoadHalf(slot++, glyph.Name + " + 8");
        }
        Code("");
    }

    // One createChar per 8-byte half. The copying modes first copy exactly 8 bytes into rowBuffer:
    // memcpy from RAM, memcpy_P from program memory.
    void LoadHalf(int slot, const std::string& source) {
        const std::string number = std::to_string(slot);
        switch (load_) {
        case TLoad::Direct:
            Code("lcd.createChar(" + number + ", " + source + ");");
            break;
        case TLoad::CopyFromRam:
        case TLoad::CopyFromFlash:
            Code(std::string(load_ == TLoad::CopyFromRam ? "memcpy" : "memcpy_P") + "(rowBuffer, " + source +
                 ", 8);");
            Code("lcd.createChar(" + number + ", rowBuffer);");
            break;
        case TLoad::FlashPointer:
            // The cast is needed because the arrays are byte arrays while this overload takes
            // const char *.
            if (FlashOverload(library_)->Takes == TCharPointer::ConstChars)
                Code("lcd.createChar(" + number + ", (const char *)(" + source + "));");
            else
                Code("lcd.createChar(" + number + ", " + source + ");");
            break;
        }
    }

    void Show() {
        if (!library_.CreateCharLeavesCgram && !library_.CreateCharMovesHome) {
            Code("// " + std::string(ShortName(library_)) +
                 "'s createChar puts the cursor back itself; setting it here starts the line for certain.");
        } else {
            Code("// createChar leaves the controller writing into character RAM: set the cursor (or call "
                 "home()");
            Code("// or clear()) before writing, or the text would overwrite the characters just loaded.");
        }
        // Written for every library. Where createChar leaves the controller in character RAM, this
        // call is what keeps the text from overwriting the patterns.
        Code("lcd.setCursor(0, 0);");
        Code("");
        if (library_.WriteZeroAmbiguous) {
            Code("// Show each character by writing its code. byte() is needed: write(0) does not compile, "
                 "as 0");
            Code("// could also be a null pointer to a string.");
        } else {
            Code("// Show each character by writing its code; byte() keeps the line working on libraries "
                 "where");
            Code("// write(0) does not compile.");
        }
        if (tall_)
            Code("// A 5 x 10 character's code is its first slot: 0, 2, 4, 6.");
        // A text from the options replaces the default row of every glyph.
        if (!options_.Text.empty()) {
            ShowText();
            return;
        }
        const int step = tall_ ? 2 : 1;
        int column = 0;
        int line = 0;
        for (std::size_t i = 0; i < set_.Glyphs.size(); ++i) {
            if (column == options_.Size.Columns) {
                column = 0;
                Code("lcd.setCursor(0, " + std::to_string(++line) + ");");
            }
            Code("lcd.write(byte(" + std::to_string(static_cast<int>(i) * step) + ")); // " +
                 set_.Glyphs[i].Name);
            ++column;
        }
    }

    void ShowText() {
        Code("// The text: print() writes a string's bytes as codes; the custom characters and the ROM's "
             "codes");
        Code("// beyond ASCII are written one by one.");
        for (const auto& statement : TextStatements(options_.Text, set_))
            Code(statement);
    }

    const TGlyphSet& set_;
    const TSketchOptions& options_;
    const TLcdLibraryInfo& library_;
    const TSketchForm& form_;
    const bool tall_;
    const TLoad load_;
    std::string text_;
};

} // namespace

// Turns each text line into statements, and each line after the first begins with setCursor(0,
// line). Runs of printable codes are gathered into one print; any other code flushes the run and
// is written by number. The line {'H', 'i', 0} gives lcd.print("Hi"); then lcd.write(byte(0));
// with the glyph's name as a comment.
std::vector<std::string> TextStatements(const std::vector<std::vector<std::uint8_t>>& text,
                                        const TGlyphSet& set) {
    const bool tall = set.Height == kTallGlyphRows;
    std::vector<std::string> statements;
    for (std::size_t line = 0; line < text.size(); ++line) {
        if (line > 0)
            statements.push_back("lcd.setCursor(0, " + std::to_string(line) + ");");
        std::string run;
        const auto flush = [&] {
            if (!run.empty())
                statements.push_back("lcd.print(\"" + run + "\");");
            run.clear();
        };
        for (const std::uint8_t code : text[line]) {
            // 0x5C and 0x7E are the yen sign and an arrow in ROM A00: written by code, the string reads as
            // the display shows it.
            if (code >= 0x20 && code < 0x7E && code != '\\') {
                // A quote needs an escape; "??" could start a trigraph.
                if (code == '"' || (code == '?' && !run.empty() && run.back() == '?'))
                    run += '\\';
                run += static_cast<char>(code);
                continue;
            }
            flush();
            std::string comment;
            // Codes below 0x10 may name custom characters, and the & 7 folds 8-15 onto slots 0-7.
            // For 5 x 10 glyphs two slots share one glyph, so code 5 names glyph 2.
            if (code < 0x10) {
                const auto slot = static_cast<std::size_t>(code & 7);
                const auto index = tall ? slot / 2 : slot;
                if (index < set.Glyphs.size()) {
                    const auto& glyph = set.Glyphs[index];
                    comment = " // " + glyph.Name;
                    // The drawn character is added in UTF-8 only when it is above the space and
                    // not 0x7F.
                    if (glyph.Draws > 0x20 && glyph.Draws != 0x7F) {
                        comment += " (";
                        AppendUtf8(comment, glyph.Draws);
                        comment += ")";
                    }
                }
            }
            statements.push_back("lcd.write(byte(" + std::to_string(code) + "));" + comment);
        }
        flush();
    }
    return statements;
}

const TLcdLibraryInfo& LcdLibraryFor(TLcdLibraryId library) {
    return LcdLibrary(library);
}

// An empty set of the given height. Only the height matters here: it chooses between the full-size
// start and the 5 x 10 one-line start.
TSketchDisplayParts MakeSketchDisplayParts(const TSketchOptions& options, int height) {
    const TGlyphSet none{height, {}};
    return TSketchWriter(none, options).DisplayParts();
}

// Checks run in order, and the first failure's reason is returned with empty text. The order is:
// no glyphs, more than the controller holds, TallFontLinesRefusal's verdict, no way to select 5 x
// 10, more glyphs than display cells, then name collisions.
TSketch MakeSketch(const TGlyphSet& set, const TSketchOptions& options) {
    const bool tall = set.Height == kTallGlyphRows;
    const int capacity = CharacterCapacity(set.Height);
    const auto count = static_cast<int>(set.Glyphs.size());
    if (count == 0)
        return {"", "no glyphs to put in the sketch"};
    if (count > capacity) {
        if (tall)
            return {"", std::to_string(count) + " glyphs of 5 x 10, but the controller holds " +
                            std::to_string(capacity) + " (each fills two of its " +
                            std::to_string(kCharacterSlots) + " character slots)"};
        return {"", std::to_string(count) + " glyphs, but the controller holds " + std::to_string(capacity) +
                        " (a ninth would overwrite the first)"};
    }
    if (const auto refusal = TallFontLinesRefusal(set.Height, options.Size.Rows); !refusal.empty())
        return {"", refusal};
    const auto& library = LcdLibraryFor(options.Library);
    if (tall && library.TallFont.empty() && library.Command.empty())
        return {"", "5 x 10 glyphs: " + std::string(library.Name) +
                        " has no way to select the 5 x 10 font (no character size in begin(), no command())"};
    // Each glyph takes one cell in the shown rows, even a 5 x 10 one, so the count is compared
    // with columns times rows.
    if (count > options.Size.Columns * options.Size.Rows)
        return {"", std::to_string(count) + " glyphs do not fit on a " +
                        std::to_string(options.Size.Columns) + " x " + std::to_string(options.Size.Rows) +
                        " display"};
    for (const auto& glyph : set.Glyphs) {
        if (IsTakenName(glyph.Name))
            return {"", "a glyph named '" + glyph.Name +
                            "' would collide with the sketch's or Arduino's own '" + glyph.Name +
                            "': rename the glyph"};
    }
    return {TSketchWriter(set, options).Write(), ""};
}

// Names match exactly and case-sensitively. On failure, every sketch library's name is listed in
// the order SketchLibraries gives.
TParsed<TLcdLibraryId> ParseLcdLibrary(std::string_view text) {
    std::vector<std::string> names;
    for (const auto* library : SketchLibraries()) {
        if (library->Sketch.Name == text)
            return {library->Id, ""};
        names.emplace_back(library->Sketch.Name);
    }
    return Failed<TLcdLibraryId>("unknown library '" + std::string(text) + "' (expected " +
                                 Join(names, ", ") + ")");
}

TParsed<TSketchStorage> ParseSketchStorage(std::string_view text) {
    for (const auto& [storage, name] : kSketchStorageNames) {
        if (name == text)
            return {storage, ""};
    }
    return Failed<TSketchStorage>("unknown storage '" + std::string(text) +
                                  "' (expected plain, const, progmem)");
}

TParsed<int> ParseI2cAddress(std::string_view text) {
    const std::string expected =
        "expected a 7-bit I2C address in hexadecimal, 0x08 to 0x77, such as 0x27 or 0x3F";
    // After trimming, only "0x" or "0X" followed by one or two hex digits is accepted. "0x27"
    // gives 39 and "0x027" is malformed by length; "0x07" and "0x78" parse but fall outside 0x08
    // to 0x77.
    const auto trimmed = TrimBlanks(text);
    if (trimmed.size() < 3 || trimmed.size() > 4 || trimmed[0] != '0' ||
        (trimmed[1] != 'x' && trimmed[1] != 'X'))
        return Failed<int>("malformed I2C address '" + std::string(text) + "' (" + expected + ")");
    int value = 0;
    const auto digits = trimmed.substr(2);
    // from_chars must use every digit, so a stray character after a valid digit still fails.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size())
        return Failed<int>("malformed I2C address '" + std::string(text) + "' (" + expected + ")");
    if (value < 0x08 || value > 0x77)
        return Failed<int>("I2C address '" + std::string(text) + "' is reserved (" + expected + ")");
    return {value, ""};
}

TParsed<TParallelPins> ParseParallelPins(std::string_view text) {
    const std::string expected = "expected six pin numbers for RS, E, D4, D5, D6, D7 such as 12,11,5,4,3,2";
    TParallelPins pins{};
    std::size_t count = 0;
    std::string_view rest = text;
    while (true) {
        // Each comma-separated piece is trimmed and read as a decimal, and reading stops after the
        // piece with no comma, so "12,11,5,4,3,2" fills all six.
        const auto comma = rest.find(',');
        const auto pin = ParseDecimal(TrimBlanks(rest.substr(0, comma)));
        // The count test comes before the store, so a seventh pin is refused instead of written
        // past the array.
        if (!pin || *pin > 255 || count == pins.size())
            return Failed<TParallelPins>("malformed pin list '" + std::string(text) + "' (" + expected + ")");
        pins[count++] = *pin;
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    if (count != pins.size())
        return Failed<TParallelPins>("malformed pin list '" + std::string(text) + "' (" + expected + ")");
    // Every pair is compared once, fifteen pairs for six pins, and the first repeated pin found is
    // named in the message.
    for (std::size_t i = 0; i < pins.size(); ++i) {
        for (std::size_t j = i + 1; j < pins.size(); ++j) {
            if (pins[i] == pins[j])
                return Failed<TParallelPins>("pin " + std::to_string(pins[i]) + " is given twice in '" +
                                             std::string(text) + "' (" + expected + ")");
        }
    }
    return {pins, ""};
}
