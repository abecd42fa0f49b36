#include "platform/Links.h"

#include <unistd.h>

std::optional<std::string> ReadLink(const std::string& path) {
    // readlink does not say when it has cut the text short, so a full buffer means: try again with a
    // larger one.
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}
