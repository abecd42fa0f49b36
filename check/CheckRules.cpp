#include "check/CheckRules.h"

#include "check/rules/Rules.h"

// One line per rule. Two rules may share a function when one reading finds both (the storage rules).
const std::array<TCheckRuleInfo, 13> kCheckRules{{
    {TCheckRule::CreateBeforeBegin, "create-before-begin",
     "createChar before begin()/init() on a library whose constructor does not start the display",
     "branches and loops (the order is the order of the text), calls through pointers",
     CheckCreateBeforeBegin},
    {TCheckRule::NeverStarted, "never-started", "characters loaded into a display that nothing starts",
     "a start hidden in a macro or in another library", CheckNeverStarted},
    {TCheckRule::PrintAfterCreate, "print-after-create",
     "print or write after createChar without setCursor, home or clear, on a library that leaves the address "
     "in character RAM",
     "branches and loops (the order is the order of the text), functions defined twice",
     CheckPrintAfterCreate},
    {TCheckRule::WriteZero, "write-zero", "write(0) on a library where it is ambiguous and does not compile",
     "a zero that arrives through a constant or a macro of your own", CheckWriteZero},
    {TCheckRule::SlotClash, "slot-clash",
     "two characters loaded into one slot (slots are kept to 0-7) before the first is shown",
     "slots computed at run time, loops whose counter is not the slot", CheckSlotClash},
    {TCheckRule::TableOverrun, "table-overrun", "a loop that loads characters past the end of its table",
     "loops of other shapes, tables whose size is not known here", CheckTableOverrun},
    {TCheckRule::BadGlyph, "bad-glyph",
     "an array shorter than the 8 bytes createChar reads; a row above 31 (a note)",
     "arrays passed through a pointer", CheckBadGlyph},
    {TCheckRule::ConstToRam, "const-to-ram", "a PROGMEM array to a createChar that reads RAM",
     "arrays declared in files not given", CheckStorage},
    {TCheckRule::RamToProgmem, "ram-to-progmem", "an array in RAM to a createChar that reads PROGMEM",
     "arrays declared in files not given", nullptr},
    {TCheckRule::NulInString, "nul-in-string", "a zero byte inside a printed string",
     "strings held in variables", CheckNulInString},
    {TCheckRule::HexEscape, "hex-escape", "a \\x escape that swallows the hex digits after it",
     "strings held in variables", CheckHexEscape},
    {TCheckRule::TallMultiline, "5x10-multiline", "the 5 x 10 font on a display of more than one row",
     "row counts that are not literals, #defines or const integers", CheckTallMultiline},
    {TCheckRule::UnknownLibrary, "unknown-library",
     "a note: the display's library cannot be told, so the rules that depend on it are not applied", "-",
     nullptr},
}};

std::string_view CheckRuleName(TCheckRule rule) {
    return kCheckRules[static_cast<std::size_t>(rule)].Name;
}

std::optional<TCheckRule> CheckRuleByName(std::string_view name) {
    for (const auto& info : kCheckRules) {
        if (info.Name == name)
            return info.Rule;
    }
    return std::nullopt;
}
