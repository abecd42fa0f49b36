// The settings file's name, section, keys and defaults, and how a stored flag is read.
#pragma once

#include "schemes/Schemes.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr std::string_view kSettingsSection = "CGRAM";

// A scheme button's flag. kFlagKeys[i] belongs to the button of kSchemes[i].
struct TFlagKey {
    std::string_view Name;
    bool Default; // the value when the key is absent or no integer
};

// In the order the save writes them, which is the scheme table's order.
inline constexpr std::array<TFlagKey, 7> kFlagKeys{{
    {"White", true},
    {"Yellow", false},
    {"Black", false},
    {"Red", false},
    {"BlkYell", false},
    {"Green", false},
    {"Lime", false},
}};
static_assert(kFlagKeys.size() == kSchemes.size(), "one flag for each scheme button");

struct TColorKey {
    std::string_view Name;
    std::string_view Default; // the text read when the key is absent
};

// Written after the flags, back colour first.
inline constexpr TColorKey kBackColorKey{"clBack", "clBlue"};
inline constexpr TColorKey kTextColorKey{"clText", "clWhite"};

// How a flag is written: "1" set, "0" clear.
inline constexpr std::string_view FlagText(bool set) {
    return set ? "1" : "0";
}

// The settings file beside the executable: the extension of the file name replaced by ".ini", or ".ini"
// appended when the name has none. A dot in a folder name is not an extension.
std::string IniFileNameFor(const std::string& exePath);

// A stored flag: an integer text (as colours are read) other than 0 is set, 0 is clear; any other text,
// the empty one included, gives `defaultValue`.
bool ReadFlag(std::string_view text, bool defaultValue);
