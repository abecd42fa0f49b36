// const-to-ram: which createChar overload an argument picks decides which memory the library reads, by
// the overloads its header declares (the library table, read in MemoryRead). A PROGMEM array read as RAM
// shows garbage on AVR.
#include "check/rules/CallFacts.h"

#include "check/rules/MemoryRead.h"

namespace {
// Declared ahead of the rule table so that its .Run field can name the function, which is defined
// further down in the same anonymous namespace.
void Run(const TSketchIndex& index, TReport& report);
}

// A const object at namespace scope has internal linkage by default, so this extern declaration is
// what lets other files refer to the rule's entry.
extern const TCheckRuleInfo kRuleConstToRam;
const TCheckRuleInfo kRuleConstToRam{
    .Name = "const-to-ram",
    .Summary = "a PROGMEM array to a createChar that reads RAM",
    .CannotSee = "arrays declared in files not given",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
const byte heart[8] PROGMEM = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, heart);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
const byte heart[8] PROGMEM = {0, 10, 31, 31, 14, 4, 0, 0};
void setup() {
  lcd.begin(16, 2);
  byte buffer[8];
  memcpy_P(buffer, heart, sizeof buffer);
  lcd.createChar(0, buffer);
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
}
)",
    .Run = Run,
};

namespace {

void Run(const TSketchIndex& index, TReport& report) {
    // Only createChar calls whose glyph argument resolves to an array with a known element type
    // (or a cast) reach this callback.
    ForEachStorageCall(index, [&](const TStorageCall& call) {
        const TArray& array = *call.Glyph.Array;
        // RAM arrays are left to other rules; here only an array placed in PROGMEM can be misread.
        if (!array.Progmem)
            return;
        // When this is empty (no display library known, or no released flash-reading overload of
        // this arity), the fix offers memcpy_P into a buffer instead of a cast.
        const std::string flashCast = FlashCast(call);
        // ReportStorage decides between a warning and a library note.
        ReportStorage(report, call, &kRuleConstToRam,
                      call.Declared + " is in PROGMEM, but the " + call.Reader +
                          " reads RAM: on AVR the characters show garbage",
                      flashCast.empty() ? "copy it to a RAM buffer first (byte buffer[8]; memcpy_P(buffer, " +
                                              array.Name + ", 8);), or drop PROGMEM"
                                        : "hand it over as " + flashCast + array.Name + ", which " +
                                              LibraryText(*call.Display) + " reads from PROGMEM");
    });
}

} // namespace
