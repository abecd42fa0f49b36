// Any byte string as a colour text: it is either rejected with the conversion error or read
// as a colour whose written text reads back as the same colour.
#include "base/Exceptions.h"
#include "schemes/ColorText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TColor color;
    try {
        color = TextToColor(text);
    } catch (const EConvertError& e) {
        // what() is a C string, so the comparison only holds for texts without a NUL.
        if (text.find('\0') == std::string::npos &&
            e.Message() != "'" + text + "' is not a valid integer value")
            std::abort();
        return 0;
    }
    if (TextToColor(ColorToText(color)) != color)
        std::abort();
    return 0;
}
