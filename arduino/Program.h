// Which files make one program, as the build compiles it: an Arduino sketch folder, a PlatformIO project,
// or files given together, with every file their local #includes reach.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TProgram {
    std::string Name;               // for messages: the folder given, or the first file
    std::vector<std::string> Files; // each once, in the order the build meets them; "-" for standard input
};

// Where a PlatformIO project keeps its files: the [platformio] section's src_dir, include_dir and lib_dir
// (relative to the project, ${PROJECT_DIR} and ${platformio.NAME} replaced), else src, include and lib.
struct TPlatformIoProject {
    std::string Root;
    std::string Sources;
    std::string Headers;
    std::string Libraries;
};

// The project whose platformio.ini is in the folder; none for a folder without one, or one not readable.
std::optional<TPlatformIoProject> PlatformIoProject(const std::string& dir);

// The files of the program a folder holds: a PlatformIO project (every source under its source folder,
// then what those include from its header folder and its own libraries), a folder inside one (its src/:
// the sources under it), else an Arduino sketch folder (SketchFolderFiles), each with the files its local
// includes reach. Empty, with *error set (when given), for a folder that cannot be read or holds none.
std::vector<std::string> ProgramFolderFiles(const std::string& dir, std::string* error);

// The programs a command line's paths make: each folder is one (ProgramFolderFiles); the files of one
// sketch folder or one PlatformIO project are one; all other files given make one program together;
// standard input is one of its own. Each takes in the files its local #includes reach ("x.h" beside the
// file, "../shared/x.ino", and in a PlatformIO project its include, source and library folders), once each,
// and never the source of an LCD library of the table found beside it (LiquidCrystal_I2C.cpp): that is the
// library, not the program; its header, the program's own copy, stays. Folders that hold no program are
// left out, each with its error.
std::vector<TProgram> ProgramsOf(const std::vector<std::string>& paths, std::vector<std::string>& errors);
