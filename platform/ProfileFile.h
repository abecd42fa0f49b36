// The private-profile (INI) file functions of Windows, on plain POSIX files: read values, write values,
// flush. The format rules are described at the top of ProfileFile.cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One value to store: `Key` in `Section`.
struct ProfileWrite {
    std::string Section;
    std::string Key;
    std::string Value;
};

// A settings file read once and parsed once: its text as its editor meant it (a byte-order mark of UTF-8
// or UTF-16 removed, UTF-16 read as UTF-8, lines ended by LF, CRLF or, in a file without LF, CR), and the
// values in it.
class ProfileText {
public:
    // Reads the file at `path` whole. A file that is absent, unreadable or no regular file reads as empty.
    explicit ProfileText(const std::string& path);
    ~ProfileText();
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    // The value of `key` in `section` as stored (quotes removed, up to a NUL), uncut; nothing when the
    // section or the key is absent.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

// The value of `key` in `section` of the file at `path`, cut to bufferSize - 1 characters (a C buffer of
// bufferSize with its terminating NUL). `defaultValue` (trailing blanks dropped, cut the same way) when the
// file, the section or the key is absent, or the file cannot be read. A key present with an empty value
// gives "".
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::string& path);
// The same lookup in a file already read.
std::string ProfileString(const ProfileText& text, std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::size_t bufferSize);

// Whether the names and the value can be stored as INI lines: no line breaks or NUL, no "=" in a key,
// no "]" in a section, a key that does not read as a section or a comment.
bool ProfileWriteStorable(std::string_view section, std::string_view key, std::string_view value);

// Stores every value, in order, in one replacement of the file: all of them or none. Creates the file, the
// sections and the keys as needed, keeps everything else in it, and writes it back in its own encoding,
// byte-order mark and line ends. Copies of a program saving into the same folder take turns. False when it
// could not be written: the file or its folder is not writable, the path is not a regular file or is the
// running executable, a value is not storable (above) or not UTF-8 for a UTF-16 file.
bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& path);

// One value, as WritePrivateProfileStrings with one write.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path);

// True when the folder that a write to `path` puts its file in (that of the end of a chain of symbolic
// links) exists and can be written, by the same rule as the write itself. Says nothing of the file.
bool ProfileFolderWritable(const std::string& path);

// The flush that Windows does when asked to write with no section, key or value. Every write here goes
// straight to the disk, so there is nothing to flush; always true.
bool FlushPrivateProfile(const std::string& path);
