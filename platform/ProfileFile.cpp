// The format, as the Windows profile functions read and write it:
// - A line "[name]" starts a section; the name runs to the first "]" (or the line's end). A line
//   "name=value" inside a section is a key; the name is the text before the first "=". Any other line
//   (blank, a comment starting with ";" or "#", text without "=", keys before the first section) is
//   never matched and always kept.
// - Section and key names compare ignoring ASCII case; blanks (space, tab, CR) around names and values
//   do not count. A value enclosed in a matching pair of double or single quotes is read without them.
// - When a section or key occurs twice, the first occurrence is the one read and updated.
// - A value stops at a NUL byte, as it would in the C buffer that Windows fills.
// - A key already present is updated on its own line (everything up to its "=" kept as it was); a new key
//   goes after the last key of its section; a new section goes at the end of the file, after a blank line.
//   New lines take the file's line ending (that of its first line: CRLF, LF or CR); a new file uses LF.
// - Files saved by other editors: a UTF-8 byte-order mark is not part of the first line; a file with a
//   UTF-16 mark (little- or big-endian) is UTF-16 text; a file with CRs and no LF has CR line ends. A write
//   keeps the file's encoding, mark and line ends.
//   Everything else is bytes, as the 8-bit functions see them.
//
// A write reads the whole file once, applies all its values and streams the new text to a temporary file
// in the same folder, which is synced, takes the old file's permissions (and owner, where allowed) and is
// renamed over the old one, so a crash leaves either the old file or the new one. Copies of a program
// take turns through an advisory lock on the folder (the file itself is replaced by every write, so a lock
// on it would not be shared). A symbolic link is followed and its target replaced, so the link stays a
// link; a dangling link creates its target. The running executable is never replaced.
// A file or folder without write permission is not writable, even for root: root's access() says yes to
// everything, so a file or folder that has no write bit for anyone is treated as read-only too.

#include "platform/ProfileFile.h"

#include "base/AsciiText.h"
#include "platform/Links.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <thread>
#include <unordered_map>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr int kMaxLinkHops = 40;
// Keys a lookup index holds per section; a section with more is searched line by line past them.
constexpr std::size_t kMaxIndexedKeys = 4096;
// How long a save waits for another copy's save in the same folder before going ahead alone.
constexpr std::chrono::seconds kLockPatience{10};
constexpr std::size_t kWriteChunk = 1 << 16;

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = FoldAscii(c);
    }
    return folded;
}

// ---- Encodings ----

enum class Encoding { Bytes, Utf8Mark, Utf16Le, Utf16Be };

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 text as UTF-8. A surrogate without its partner is kept as its own three-byte form, so that the
// text goes back to exactly the units it came from.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, code);
    }
    return out;
}

// The next code point of UTF-8 text at `i` (surrogates' own forms accepted); nothing when the bytes there
// are no UTF-8.
std::optional<std::uint32_t> NextCode(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        return std::nullopt;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF) {
        return std::nullopt;
    }
    i += static_cast<std::size_t>(length);
    return code;
}

// Strict UTF-8, as new text for a UTF-16 file must be: a surrogate's own form would pair up with a
// neighbour there and not read back.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<std::uint32_t> code = NextCode(text, i);
        if (!code || (*code >= 0xD800 && *code <= 0xDFFF)) {
            return false;
        }
    }
    return true;
}

// Appends UTF-8 text (known good) as UTF-16 units.
void AppendUtf16(std::string& out, std::string_view text, bool bigEndian) {
    auto put = [&](std::uint32_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t code = NextCode(text, i).value_or(0xFFFD);
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
    }
}

// A file's bytes and its text as the profile functions read it.
struct FileText {
    Encoding encoding = Encoding::Bytes;
    std::string bytes;
    std::string decoded;   // UTF-16 files: their text as UTF-8
    std::string oddByte;   // UTF-16 files: a last byte that makes no unit, kept at the end
    std::string_view text; // into bytes or decoded
};

void Decode(FileText& file) {
    const std::string_view bytes = file.bytes;
    if (bytes.starts_with(kUtf8Mark)) {
        file.encoding = Encoding::Utf8Mark;
        file.text = bytes.substr(kUtf8Mark.size());
    } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BeMark);
        file.encoding = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
        std::string_view units = bytes.substr(2);
        if (units.size() % 2 != 0) {
            file.oddByte = units.substr(units.size() - 1);
            units.remove_suffix(1);
        }
        file.decoded = FromUtf16(units, bigEndian);
        file.bytes = std::string(); // the decoded text is all that is needed from here on
        file.text = file.decoded;
    } else {
        file.text = bytes;
    }
}

// ---- Reading and writing whole files ----

enum class LoadResult { Loaded, Absent, Failed };

// Reads a regular file whole. O_NONBLOCK so that a FIFO at the path cannot block the open; anything but a
// regular file is refused after the open, on the descriptor, so nothing can swap it in between.
LoadResult LoadFile(const std::string& path, std::string& content, struct stat& status) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? LoadResult::Absent : LoadResult::Failed;
    }
    LoadResult result = LoadResult::Loaded;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result = LoadResult::Failed;
    } else {
        content.clear();
        // Room for the whole file at once: growing by doubling would need twice its size for a moment.
        content.reserve(static_cast<std::size_t>(status.st_size) + 1);
        char chunk[65536];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n > 0) {
                content.append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                result = LoadResult::Failed;
                break;
            }
        }
    }
    close(fd);
    return result;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a write must replace: the path itself, or the end of its chain of symbolic links (which
// need not exist yet). Links in the folders above do not matter to rename, only the last component does.
std::optional<std::string> ResolveTarget(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::optional<std::string> target = ReadLink(path);
        if (!target || target->empty()) {
            return std::nullopt;
        }
        path = (*target)[0] == '/' ? *target : FolderOf(path) + "/" + *target;
    }
    return std::nullopt;
}

bool Writable(const std::string& path, const struct stat& status) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 && (status.st_mode & 0222) != 0;
}

bool FolderWritable(const std::string& folder) {
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && Writable(folder, status);
}

// An executable named like its settings file would otherwise be replaced by them.
bool IsRunningExecutable(const struct stat& status) {
    struct stat executable {};
    return stat("/proc/self/exe", &executable) == 0 && executable.st_dev == status.st_dev &&
           executable.st_ino == status.st_ino;
}

// An exclusive advisory lock on a folder for as long as it lives. Waits for another holder for a while,
// then goes without: a save that never comes would be worse than two that do not take turns.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            return;
        }
        const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
        auto pause = std::chrono::microseconds(200);
        for (;;) {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return;
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                return;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(20000));
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) {
            close(fd_); // releases the lock
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// Temporary files are named ".<name>.<pid>.<n>.tmp" (the name cut to 200 bytes, so that a long settings
// file's name cannot make the temporary one too long).
std::string TemporaryPrefix(const std::string& name) {
    return "." + name.substr(0, 200) + ".";
}

bool ProcessGone(std::string_view digits) {
    long long pid = 0;
    for (const char c : digits) {
        pid = pid * 10 + (c - '0');
        if (pid > INT_MAX) {
            return true;
        }
    }
    return pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Removes the temporary files that saves killed on their way left beside the file. Run under the folder's
// lock: every save makes and renames (or removes) its temporary file while it holds the lock, so one
// seen now belongs to no save in progress. Its process must be gone too, in case a copy went ahead
// without the lock.
void RemoveStaleTemporaries(int folderFd, const std::string& name) {
    const int listFd = dup(folderFd);
    if (listFd < 0) {
        return;
    }
    DIR* dir = fdopendir(listFd);
    if (dir == nullptr) {
        close(listFd);
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    constexpr std::string_view kSuffix = ".tmp";
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() <= prefix.size() + kSuffix.size() || !entryName.starts_with(prefix) ||
            !entryName.ends_with(kSuffix)) {
            continue;
        }
        const std::string_view middle =
            entryName.substr(prefix.size(), entryName.size() - prefix.size() - kSuffix.size());
        if (middle.find_first_not_of("0123456789.") != std::string_view::npos) {
            continue;
        }
        if (ProcessGone(middle.substr(0, middle.find('.')))) {
            stale.emplace_back(entryName);
        }
    }
    closedir(dir);
    for (const std::string& entryName : stale) {
        unlinkat(folderFd, entryName.c_str(), 0);
    }
}

// Creates a fresh file beside the target, named after this process. O_EXCL with a name of our own rather
// than mkstemp's, so that a new settings file gets the usual 0666 less umask from the kernel.
int CreateTemporary(const std::string& folder, const std::string& name, mode_t mode, std::string& tempPath) {
    const std::string stem = folder + "/" + TemporaryPrefix(name) + std::to_string(getpid()) + ".";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(attempt) + ".tmp";
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void SyncFolder(int folderFd, const std::string& folder) {
    if (folderFd >= 0) {
        fsync(folderFd);
        return;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Writes text to a file in a file's encoding, through a buffer of its own.
class EncodedWriter {
public:
    EncodedWriter(int fd, Encoding encoding) : fd_(fd), encoding_(encoding) {
        buffer_.reserve(kWriteChunk * 2 + 8);
        switch (encoding_) {
        case Encoding::Bytes:
            break;
        case Encoding::Utf8Mark:
            buffer_ += kUtf8Mark;
            break;
        case Encoding::Utf16Le:
            buffer_ += kUtf16LeMark;
            break;
        case Encoding::Utf16Be:
            buffer_ += kUtf16BeMark;
            break;
        }
    }

    void Put(std::string_view text) {
        const bool utf16 = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be;
        while (ok_ && !text.empty()) {
            std::size_t take = std::min(text.size(), kWriteChunk);
            // A chunk of UTF-8 ends before a continuation byte, so no character is cut in two.
            while (utf16 && take < text.size() && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80) {
                ++take;
            }
            if (utf16) {
                AppendUtf16(buffer_, text.substr(0, take), encoding_ == Encoding::Utf16Be);
            } else {
                buffer_ += text.substr(0, take);
            }
            text.remove_prefix(take);
            if (buffer_.size() >= kWriteChunk) {
                Flush();
            }
        }
    }

    void PutRaw(std::string_view bytes) { buffer_ += bytes; }

    bool Finish() {
        Flush();
        return ok_;
    }

private:
    void Flush() {
        ok_ = ok_ && WriteAll(fd_, buffer_);
        buffer_.clear();
    }

    int fd_;
    Encoding encoding_;
    std::string buffer_;
    bool ok_ = true;
};

// ---- The INI text ----

// One line of the text: [begin, textEnd) is its text, [textEnd, end) its line ending.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t textEnd = 0;
    std::size_t end = 0;
};

// A text with CRs and no LF at all was written with CR line ends, as old Mac editors save. Anything else
// breaks lines at LF, as it always has: a stray CR there is a blank.
bool HasCrLineEnds(std::string_view text) {
    return text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos;
}

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text), crEnds_(HasCrLineEnds(text)) {}

    bool Next(LineSpan& line) {
        if (position_ >= text_.size()) {
            return false;
        }
        line.begin = position_;
        const std::size_t lineBreak = text_.find(crEnds_ ? '\r' : '\n', position_);
        if (lineBreak == std::string_view::npos) {
            line.textEnd = line.end = text_.size();
        } else if (crEnds_) {
            line.textEnd = lineBreak;
            line.end = lineBreak + 1;
        } else {
            line.textEnd = lineBreak > position_ && text_[lineBreak - 1] == '\r' ? lineBreak - 1 : lineBreak;
            line.end = lineBreak + 1;
        }
        position_ = line.end;
        return true;
    }

    std::string_view Text(const LineSpan& line) const {
        return text_.substr(line.begin, line.textEnd - line.begin);
    }
    std::string_view Ending(const LineSpan& line) const {
        return text_.substr(line.textEnd, line.end - line.textEnd);
    }

private:
    std::string_view text_;
    bool crEnds_;
    std::size_t position_ = 0;
};

// The line ending that new lines get: the text's first one, else LF.
std::string FileEnding(std::string_view text) {
    LineReader reader(text);
    LineSpan first;
    if (reader.Next(first) && first.end > first.textEnd) {
        return std::string(reader.Ending(first));
    }
    return "\n";
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value; // a key's value, blanks removed, quotes kept
};

ParsedLine Parse(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') {
        return {};
    }
    if (trimmed[0] == '[') {
        const std::size_t close = trimmed.find(']');
        return {LineKind::Section,
                Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1)),
                {}};
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    return {LineKind::Key, Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

// Calls visit(name, value) for each key of every section named `section`, in file order, until it
// returns false.
template <typename Visit> void ForEachKeyIn(std::string_view text, std::string_view section, Visit visit) {
    LineReader reader(text);
    LineSpan line;
    bool inSection = false;
    while (reader.Next(line)) {
        const ParsedLine parsed = Parse(reader.Text(line));
        if (parsed.kind == LineKind::Section) {
            inSection = EqualIgnoringAsciiCase(parsed.name, section);
        } else if (parsed.kind == LineKind::Key && inSection && !visit(parsed.name, parsed.value)) {
            return;
        }
    }
}

// The first value of `key` in any section named `section`, searched line by line.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    std::optional<std::string_view> found;
    ForEachKeyIn(text, section, [&](std::string_view name, std::string_view value) {
        if (EqualIgnoringAsciiCase(name, key))
            found = value;
        return !found;
    });
    return found;
}

// A value as read: without a matching pair of quotes, up to a NUL.
std::string_view ReadableValue(std::string_view value) {
    if (value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return value.substr(0, value.find('\0'));
}

struct SectionWrites {
    std::string name;
    struct Key {
        std::string name;
        std::string value;
        std::optional<LineSpan> line; // the first line of the key in the file
    };
    std::vector<Key> keys;
    std::optional<LineSpan> lastLineOfFirst; // the header or last key of the section's first occurrence
};

// The writes grouped by section (in the order of their first write); a key written twice keeps its first
// place and its last value.
std::vector<SectionWrites> Grouped(const std::vector<ProfileWrite>& writes) {
    std::vector<SectionWrites> groups;
    for (const ProfileWrite& write : writes) {
        const std::string_view section = Trim(write.Section);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const SectionWrites& g) {
            return EqualIgnoringAsciiCase(Trim(g.name), section);
        });
        if (group == groups.end()) {
            groups.push_back({write.Section, {}, std::nullopt});
            group = groups.end() - 1;
        }
        const std::string_view key = Trim(write.Key);
        auto existing =
            std::find_if(group->keys.begin(), group->keys.end(), [&](const SectionWrites::Key& k) {
                return EqualIgnoringAsciiCase(Trim(k.name), key);
            });
        if (existing == group->keys.end()) {
            group->keys.push_back({write.Key, write.Value, std::nullopt});
        } else {
            existing->value = write.Value;
        }
    }
    return groups;
}

struct Edit {
    std::size_t at;        // where the replaced text starts
    std::size_t replaceTo; // where it ends (== at for an insertion)
    std::string text;
};

// The changes that store every write in the text, in the order of their positions.
std::vector<Edit> EditsFor(std::string_view text, std::vector<SectionWrites>& groups) {
    LineReader reader(text);
    LineSpan line;
    std::optional<LineSpan> lastLine;
    SectionWrites* current = nullptr;
    SectionWrites* inFirstOf = nullptr;
    while (reader.Next(line)) {
        lastLine = line;
        const ParsedLine parsed = Parse(reader.Text(line));
        if (parsed.kind == LineKind::Section) {
            current = nullptr;
            inFirstOf = nullptr;
            for (SectionWrites& group : groups) {
                if (EqualIgnoringAsciiCase(parsed.name, Trim(group.name))) {
                    current = &group;
                    if (!group.lastLineOfFirst) {
                        group.lastLineOfFirst = line;
                        inFirstOf = &group;
                    }
                    break;
                }
            }
        } else if (parsed.kind == LineKind::Key && current != nullptr) {
            if (inFirstOf == current) {
                current->lastLineOfFirst = line;
            }
            for (SectionWrites::Key& key : current->keys) {
                if (!key.line && EqualIgnoringAsciiCase(parsed.name, Trim(key.name))) {
                    key.line = line;
                }
            }
        }
    }

    const std::string ending = FileEnding(text);
    std::vector<Edit> edits;
    for (const SectionWrites& group : groups) {
        for (const SectionWrites::Key& key : group.keys) {
            if (key.line) {
                const std::size_t equals = text.find('=', key.line->begin);
                edits.push_back({equals + 1, key.line->textEnd, key.value});
            }
        }
    }
    bool endsWithKey = false; // a key has been added after the text's last line
    for (const SectionWrites& group : groups) {
        if (!group.lastLineOfFirst) {
            continue;
        }
        std::string added;
        for (const SectionWrites::Key& key : group.keys) {
            if (!key.line) {
                added += key.name + "=" + key.value + ending;
            }
        }
        if (added.empty()) {
            continue;
        }
        const LineSpan& after = *group.lastLineOfFirst;
        if (after.end == after.textEnd) {
            added.insert(0, ending);
        }
        endsWithKey = endsWithKey || after.end == text.size();
        edits.push_back({after.end, after.end, std::move(added)});
    }
    std::string appended;
    for (const SectionWrites& group : groups) {
        if (group.lastLineOfFirst) {
            continue;
        }
        if (!appended.empty() || endsWithKey) {
            appended += ending;
        } else if (lastLine) {
            if (lastLine->end == lastLine->textEnd) {
                appended += ending;
            }
            if (!Trim(reader.Text(*lastLine)).empty()) {
                appended += ending;
            }
        }
        appended += "[" + group.name + "]" + ending;
        for (const SectionWrites::Key& key : group.keys) {
            appended += key.name + "=" + key.value + ending;
        }
    }
    if (!appended.empty()) {
        edits.push_back({text.size(), text.size(), std::move(appended)});
    }
    // Stable: at one position, a value's replacement comes before the keys added after its line, and
    // those before the sections added at the end.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    return edits;
}

// Streams the text with its edits into a new file beside `target` and renames it over `target`. `old` is
// the status of the file being replaced, if there is one.
bool ReplaceFile(const std::string& target, const FileText& file, const std::vector<Edit>& edits,
                 const struct stat* old, int folderFd) {
    const std::string folder = FolderOf(target);
    std::string tempPath;
    const int fd = CreateTemporary(folder, NameOf(target), old ? 0600 : 0666, tempPath);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    if (old) {
        // Keeps the owner when root saves somebody else's file. Others cannot give a file away; the new
        // file is then simply theirs, as with any editor that saves by rename. Owner first: a change of
        // owner clears the set-id bits that the mode then restores.
        if (fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Best effort, see above.
        }
        ok = fchmod(fd, old->st_mode & 07777) == 0;
    }
    if (ok) {
        EncodedWriter writer(fd, file.encoding);
        std::size_t position = 0;
        for (const Edit& edit : edits) {
            writer.Put(file.text.substr(position, edit.at - position));
            writer.Put(edit.text);
            position = edit.replaceTo;
        }
        writer.Put(file.text.substr(position));
        writer.PutRaw(file.oddByte);
        ok = writer.Finish();
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(folderFd, folder);
    return true;
}

} // namespace

// ---- Reading ----

struct ProfileText::Data {
    FileText file;
    // Per section (folded name): the first value of each key (folded name), for up to kMaxIndexedKeys
    // keys; `complete` when the section has no more.
    struct SectionIndex {
        std::unordered_map<std::string, std::string_view> values;
        bool complete = true;
    };
    mutable std::unordered_map<std::string, SectionIndex> sections;

    const SectionIndex& IndexOf(std::string_view section) const {
        std::string folded = Folded(section);
        if (const auto found = sections.find(folded); found != sections.end()) {
            return found->second;
        }
        SectionIndex index;
        ForEachKeyIn(file.text, section, [&](std::string_view name, std::string_view value) {
            std::string key = Folded(name);
            if (index.values.count(key) == 0) {
                if (index.values.size() == kMaxIndexedKeys) {
                    index.complete = false;
                    return false;
                }
                index.values.emplace(std::move(key), value);
            }
            return true;
        });
        return sections.emplace(std::move(folded), std::move(index)).first->second;
    }
};

ProfileText::ProfileText(const std::string& path) : data_(std::make_unique<Data>()) {
    struct stat status {};
    if (LoadFile(path, data_->file.bytes, status) == LoadResult::Loaded) {
        Decode(data_->file);
    } else {
        data_->file.bytes.clear();
        data_->file.text = {};
    }
}

ProfileText::~ProfileText() = default;

std::optional<std::string_view> ProfileText::Value(std::string_view section, std::string_view key) const {
    section = Trim(section);
    key = Trim(key);
    const Data::SectionIndex& index = data_->IndexOf(section);
    std::optional<std::string_view> value;
    if (const auto found = index.values.find(Folded(key)); found != index.values.end()) {
        value = found->second;
    } else if (!index.complete) {
        value = FindValue(data_->file.text, section, key);
    }
    if (!value) {
        return std::nullopt;
    }
    return ReadableValue(*value);
}

std::string ProfileString(const ProfileText& text, std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::size_t bufferSize) {
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    if (const std::optional<std::string_view> value = text.Value(section, key)) {
        return std::string(value->substr(0, room));
    }
    const std::size_t end = defaultValue.find_last_not_of(' ');
    defaultValue = end == std::string_view::npos ? std::string_view{} : defaultValue.substr(0, end + 1);
    return std::string(defaultValue.substr(0, room));
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::string& path) {
    return ProfileString(ProfileText(path), section, key, defaultValue, bufferSize);
}

// ---- Writing ----

bool ProfileWriteStorable(std::string_view section, std::string_view key, std::string_view value) {
    constexpr std::string_view kLineBreaks{"\r\n\0", 3};
    if (section.find_first_of(kLineBreaks) != std::string_view::npos ||
        section.find(']') != std::string_view::npos) {
        return false;
    }
    const std::string_view name = Trim(key);
    if (name.empty() || name[0] == '[' || name[0] == ';' || name[0] == '#' ||
        key.find_first_of(kLineBreaks) != std::string_view::npos || key.find('=') != std::string_view::npos) {
        return false;
    }
    return value.find_first_of(kLineBreaks) == std::string_view::npos;
}

bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& path) {
    if (writes.empty()) {
        return true;
    }
    for (const ProfileWrite& write : writes) {
        if (!ProfileWriteStorable(write.Section, write.Key, write.Value)) {
            return false;
        }
    }
    const std::optional<std::string> target = ResolveTarget(path);
    if (!target) {
        return false;
    }
    const std::string folder = FolderOf(*target);
    if (!FolderWritable(folder)) {
        return false;
    }
    const FolderLock lock(folder);
    if (lock.Held()) {
        RemoveStaleTemporaries(lock.Descriptor(), NameOf(*target));
    }

    FileText file;
    struct stat status {};
    const LoadResult loaded = LoadFile(*target, file.bytes, status);
    if (loaded == LoadResult::Failed ||
        (loaded == LoadResult::Loaded && (!Writable(*target, status) || IsRunningExecutable(status)))) {
        return false;
    }
    Decode(file);
    if (file.encoding == Encoding::Utf16Le || file.encoding == Encoding::Utf16Be) {
        for (const ProfileWrite& write : writes) {
            if (!IsUtf8(write.Section) || !IsUtf8(write.Key) || !IsUtf8(write.Value)) {
                return false;
            }
        }
    }
    std::vector<SectionWrites> groups = Grouped(writes);
    const std::vector<Edit> edits = EditsFor(file.text, groups);
    return ReplaceFile(*target, file, edits, loaded == LoadResult::Loaded ? &status : nullptr,
                       lock.Descriptor());
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path) {
    return WritePrivateProfileStrings({{std::string(section), std::string(key), std::string(value)}}, path);
}

bool ProfileFolderWritable(const std::string& path) {
    return FolderWritable(FolderOf(ResolveTarget(path).value_or(path)));
}

bool FlushPrivateProfile(const std::string& /*path*/) {
    return true;
}
