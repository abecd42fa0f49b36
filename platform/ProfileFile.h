// The private-profile (INI) file functions of Windows, on plain POSIX files: read one value, write one
// value, flush. The format rules are described at the top of ProfileFile.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The value of `key` in `section` of the file at `path`, cut to bufferSize - 1 characters (a C buffer of
// bufferSize with its terminating NUL). `defaultValue` (trailing blanks dropped, cut the same way) when the
// file, the section or the key is absent, or the file cannot be read. A key present with an empty value
// gives "".
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::string& path);

// Stores `value` for `key` in `section`, creating the file, the section and the key as needed. The file is
// replaced atomically, keeping everything else in it. False when it could not be written: the file or its
// folder is not writable, the path is not a regular file, or the names or value cannot be stored as INI
// lines (line breaks, NUL, "=" in a key, "]" in a section).
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path);

// True when the folder that a write to `path` puts its file in (that of the end of a chain of symbolic
// links) exists and can be written, by the same rule as the write itself. Says nothing of the file.
bool ProfileFolderWritable(const std::string& path);

// The flush that Windows does when asked to write with no section, key or value. Every write here goes
// straight to the disk, so there is nothing to flush; always true.
bool FlushPrivateProfile(const std::string& path);
