// A screens file read and planned for a command: its settings, the user's glyphs it names (and those given
// beside it), each screen laid out and given its slots. Shared by plan and live.
#pragma once

#include "cli/CliContext.h"
#include "display/DisplayText.h"
#include "plan/ScreensPlan.h"

#include <optional>
#include <string>
#include <vector>

struct TLoadedScreens {
    TScreensPlan Plan;
    TCharacterRom Rom = TCharacterRom::A00;
    std::string RomName; // as the file names it
    std::string Name;    // the file, for messages
};

struct TScreensInputOptions {
    std::vector<std::string> GlyphFiles; // besides the ones the file names
    bool Fallback = false;
    std::string Order; // "listed", "any", or empty: as the file says
};

// The planned screens, or nullopt after printing why (status: the exit status to end with).
std::optional<TLoadedScreens> LoadScreens(const std::string& path, const TScreensInputOptions& options,
                                          const TCliContext& context, int& status);

// True for a file named as a screens file (".screens").
bool IsScreensFile(const std::string& path);
