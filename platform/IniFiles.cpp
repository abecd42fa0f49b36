#include "platform/IniFiles.h"

#include "base/Exceptions.h"
#include "platform/ProfileFile.h"
#include "platform/VirtualStore.h"

#include <utility>

namespace {
constexpr std::size_t kReadBufferSize = 2048;
}

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

TIniFile::~TIniFile() {
    FlushPrivateProfile(fileName_);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
    return GetPrivateProfileString(section, ident, defaultValue, kReadBufferSize,
                                   VirtualStoreReadPath(fileName_));
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    // The message names the file the program knows, also when the per-user copy was the one that failed.
    const std::string target = VirtualStoreWritePath(fileName_);
    if (target.empty() || !WritePrivateProfileString(section, ident, value, target)) {
        throw EIniFileException("Unable to write to " + fileName_);
    }
}
