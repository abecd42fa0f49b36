// TIniFile: one settings file. Reads come from the file as read once, at the first read; writes are held
// and stored together by UpdateFile, in one replacement of the file: all of them or none. When the file's
// folder cannot be written, the file's per-user copy stands in for it (VirtualStore.h); messages still
// name the path given.
#pragma once

#include "platform/ProfileFile.h"

#include <memory>
#include <string>
#include <vector>

class TIniFile {
public:
    // Only records the path; the file need not exist and is not touched.
    explicit TIniFile(std::string fileName);
    // Asks for the flush that releasing the file implies; its result is not looked at. Writes not yet
    // stored by UpdateFile are dropped: nothing of a save that failed half-way reaches the file.
    ~TIniFile();

    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    // The value as stored, at most 2047 characters; `defaultValue` when the file, section or key is absent.
    // Held writes are not seen.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    // Holds the value for UpdateFile. Throws EIniFileException "Unable to write to <path>" when it cannot
    // be stored in an INI file at all (a line break in it, say).
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    // Stores the held writes, if any, and lets go of them. Throws EIniFileException "Unable to write to
    // <path>" when the file cannot be written; it is then as it was.
    void UpdateFile();

private:
    std::string fileName_;
    mutable std::unique_ptr<ProfileText> text_;
    std::vector<ProfileWrite> held_;
};
