// The full path of the running executable, which the settings file's name is formed from.
#pragma once

#include <string>

// The path the process was started from, symbolic links resolved, of any length; the path set by
// SetExecutablePathForTesting instead when there is one. Empty if the system cannot tell.
std::string ExecutablePath();

// Makes ExecutablePath() return `path`, so tests can place the settings file in a folder of their own.
// An empty path restores the real one.
void SetExecutablePathForTesting(std::string path);
