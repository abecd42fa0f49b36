#include "platform/ExePath.h"

#include "platform/Links.h"
#include "platform/VirtualStore.h"

#include <cerrno>
#include <utility>

namespace {

std::string& PathForTesting() {
    static std::string path;
    return path;
}

} // namespace

std::string ExecutablePath() {
    if (!PathForTesting().empty()) {
        return PathForTesting();
    }
    // The kernel's link names the executable itself, already free of symbolic links.
    if (std::optional<std::string> path = ReadLink("/proc/self/exe"); path && !path->empty()) {
        return *path;
    }
    // The file name the program was started by (argv[0] without its folders), as glibc keeps it.
    const std::string name = program_invocation_short_name;
    if (name.empty()) {
        return {};
    }
    return VirtualStorePath("/" + name);
}

void SetExecutablePathForTesting(std::string path) {
    PathForTesting() = std::move(path);
}
