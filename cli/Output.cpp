#include "cli/Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>

namespace {

// The named temporary file that exists while a result is being put in place, for the signal handler to
// remove. A handler can reach nothing but globals, so this is the one piece of state the unit keeps.
char gTemporary[PATH_MAX];
volatile std::sig_atomic_t gHaveTemporary = 0;

constexpr std::array kCleanUpSignals{SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryAndStop(int signal) {
    if (gHaveTemporary)
        unlink(gTemporary);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// The clean-up signals held back while the temporary file's name is registered or dropped, so the handler
// never sees a file that exists without its name or a name whose file was already renamed.
class TSignalsHeld {
public:
    TSignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kCleanUpSignals)
            sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~TSignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t old_;
};

// Installed for one write; the previous handlers come back afterwards.
class TCleanUpOnSignal {
public:
    TCleanUpOnSignal() {
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndStop;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kCleanUpSignals.size(); ++i)
            sigaction(kCleanUpSignals[i], &action, &old_[i]);
    }
    ~TCleanUpOnSignal() {
        for (std::size_t i = 0; i < kCleanUpSignals.size(); ++i)
            sigaction(kCleanUpSignals[i], &old_[i], nullptr);
    }
    TCleanUpOnSignal(const TCleanUpOnSignal&) = delete;
    TCleanUpOnSignal& operator=(const TCleanUpOnSignal&) = delete;

private:
    std::array<struct sigaction, kCleanUpSignals.size()> old_{};
};

std::string Reason(int error) {
    return error != 0 ? std::strerror(error) : "the write did not complete";
}

// False with errno set; a short write (a full disk) is retried until it fails with the reason.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SameContent(const std::string& path, std::string_view content) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::array<char, 65536> block;
    bool same = true;
    while (same) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            same = got == 0 && content.empty();
            break;
        }
        const auto n = static_cast<std::size_t>(got);
        same = n <= content.size() && std::memcmp(block.data(), content.data(), n) == 0;
        content.remove_prefix(std::min(n, content.size()));
    }
    close(fd);
    return same;
}

// A device, FIFO or socket: written in place, as compilers write to -o /dev/null.
bool WriteStream(const std::string& path, std::string_view content, const TCliContext& context) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        context.Error("cannot write '" + path + "': " + Reason(errno));
        return false;
    }
    bool ok = WriteAll(fd, content);
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        context.Error("cannot write '" + path + "': " + Reason(error));
    return ok;
}

// "<folder>/.<name>.XXXXXX" within the folder's limit on a name's length, so that a target name of up to
// that limit still has a temporary name beside it.
std::string TemporaryName(const std::string& folder, const std::string& name) {
    long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    constexpr std::size_t kSuffix = 7; // ".XXXXXX"
    std::size_t keep = name.size();
    const auto limit = static_cast<std::size_t>(nameMax);
    if (1 + keep + kSuffix > limit)
        keep = limit > 1 + kSuffix ? limit - 1 - kSuffix : 0;
    // Cut at a character's start, so the name stays valid UTF-8.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xc0) == 0x80)
        --keep;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random(std::random_device{}());
    std::string suffix = ".";
    for (std::size_t i = 1; i < kSuffix; ++i)
        suffix += kLetters[random() % (sizeof kLetters - 1)];
    return folder + "/." + name.substr(0, keep) + suffix;
}

struct TTarget {
    std::string Path;   // the file to replace: a symbolic link's target, so the link stays a link
    std::string Folder; // where the temporary file goes: beside it, on its file system
    std::string Name;
    bool Exists = false;
    struct stat Status {};
};

// Gives the temporary file the target's mode and, where the process may (as root), its owner.
bool MatchTarget(int fd, const TTarget& target) {
    if (!target.Exists)
        return true;
    if (target.Status.st_uid != geteuid() || target.Status.st_gid != getegid()) {
        if (fchown(fd, target.Status.st_uid, target.Status.st_gid) != 0 && errno != EPERM)
            return false;
    }
    return fchmod(fd, target.Status.st_mode & 07777) == 0;
}

class TReplace {
public:
    TReplace(const TTarget& target, std::string_view content) : target_(target), content_(content) {}

    // 0 when done, else the errno of the step that failed; nothing of the attempt is left behind.
    int Run() {
        const TCleanUpOnSignal cleanUp;
        int error = 0;
        // An anonymous file vanishes with the process whatever stops it; where the file system has none
        // (NFS, vfat, 9p), a named one, which the signal handler removes.
        if (WriteAnonymous(error))
            return error;
        return WriteNamed();
    }

private:
    // True when the anonymous way decided the outcome (error says which); false to try a named file.
    bool WriteAnonymous(int& error) {
        const int fd = open(target_.Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EISDIR || errno == EOPNOTSUPP || errno == EINVAL)
                return false;
            error = errno;
            return true;
        }
        error = Fill(fd);
        if (error == 0) {
            // The link takes a name, then rename puts it in place: the named moment is held by the handler.
            const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
            const std::string temporary = Register();
            if (linkat(fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) != 0 &&
                linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                Unregister(false);
                close(fd);
                return false; // no way to name it here: write a named file instead
            }
            error = PutInPlace(temporary);
        }
        if (close(fd) != 0 && error == 0)
            error = errno;
        return true;
    }

    int WriteNamed() {
        int fd = -1;
        std::string temporary;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = Register();
            fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                const int error = errno;
                Unregister(false);
                if (error != EEXIST)
                    return error;
            }
        }
        if (fd < 0)
            return EEXIST;
        int error = Fill(fd);
        if (close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0) {
            Unregister(true);
            return error;
        }
        return PutInPlace(temporary);
    }

    // Writes the content to the open temporary file and makes it durable, with the target's mode.
    int Fill(int fd) {
        if (!WriteAll(fd, content_) || !MatchTarget(fd, target_) || fsync(fd) != 0)
            return errno != 0 ? errno : EIO;
        return 0;
    }

    int PutInPlace(const std::string& temporary) {
        const TSignalsHeld held;
        if (rename(temporary.c_str(), target_.Path.c_str()) != 0) {
            const int error = errno;
            unlink(temporary.c_str());
            gHaveTemporary = 0;
            return error;
        }
        gHaveTemporary = 0;
        return 0;
    }

    std::string Register() {
        const TSignalsHeld held;
        std::string name = TemporaryName(target_.Folder, target_.Name);
        if (name.size() >= sizeof gTemporary)
            name = target_.Folder + "/.glyphkiln.XXXXXX"; // cannot happen for a path the system accepts
        std::memcpy(gTemporary, name.c_str(), name.size() + 1);
        gHaveTemporary = 1;
        return name;
    }

    void Unregister(bool remove) {
        const TSignalsHeld held;
        if (remove)
            unlink(gTemporary);
        gHaveTemporary = 0;
    }

    const TTarget& target_;
    std::string_view content_;
};

// Where a symbolic link points, read relative to the link's folder; empty when it cannot be read.
std::string LinkTarget(const std::string& link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(length));
    const auto slash = link.rfind('/');
    if (target.front() == '/' || slash == std::string::npos)
        return target;
    return link.substr(0, slash + 1) + target;
}

TTarget FindTarget(const std::string& path) {
    TTarget target;
    target.Path = path;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            target.Path = resolved;
            std::free(resolved);
        } else {
            // A link to a file not made yet: the file it names is written, and the link stays a link.
            std::string end = path;
            for (int hops = 0; hops < 40 && lstat(end.c_str(), &link) == 0 && S_ISLNK(link.st_mode); ++hops) {
                end = LinkTarget(end);
                if (end.empty())
                    break;
            }
            if (!end.empty())
                target.Path = end;
        }
    }
    target.Exists = stat(target.Path.c_str(), &target.Status) == 0;
    const auto slash = target.Path.rfind('/');
    target.Folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.Path.substr(0, slash);
    target.Name = slash == std::string::npos ? target.Path : target.Path.substr(slash + 1);
    return target;
}

} // namespace

std::string CheckOutputName(const std::string& path) {
    return path.empty() ? "an output file needs a name (- for standard output)" : std::string();
}

bool FlushStandardOutput(const TCliContext& context) {
    if (context.OutFailed)
        return false;
    // A stream that failed already (a flush inside the command) still has its errno from then.
    if (context.Out)
        errno = 0;
    context.Out.flush();
    if (context.Out)
        return true;
    const int error = errno;
    context.Error("cannot write to standard output: " + Reason(error));
    context.OutFailed = true;
    return false;
}

bool WriteOutput(const std::string& path, std::string_view content, const TCliContext& context) {
    if (path.empty()) {
        context.Error("cannot write '': an output file needs a name (- for standard output)");
        return false;
    }
    if (path == "-" || path == "/dev/stdout" || path == "/dev/fd/1" || path == "/proc/self/fd/1") {
        errno = 0;
        context.Out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return FlushStandardOutput(context);
    }
    const TTarget target = FindTarget(path);
    if (target.Exists && !S_ISREG(target.Status.st_mode)) {
        if (S_ISDIR(target.Status.st_mode)) {
            context.Error("cannot write '" + path + "': " + std::strerror(EISDIR));
            return false;
        }
        return WriteStream(target.Path, content, context);
    }
    if (target.Exists && target.Status.st_size == static_cast<off_t>(content.size()) &&
        SameContent(target.Path, content))
        return true;
    // A read-only file is the user's "do not change this": refused, as compilers and cp refuse it, though
    // the folder would let it be replaced. Root may write anything, so for root no write bit at all counts.
    if (target.Exists && (geteuid() == 0 ? (target.Status.st_mode & 0222) == 0
                                         : access(target.Path.c_str(), W_OK) != 0 && errno == EACCES)) {
        context.Error("cannot write '" + path + "': the file is read-only");
        return false;
    }
    if (const int error = TReplace(target, content).Run(); error != 0) {
        context.Error("cannot write '" + path + "': " + Reason(error));
        return false;
    }
    return true;
}
