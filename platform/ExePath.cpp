#include "platform/ExePath.h"

#include "platform/Links.h"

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
    return ReadLink("/proc/self/exe").value_or(std::string());
}

void SetExecutablePathForTesting(std::string path) {
    PathForTesting() = std::move(path);
}
