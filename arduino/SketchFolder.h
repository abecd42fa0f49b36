// How an Arduino program's files are found: the files of a sketch folder in the order the Arduino build joins
// them, and the sketch folder a file belongs to.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The files of an Arduino sketch folder in the order the Arduino build joins them: the .ino (or .pde) named
// after the folder, the other .ino and .pde files, then the .c, .cpp, .h, .hpp, .hh, .tpp and .ipp files
// beside them, then those anywhere under src/ (each group sorted by name as bytes; hidden files left out).
// Empty, with *error set (when given), for a folder that cannot be read or holds no .ino or .pde file.
std::vector<std::string> SketchFolderFiles(const std::string& dir, std::string* error);

// The sketch folder a file is part of, as an absolute path: the file's folder when it holds the .ino (or
// .pde) named after itself. None for standard input ("-") and for a file of no sketch folder.
std::optional<std::string> SketchFolderOf(const std::string& path);
