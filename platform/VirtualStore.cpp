#include "platform/VirtualStore.h"

#include "platform/ProfileFile.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A relative configuration folder would depend on where the program was started; the XDG rule says to
// ignore it, and the same is done for HOME.
bool Usable(const char* folder) {
    return folder != nullptr && folder[0] == '/';
}

std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        !Usable(found->pw_dir)) {
        return {};
    }
    return found->pw_dir;
}

std::string ConfigHome() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); Usable(config)) {
        return WithoutTrailingSlashes(config);
    }
    const char* home = std::getenv("HOME");
    std::string folder = Usable(home) ? std::string(home) : AccountHome();
    return folder.empty() ? folder : WithoutTrailingSlashes(folder) + "/.config";
}

bool Exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// Creates the folders above `path` that are missing, each only where the folder it goes in may be written
// by the profile functions' rule (so root does not create one in a folder that has no write bit).
void CreateFoldersFor(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (Exists(folder)) {
            continue;
        }
        if (!ProfileFolderWritable(folder) || mkdir(folder.c_str(), 0700) != 0) {
            return;
        }
    }
}

} // namespace

std::string VirtualStorePath(const std::string& path) {
    const std::string configHome = ConfigHome();
    if (configHome.empty()) {
        return {};
    }
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return configHome + "/" + stem + "/" + name;
}

std::string VirtualStoreReadPath(const std::string& path) {
    if (ProfileFolderWritable(path)) {
        return path;
    }
    const std::string copy = VirtualStorePath(path);
    return !copy.empty() && Exists(copy) ? copy : path;
}

std::string VirtualStoreWritePath(const std::string& path) {
    if (ProfileFolderWritable(path)) {
        return path;
    }
    const std::string copy = VirtualStorePath(path);
    if (!copy.empty()) {
        CreateFoldersFor(copy);
    }
    return copy;
}
