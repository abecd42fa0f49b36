#include "platform/ExePath.h"

#include <utility>

#include <unistd.h>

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
    // The kernel's link names the executable itself, already free of symbolic links. readlink does not
    // say when it has cut the path short, so a full buffer means: try again with a larger one.
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return {};
        }
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

void SetExecutablePathForTesting(std::string path) {
    PathForTesting() = std::move(path);
}
