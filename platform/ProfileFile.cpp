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
//   New lines take the file's line ending (that of its first line, CRLF or LF); a new file uses LF.
//
// A write reads the whole file, changes one line and replaces the file: the new text goes to a temporary
// file in the same folder, is synced, takes the old file's permissions (and owner, where allowed) and is
// renamed over the old one, so a crash leaves either the old file or the new one. A symbolic link is
// followed and its target replaced, so the link stays a link; a dangling link creates its target.
// A file or folder without write permission is not writable, even for root: root's access() says yes to
// everything, so a file or folder that has no write bit for anyone is treated as read-only too.

#include "platform/ProfileFile.h"

#include "base/AsciiText.h"
#include "platform/Links.h"

#include <cerrno>
#include <ctime>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr int kMaxLinkHops = 40;

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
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

// Creates a fresh file beside the target. O_EXCL with a name nobody else is using; a name of our own
// rather than mkstemp's, so that a new settings file gets the usual 0666 less umask from the kernel.
int CreateTemporary(const std::string& folder, const std::string& name, mode_t mode, std::string& tempPath) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long seed =
        static_cast<unsigned long long>(now.tv_nsec) ^ (static_cast<unsigned long long>(getpid()) << 32);
    // Room in the name for the suffix: a long settings-file name must not make the temporary one too long.
    const std::string stem = folder + "/." + name.substr(0, 200) + ".";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(seed + attempt * 7919ULL) + ".tmp";
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Writes `content` to the file at `target` (no symbolic link) in one atomic step. `old` is the status of
// the file being replaced, if there is one.
bool ReplaceFile(const std::string& target, std::string_view content, const struct stat* old) {
    const std::string folder = FolderOf(target);
    if (!FolderWritable(folder)) {
        return false;
    }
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
    ok = ok && WriteAll(fd, content) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

// ---- The INI text ----

struct Line {
    std::string text; // without its line ending
    std::string ending;
};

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

std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    while (!content.empty()) {
        const std::size_t newline = content.find('\n');
        Line line;
        if (newline == std::string_view::npos) {
            line.text = content;
            content = {};
        } else {
            const bool crlf = newline > 0 && content[newline - 1] == '\r';
            line.text = content.substr(0, crlf ? newline - 1 : newline);
            line.ending = crlf ? "\r\n" : "\n";
            content.remove_prefix(newline + 1);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The line ending that new lines get: the file's first one, else LF.
std::string FileEnding(const std::vector<Line>& lines) {
    return lines.empty() || lines.front().ending.empty() ? "\n" : lines.front().ending;
}

struct Found {
    std::optional<std::size_t> firstSection; // header line of the first matching section
    std::optional<std::size_t> key;          // the first matching key line
    std::size_t lastKeyOfFirstSection = 0;   // where a new key goes after
};

Found Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Found found;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine line = Parse(lines[i].text);
        if (line.kind == LineKind::Section) {
            inSection = EqualIgnoringAsciiCase(line.name, section);
            inFirstSection = inSection && !found.firstSection;
            if (inFirstSection) {
                found.firstSection = i;
                found.lastKeyOfFirstSection = i;
            }
        } else if (line.kind == LineKind::Key && inSection) {
            if (inFirstSection) {
                found.lastKeyOfFirstSection = i;
            }
            if (EqualIgnoringAsciiCase(line.name, key)) {
                found.key = i;
                return found;
            }
        }
    }
    return found;
}

bool Storable(std::string_view section, std::string_view key, std::string_view value) {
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

std::string Join(const std::vector<Line>& lines) {
    std::string content;
    for (const Line& line : lines) {
        content += line.text;
        content += line.ending;
    }
    return content;
}

} // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::string& path) {
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    std::string content;
    struct stat status {};
    if (LoadFile(path, content, status) == LoadResult::Loaded) {
        const std::vector<Line> lines = SplitLines(content);
        const Found found = Find(lines, Trim(section), Trim(key));
        if (found.key) {
            std::string_view value = Parse(lines[*found.key].text).value;
            if (value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'')) {
                value = value.substr(1, value.size() - 2);
            }
            value = value.substr(0, value.find('\0'));
            return std::string(value.substr(0, room));
        }
    }
    const std::size_t end = defaultValue.find_last_not_of(' ');
    defaultValue = end == std::string_view::npos ? std::string_view{} : defaultValue.substr(0, end + 1);
    return std::string(defaultValue.substr(0, room));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path) {
    if (!Storable(section, key, value)) {
        return false;
    }
    const std::optional<std::string> target = ResolveTarget(path);
    if (!target) {
        return false;
    }
    std::string content;
    struct stat status {};
    const LoadResult loaded = LoadFile(*target, content, status);
    if (loaded == LoadResult::Failed || (loaded == LoadResult::Loaded && !Writable(*target, status))) {
        return false;
    }

    std::vector<Line> lines = SplitLines(content);
    const std::string ending = FileEnding(lines);
    const Found found = Find(lines, Trim(section), Trim(key));
    if (found.key) {
        std::string& text = lines[*found.key].text;
        text.erase(text.find('=') + 1);
        text += value;
    } else {
        Line newKey{std::string(key) + "=" + std::string(value), ending};
        std::size_t at = lines.size();
        if (found.firstSection) {
            at = found.lastKeyOfFirstSection + 1;
        } else {
            if (!lines.empty()) {
                if (lines.back().ending.empty()) {
                    lines.back().ending = ending;
                }
                if (!Trim(lines.back().text).empty()) {
                    lines.push_back({"", ending});
                }
            }
            lines.push_back({"[" + std::string(section) + "]", ending});
            at = lines.size();
        }
        if (lines[at - 1].ending.empty()) {
            lines[at - 1].ending = ending;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(newKey));
    }
    return ReplaceFile(*target, Join(lines), loaded == LoadResult::Loaded ? &status : nullptr);
}

bool ProfileFolderWritable(const std::string& path) {
    return FolderWritable(FolderOf(ResolveTarget(path).value_or(path)));
}

bool FlushPrivateProfile(const std::string& /*path*/) {
    return true;
}
