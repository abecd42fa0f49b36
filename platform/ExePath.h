// The full path of the running executable, which the settings file's name is formed from.
#pragma once

#include <string>

// The path the process was started from, symbolic links resolved, of any length the system will give;
// the path set by SetExecutablePathForTesting instead when there is one. When the system will not give it
// (a path longer than its limit), the executable's name in the per-user configuration folder, where the
// settings of a program in an unwritable folder go (VirtualStore.h): never a path relative to the current
// folder. Empty only when there is no such folder either.
std::string ExecutablePath();

// Makes ExecutablePath() return `path`, so tests can place the settings file in a folder of their own.
// An empty path restores the real one.
void SetExecutablePathForTesting(std::string path);
