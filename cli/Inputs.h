// Reading the FILE arguments of a command: glyph files and C/C++/Arduino sources, '-' for standard input,
// with the options every reading command shares.
#pragma once

#include "arduino/Program.h"
#include "arduino/SketchFolder.h"
#include "cli/CliContext.h"
#include "glyphs/Glyph.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

struct TInputOptions {
    std::vector<std::string> Files;
    int Height = 0;                      // 8 or 10; 0 when not given: a glyph file's own height, else 8
    std::vector<std::string> Transforms; // applied to every glyph read, in order
    bool Notes = false;                  // sources say which arrays they pass over, and why (--verbose)
};

// Adds the FILE... positional (required), --height and -t/--transform to a command.
void AddInputOptions(CLI::App& command, TInputOptions& options);

// One input's bytes, mapped from a regular file or read from standard input or a pipe; Text stays valid as
// long as the object lives.
class TInputText {
public:
    std::string Name; // for messages: DisplayName of the path
    std::string_view Text() const { return text_; }

    // nullptr after printing "glyphkiln-cli: error: cannot read ...: REASON", also for a folder and for a
    // read error of standard input (a closed descriptor, a folder given as standard input).
    static std::unique_ptr<TInputText> Read(const std::string& path, const TCliContext& context);

    ~TInputText();
    TInputText(const TInputText&) = delete;
    TInputText& operator=(const TInputText&) = delete;

private:
    TInputText() = default;
    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::string bytes_;
    std::string_view text_;
};

// How an input is named in messages and in what is made from it: "<stdin>" for '-', other paths with their
// control characters escaped (Printable).
std::string DisplayName(const std::string& path);

// True for a path read as a glyph file: the extension .glyphs, or (for other names and standard input)
// content that starts as a glyph file does. Sources are .ino, .h, .hpp, .c, .cpp, .cc and anything else.
bool IsGlyphFile(const std::string& path, std::string_view text);

enum class TLoadStatus { Ok, BadInput, Unreadable };

struct TLoaded {
    TGlyphSet Set;
    TLoadStatus Status = TLoadStatus::Ok;
};

// Every glyph of every program in order (ProgramsOf: a folder is the program in it, local #includes are
// followed), each file read with what its program tells (IndexedGlyphs). Warnings and
// errors go to standard error as "FILE:LINE:COLUMN: warning|error: MESSAGE"; names repeated across files get
// a suffix (with a warning). With any error the status says which kind, and the set must not be used.
TLoaded LoadGlyphs(const TInputOptions& options, const TCliContext& context);

// True after printing "glyphkiln-cli: error: no characters found in FILE..." when nothing was read.
bool NoCharactersFound(const TLoaded& loaded, const TInputOptions& options, const TCliContext& context);

// A command's exit status for a load that failed.
int ExitCodeFor(TLoadStatus status);
