// The settings file's name, section, keys and defaults, and how a stored flag is read.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr std::string_view kSettingsSection = "CGRAM";

enum class SettingKind { Flag, Color };

struct SettingKey {
    std::string_view Name;
    SettingKind Kind;
    int ButtonIndex;               // flags: 0..6 for RadioButton1..RadioButton7; colours: -1
    bool FlagDefault;              // flags: the value when the key is absent or no integer
    std::string_view ColorDefault; // colours: the text used when the key is absent
};

// The nine keys in the order the save writes them: the seven scheme flags, then the two colours.
inline constexpr std::array<SettingKey, 9> kSettingKeys{{
    {"White", SettingKind::Flag, 0, true, {}},
    {"Yellow", SettingKind::Flag, 1, false, {}},
    {"Black", SettingKind::Flag, 2, false, {}},
    {"Red", SettingKind::Flag, 3, false, {}},
    {"BlkYell", SettingKind::Flag, 4, false, {}},
    {"Green", SettingKind::Flag, 5, false, {}},
    {"Lime", SettingKind::Flag, 6, false, {}},
    {"clBack", SettingKind::Color, -1, false, "clBlue"},
    {"clText", SettingKind::Color, -1, false, "clWhite"},
}};

inline constexpr std::size_t kFlagKeyCount = 7;
inline constexpr const SettingKey& kBackColorKey = kSettingKeys[7];
inline constexpr const SettingKey& kTextColorKey = kSettingKeys[8];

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
