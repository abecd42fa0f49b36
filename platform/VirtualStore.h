// Per-user settings for a program in a folder that the user cannot write, as Windows keeps them in its
// "virtual store": such a settings file is read from and written to a copy in the user's configuration
// folder instead, under the same name.
#pragma once

#include <string>

// Where the per-user copy of the settings file at `path` lives: the configuration folder ($XDG_CONFIG_HOME,
// else $HOME/.config, else .config in the home folder of the user's account), then a folder named after
// the file without its extension, then the file's name: /home/ann/.config/glyphkiln/glyphkiln.ini for
// /usr/bin/glyphkiln.ini. Empty when there is no configuration folder to be found.
std::string VirtualStorePath(const std::string& path);

// The file that a read of `path` opens: `path` itself when its folder can be written; otherwise the
// per-user copy when there is one, else `path`.
std::string VirtualStoreReadPath(const std::string& path);

// The file that a write to `path` replaces: `path` itself when its folder can be written; otherwise the
// per-user copy, whose folders are created (0700) as far as the user may. Empty when there is no per-user
// copy to write.
std::string VirtualStoreWritePath(const std::string& path);
