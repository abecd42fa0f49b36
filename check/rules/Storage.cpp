// const-to-ram and ram-to-progmem: which createChar overload an argument picks decides which memory the
// library reads, by the overloads its header declares (the library table). A PROGMEM array read as RAM,
// or a RAM array read as PROGMEM, shows garbage on AVR. A const array in RAM to a createChar that takes a
// plain array is a conversion the compiler itself reports: not repeated here.
#include "check/rules/Rules.h"
#include "check/rules/Support.h"

namespace {

using E = TArray::TElement;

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
    if (flashLoader)
        return library.FlashLoader.empty() ? nullptr : &kFlashLoader;
    const TCreateCharOverload* exact = nullptr;
    const TCreateCharOverload* addsConst = nullptr;
    const TCreateCharOverload* dropsConst = nullptr;
    const TCreateCharOverload* only = nullptr;
    int count = 0;
    for (const auto& overload : library.CreateChar) {
        if (static_cast<std::size_t>(overload.Arguments) != arguments ||
            (released && !overload.OnlyIn.empty()))
            continue;
        only = &overload;
        ++count;
        const TPointer parameter = PointerOf(overload.Takes);
        if (parameter.Element != argument.Element)
            continue;
        if (parameter.Const == argument.Const)
            exact = &overload;
        else if (parameter.Const)
            addsConst = &overload;
        else
            dropsConst = &overload;
    }
    if (exact || addsConst || dropsConst)
        return exact ? exact : addsConst ? addsConst : dropsConst;
    return count == 1 ? only : nullptr;
}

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

enum class TOutcome { Fine, ReadsRamFromFlash, ReadsFlashFromRam };

TOutcome OutcomeFor(const TLcdLibraryInfo& library, std::size_t arguments, TPointer argument, bool progmem,
                    bool flashLoader, bool released) {
    const TCreateCharOverload* overload = Picked(library, arguments, argument, flashLoader, released);
    if (overload == nullptr)
        return TOutcome::Fine; // does not compile: the compiler says so
    if (overload->Reads == TCharMemory::Ram && progmem)
        return TOutcome::ReadsRamFromFlash;
    if (overload->Reads == TCharMemory::Flash && !progmem)
        return TOutcome::ReadsFlashFromRam;
    return TOutcome::Fine;
}

// A warning where every version of every library the display can be reads the wrong memory; a note where
// only some do.
template <typename F>
void ReportStorage(TReport& report, const TDisplay& display, F wrong, TCheckRule rule, std::size_t token,
                   const std::string& message, const std::string& fix) {
    const auto always = [&](const TLcdLibraryInfo& library) {
        return wrong(library, false) && wrong(library, true);
    };
    const auto sometimes = [&](const TLcdLibraryInfo& library) {
        return wrong(library, false) || wrong(library, true);
    };
    if (Applies(display, always) == TApplies::Yes)
        report.Warn(rule, token, message, fix);
    else if (Applies(display, sometimes) != TApplies::No)
        report.LibraryUnknown(rule, display, token,
                              "'" + display.Name + "' is " + LibraryText(display) +
                                  ", and only some of its versions declare the createChar that changes which "
                                  "memory is read");
}

} // namespace

void CheckStorage(const TSketchIndex& index, TReport& report) {
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (!index.IsCreate(call))
                continue;
            const TDisplay* display = index.DisplayOf(call);
            const auto glyph = GlyphArgument(index, call);
            if (display == nullptr || !glyph)
                continue;
            const TArray& array = *glyph->Array;
            if (array.Element == E::Other && !glyph->Cast)
                continue;
            const TPointer argument = glyph->Cast ? TPointer{glyph->CastElement, glyph->CastConst}
                                                  : TPointer{array.Element, array.Const || array.Progmem};
            const std::size_t arguments = call.Args.size();
            const bool flashLoader = IsFlashLoader(index.Text(call.Method));
            const std::string declared =
                "'" + array.Name + "' (" + index.Where(array.Token, glyph->Token) + ")";
            const std::string object(index.Text(call.Receiver));
            // The overload the library picks, for the message; where the libraries differ, no warning is
            // given.
            const TCreateCharOverload* picked =
                display->Candidates.empty()
                    ? nullptr
                    : Picked(*display->Candidates.front(), arguments, argument, flashLoader, true);
            const std::string reader =
                "createChar" +
                (picked ? "(uint8_t, " + std::string(ParameterText(picked->Takes)) + ")" : std::string()) +
                " of " + LibraryText(*display);
            if (array.Progmem) {
                // The library's own overload for flash, where it has one.
                std::string flashCast;
                if (!display->Candidates.empty()) {
                    for (const auto& overload : display->Candidates.front()->CreateChar) {
                        if (overload.Reads == TCharMemory::Flash && overload.OnlyIn.empty() &&
                            static_cast<std::size_t>(overload.Arguments) == arguments &&
                            (flashCast.empty() || PointerOf(overload.Takes).Element == array.Element))
                            flashCast = overload.Takes == TCharPointer::ConstChars ? "(const char*)"
                                                                                   : "(const uint8_t*)";
                    }
                }
                ReportStorage(
                    report, *display,
                    [&](const TLcdLibraryInfo& library, bool released) {
                        return OutcomeFor(library, arguments, argument, true, flashLoader, released) ==
                               TOutcome::ReadsRamFromFlash;
                    },
                    TCheckRule::ConstToRam, glyph->Token,
                    declared + " is in PROGMEM, but the " + reader +
                        " reads RAM: on AVR the characters show garbage",
                    flashCast.empty() ? "copy it to a RAM buffer first (byte buffer[8]; memcpy_P(buffer, " +
                                            array.Name + ", 8);), or drop PROGMEM"
                                      : "hand it over as " + flashCast + array.Name + ", which " +
                                            LibraryText(*display) + " reads from PROGMEM");
            } else {
                ReportStorage(
                    report, *display,
                    [&](const TLcdLibraryInfo& library, bool released) {
                        return OutcomeFor(library, arguments, argument, false, flashLoader, released) ==
                               TOutcome::ReadsFlashFromRam;
                    },
                    TCheckRule::RamToProgmem, glyph->Token,
                    declared + " is in RAM, but the " + reader + ", which a " +
                        (argument.Const ? "const " : "") + (argument.Element == E::Chars ? "char" : "byte") +
                        " array picks, reads PROGMEM: on AVR the characters show garbage",
                    argument.Const ? "declare '" + array.Name + "' PROGMEM, or drop const"
                                   : "declare '" + array.Name + "' as byte, or put it in PROGMEM");
            }
        }
    }
}
