// The colour identifier table and the text form of a colour, as the settings file stores it.
#pragma once

#include "schemes/Colors.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TColorIdent {
    std::string_view Name;
    TColor Value;
};

// The 52 named colours, in table order.
std::span<const TColorIdent> ColorIdents();

// Reads a signed 32-bit integer text: leading spaces, one optional sign, decimal or
// "$"/"x"/"X"/"0x"/"0X" hexadecimal (a bit pattern of at most 8 significant digits).
// Anything else, including trailing characters, gives no value.
std::optional<std::int32_t> ReadInt32Text(std::string_view text);

// The identifier of the colour, else "$" and eight upper-case hex digits.
std::string ColorToText(TColor color);

// An identifier (ASCII case ignored) or an integer text; else throws EConvertError
// "'<text>' is not a valid integer value".
TColor TextToColor(const std::string& text);
