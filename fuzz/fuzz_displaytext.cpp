// Text for the display on arbitrary bytes, in both ROMs: no crash or hang; a success gives a code for each
// character (never more codes than bytes), a failure no codes and a message with the column.
#include "display/DisplayText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto rom : {TCharacterRom::A00, TCharacterRom::A02}) {
        std::vector<std::uint8_t> codes;
        std::string error;
        const bool ok = TextToCodes(text, rom, codes, error);
        if (ok != error.empty() || codes.size() > size ||
            (!ok && (!codes.empty() || error.rfind("column ", 0) != 0)))
            std::abort();
        const auto screen = ScreenText({std::string(text)}, rom, 16, 2);
        if (screen.Error.empty() != ok && codes.size() <= 16)
            std::abort();
    }
    return 0;
}
