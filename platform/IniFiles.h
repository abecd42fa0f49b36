// TIniFile: one settings file, read and written a value at a time through the profile-file functions.
// Made and released around each use; it holds nothing but the file's path. When the file's folder cannot
// be written, the file's per-user copy stands in for it (VirtualStore.h); messages still name the path given.
#pragma once

#include <string>

class TIniFile {
public:
    // Only records the path; the file need not exist and is not touched.
    explicit TIniFile(std::string fileName);
    // Asks for the flush that releasing the file implies; its result is not looked at.
    ~TIniFile();

    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    // The value as stored, at most 2047 characters; `defaultValue` when the file, section or key is absent.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    // Throws EIniFileException "Unable to write to <path>" when the file cannot be written.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);

private:
    std::string fileName_;
};
