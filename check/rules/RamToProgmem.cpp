// ram-to-progmem: which createChar overload an argument picks decides which memory the library reads, by
// the overloads its header declares (the library table, read in MemoryRead). A RAM array read as PROGMEM
// shows garbage on AVR. A const array in RAM to a createChar that takes a plain array is a conversion the
// compiler itself reports: not repeated here.
#include "check/rules/CallFacts.h"

#include "check/rules/MemoryRead.h"

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleRamToProgmem;
const TCheckRuleInfo kRuleRamToProgmem{
    .Name = "ram-to-progmem",
    .Summary = "an array in RAM to a createChar that reads PROGMEM",
    .CannotSee = "arrays declared in files not given",
    .Mistake = R"(#include <hd44780.h>
#include <hd44780ioClass/hd44780_I2Cexp.h>
hd44780_I2Cexp lcd;
const uint8_t lock[8] = {14, 17, 17, 31, 27, 27, 31, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, lock);
  lcd.write(0);
}
)",
    .Fixed = R"(#include <hd44780.h>
#include <hd44780ioClass/hd44780_I2Cexp.h>
hd44780_I2Cexp lcd;
const uint8_t lock[8] PROGMEM = {14, 17, 17, 31, 27, 27, 31, 0};
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, lock);
  lcd.write(0);
}
)",
    .Run = Run,
};

namespace {

void Run(const TSketchIndex& index, TReport& report) {
    ForEachStorageCall(index, [&](const TStorageCall& call) {
        const TArray& array = *call.Glyph.Array;
        if (array.Progmem)
            return;
        ReportStorage(report, call, &kRuleRamToProgmem,
                      call.Declared + " is in RAM, but the " + call.Reader + ", which a " +
                          (call.Const ? "const " : "") +
                          (call.Element == TArray::TElement::Chars ? "char" : "byte") +
                          " array picks, reads PROGMEM: on AVR the characters show garbage",
                      call.Const ? "declare '" + array.Name + "' PROGMEM, or drop const"
                                 : "declare '" + array.Name + "' as byte, or put it in PROGMEM");
    });
}

} // namespace
