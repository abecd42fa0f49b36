/*
 * Works out which memory a createChar call reads for the array it is given, by imitating overload
 * resolution over the library table's createChar overloads. ForEachStorageCall turns each
 * createChar on a known display into a TStorageCall, recording the argument's element type and
 * constness, taken from a cast or else from the array. Picked ranks the overloads, and OutcomeFor
 * compares the memory the chosen overload reads with where the array lives. ReportStorage warns
 * only when every candidate library misreads under both the released and the all-versions overload
 * sets. FlashCast suggests a cast that selects a flash-reading overload.
 */
#include "check/rules/MemoryRead.h"

namespace {

using E = TArray::TElement;

// A pointer argument or parameter reduced to what overload choice looks at: its element type and
// whether it points to const.
struct TPointer {
    E Element;
    bool Const;
};

TPointer PointerOf(TCharPointer takes) {
    switch (takes) {
    case TCharPointer::Bytes:
        return {E::Bytes, false};
    case TCharPointer::ConstBytes:
        return {E::Bytes, true};
    case TCharPointer::Chars:
        return {E::Chars, false};
    case TCharPointer::ConstChars:
        return {E::Chars, true};
    case TCharPointer::Ints:
        return {E::Ints, false};
    }
    // Reached only for a value the switch does not list.
    return {E::Other, false};
}

// The overload C++ picks for an argument (an exact match before an added const); a const argument to a
// plain parameter, or any pointer to the only overload, is taken as the AVR core's -fpermissive takes it.
// nullptr when none takes it. `released` leaves out the overloads that only some versions declare.
const TCreateCharOverload* Picked(const TLcdLibraryInfo& library, std::size_t arguments, TPointer argument,
                                  bool flashLoader, bool released) {
    // The library's own loader from program memory reads flash whatever it is given.
    static constexpr TCreateCharOverload kFlashLoader{TCharPointer::ConstBytes, TCharMemory::Flash, 2, "",
                                                      ""};
    // The library's flash-loading method always reads flash; a library with no such method yields
    // nullptr, which OutcomeFor treats as Fine.
    if (flashLoader)
        return library.FlashLoader.empty() ? nullptr : &kFlashLoader;
    const TCreateCharOverload* exact = nullptr;
    const TCreateCharOverload* addsConst = nullptr;
    const TCreateCharOverload* dropsConst = nullptr;
    const TCreateCharOverload* only = nullptr;
    // `only` holds the last overload of the right arity and `count` counts those overloads, for
    // the fallback at the end.
    int count = 0;
    for (const auto& overload : library.CreateChar) {
        // An overload of another arity never matches. With `released`, the overloads that list the
        // versions they are limited to (OnlyIn) are skipped.
        if (static_cast<std::size_t>(overload.Arguments) != arguments ||
            (released && !overload.OnlyIn.empty()))
            continue;
        only = &overload;
        ++count;
        const TPointer parameter = PointerOf(overload.Takes);
        if (parameter.Element != argument.Element)
            continue;
        // Three ranks: exact constness, then adding const, which is a legal conversion, then
        // dropping const, which compiles only permissively. Within one rank the later overload in
        // the table wins.
        if (parameter.Const == argument.Const)
            exact = &overload;
        else if (parameter.Const)
            addsConst = &overload;
        else
            dropsConst = &overload;
    }
    if (exact || addsConst || dropsConst)
        return exact ? exact : addsConst ? addsConst : dropsConst;
    // When no element type matches, a sole overload of that arity is still taken, as for a char
    // array passed to a library whose only createChar takes uint8_t*. With two or more candidates
    // the result is nullptr.
    return count == 1 ? only : nullptr;
}

// The parameter type as the message spells it; empty for an unlisted value.
std::string_view ParameterText(TCharPointer takes) {
    switch (takes) {
    case TCharPointer::Bytes:
        return "uint8_t*";
    case TCharPointer::ConstBytes:
        return "const uint8_t*";
    case TCharPointer::Chars:
        return "char*";
    case TCharPointer::ConstChars:
        return "const char*";
    case TCharPointer::Ints:
        return "int*";
    }
    return "";
}

// ReadsRamFromFlash: the array is in PROGMEM but the overload reads RAM. ReadsFlashFromRam: the
// reverse.
enum class TOutcome { Fine, ReadsRamFromFlash, ReadsFlashFromRam };

TOutcome OutcomeFor(const TLcdLibraryInfo& library, std::size_t arguments, TPointer argument, bool progmem,
                    bool flashLoader, bool released) {
    const TCreateCharOverload* overload = Picked(library, arguments, argument, flashLoader, released);
    if (overload == nullptr)
        return TOutcome::Fine; // does not compile: the compiler says so
    if (overload->Reads == TCharMemory::Ram && progmem)
        return TOutcome::ReadsRamFromFlash;
    // A flash-reading overload given a RAM array reads flash at that address.
    if (overload->Reads == TCharMemory::Flash && !progmem)
        return TOutcome::ReadsFlashFromRam;
    return TOutcome::Fine;
}

TPointer ArgumentOf(const TStorageCall& call) {
    return {call.Element, call.Const};
}

} // namespace

void ForEachStorageCall(const TSketchIndex& index, const std::function<void(const TStorageCall&)>& each) {
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            // Skipped: calls with no known display, arguments that GlyphArgument cannot resolve,
            // and arrays of another element type unless a cast names one.
            if (!index.IsCreate(call))
                continue;
            const TDisplay* display = index.DisplayOf(call);
            const auto glyph = GlyphArgument(index, call);
            if (display == nullptr || !glyph)
                continue;
            const TArray& array = *glyph->Array;
            if (array.Element == E::Other && !glyph->Cast)
                continue;
            TStorageCall storage;
            storage.Call = &call;
            storage.Display = display;
            storage.Glyph = *glyph;
            storage.Element = glyph->Cast ? glyph->CastElement : array.Element;
            // Without a cast, a PROGMEM array counts as const even when it is not declared const.
            storage.Const = glyph->Cast ? glyph->CastConst : array.Const || array.Progmem;
            storage.Arguments = call.Args.size();
            storage.FlashLoader = IsFlashLoader(index.Text(call.Method));
            // For example "'heart' (" followed by where the array is declared relative to its use,
            // and a closing ")".
            storage.Declared = "'" + array.Name + "' (" + index.Where(array.Token, glyph->Token) + ")";
            // The overload the library picks, for the message; where the libraries differ, no warning is
            // given.
            const TCreateCharOverload* picked = display->Candidates.empty()
                                                    ? nullptr
                                                    : Picked(*display->Candidates.front(), storage.Arguments,
                                                             ArgumentOf(storage), storage.FlashLoader, true);
            // Only the first candidate library and its released overloads are consulted. For
            // example "createChar(uint8_t, const uint8_t*) of LiquidCrystal …", or just
            // "createChar of …" when no overload is picked.
            storage.Reader =
                "createChar" +
                (picked ? "(uint8_t, " + std::string(ParameterText(picked->Takes)) + ")" : std::string()) +
                " of " + LibraryText(*display);
            each(storage);
        }
    }
}

// True when the picked overload reads the memory the array is not in: RAM for a PROGMEM array,
// flash for any other.
bool ReadsOtherMemory(const TLcdLibraryInfo& library, const TStorageCall& call, bool released) {
    const bool progmem = call.Glyph.Array->Progmem;
    return OutcomeFor(library, call.Arguments, ArgumentOf(call), progmem, call.FlashLoader, released) ==
           (progmem ? TOutcome::ReadsRamFromFlash : TOutcome::ReadsFlashFromRam);
}

void ReportStorage(TReport& report, const TStorageCall& call, TCheckRule rule, const std::string& message,
                   const std::string& fix) {
    const TDisplay& display = *call.Display;
    // `always`: the call misreads both with every overload and with only the released ones, so no
    // version of the library avoids it. `sometimes`: it misreads in either of the two sets.
    const auto always = [&](const TLcdLibraryInfo& library) {
        return ReadsOtherMemory(library, call, false) && ReadsOtherMemory(library, call, true);
    };
    const auto sometimes = [&](const TLcdLibraryInfo& library) {
        return ReadsOtherMemory(library, call, false) || ReadsOtherMemory(library, call, true);
    };
    // A note is given for both Yes and Unknown from `sometimes`, including a display whose library
    // cannot be told.
    if (Applies(display, always) == TApplies::Yes)
        report.Warn(rule, call.Glyph.Token, message, fix);
    else if (Applies(display, sometimes) != TApplies::No)
        report.LibraryUnknown(rule, display, call.Glyph.Token,
                              "'" + display.Name + "' is " + LibraryText(display) +
                                  ", and only some of its versions declare the createChar that changes which "
                                  "memory is read");
}

// Scans the first candidate's released flash-reading overloads of the call's arity. The first one
// found sets the cast, and a later one replaces it only when its element type matches the array's.
// The result is empty when there is no candidate or no such overload.
std::string FlashCast(const TStorageCall& call) {
    std::string flashCast;
    if (call.Display->Candidates.empty())
        return flashCast;
    for (const auto& overload : call.Display->Candidates.front()->CreateChar) {
        if (overload.Reads == TCharMemory::Flash && overload.OnlyIn.empty() &&
            static_cast<std::size_t>(overload.Arguments) == call.Arguments &&
            (flashCast.empty() || PointerOf(overload.Takes).Element == call.Glyph.Array->Element))
            flashCast = overload.Takes == TCharPointer::ConstChars ? "(const char*)" : "(const uint8_t*)";
    }
    return flashCast;
}
