// Which memory a createChar reads for the array it is given, by the overloads the library's header declares
// (the library table): what const-to-ram and ram-to-progmem read.
#pragma once

#include "check/rules/CallFacts.h"

#include <functional>
#include <string>

// A createChar given an array of a known type, as the two rules read it.
struct TStorageCall {
    const TCall* Call = nullptr;
    const TDisplay* Display = nullptr;
    TGlyphArgument Glyph;
    // The pointer the argument is: the array's type, or the cast's.
    TArray::TElement Element = TArray::TElement::Bytes;
    bool Const = false;
    std::size_t Arguments = 0;
    bool FlashLoader = false; // a method of another name that loads from program memory
    std::string Declared;     // "'name' (line 3)"
    std::string Reader;       // "createChar(uint8_t, const char*) of LIBRARY"
};

void ForEachStorageCall(const TSketchIndex& index, const std::function<void(const TStorageCall&)>& each);

// The library reads the other memory than the one the array is in; `released` leaves out the overloads
// that only some versions declare.
bool ReadsOtherMemory(const TLcdLibraryInfo& library, const TStorageCall& call, bool released);

// A warning where every version of every library the display can be reads the wrong memory; a note where
// only some do.
void ReportStorage(TReport& report, const TStorageCall& call, TCheckRule rule, const std::string& message,
                   const std::string& fix);

// The cast that hands a PROGMEM array to the library's own createChar for program memory, "(const uint8_t*)";
// empty where it has none.
std::string FlashCast(const TStorageCall& call);
