// Symbolic links, read whole whatever their length.
#pragma once

#include <optional>
#include <string>

// The text of the symbolic link at `path`; nothing when it is no link or cannot be read.
std::optional<std::string> ReadLink(const std::string& path);
