/*
 * Reads load the settings text once, from the path VirtualStoreReadPath gives, and answer from
 * that copy. Writes are checked and queued, and UpdateFile hands the whole queue to
 * WritePrivateProfileStrings at the path VirtualStoreWritePath gives.
 */
#include "platform/IniFiles.h"

#include "base/Exceptions.h"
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
    // Loaded at the first read only, so later reads don't touch the disk.
    if (!text_) {
        text_ = std::make_unique<ProfileText>(VirtualStoreReadPath(fileName_));
    }
    return ProfileString(*text_, section, ident, defaultValue, kReadBufferSize);
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    if (!ProfileWriteStorable(section, ident, value)) {
        throw EIniFileException("Unable to write to " + fileName_);
    }
    held_.push_back({section, ident, value});
}

void TIniFile::UpdateFile() {
    if (held_.empty()) {
        return;
    }
    // The queue is emptied before the write, so writes that fail to store are dropped, not kept
    // for a retry.
    const std::vector<ProfileWrite> writes = std::exchange(held_, {});
    // The message names the file the program knows, also when the per-user copy was the one that failed.
    const std::string target = VirtualStoreWritePath(fileName_);
    // An empty target means there is no path to write to.
    if (target.empty() || !WritePrivateProfileStrings(writes, target)) {
        throw EIniFileException("Unable to write to " + fileName_);
    }
    // Dropping the cached text makes the next read load the file again and see what was just
    // stored.
    text_.reset();
}
