/*
 * Derives the settings file's name from the executable's path, and reads stored flags with the
 * integer parser that colours use, falling back to a default.
 */
#include "settings/SettingsFile.h"

#include "schemes/ColorText.h"

namespace {
#ifdef _WIN32
constexpr std::string_view kPathDelimiters = ".\\:";
#else
constexpr std::string_view kPathDelimiters = "./";
#endif
} // namespace

std::string IniFileNameFor(const std::string& exePath) {
    const std::size_t last = exePath.find_last_of(kPathDelimiters);
    // Only a dot after the last separator starts an extension: "/opt/tool.exe" gives
    // "/opt/tool.ini", while "/opt/app.d/tool" gives "/opt/app.d/tool.ini".
    if (last != std::string::npos && exePath[last] == '.') {
        return exePath.substr(0, last) + ".ini";
    }
    return exePath + ".ini";
}

bool ReadFlag(std::string_view text, bool defaultValue) {
    const std::optional<std::int32_t> value = ReadInt32Text(text);
    return value ? *value != 0 : defaultValue;
}
