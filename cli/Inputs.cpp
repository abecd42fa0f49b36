#include "cli/Inputs.h"

#include "arduino/Program.h"
#include "base/Printable.h"
#include "csource/CppLexer.h"
#include "glyphs/GlyphFile.h"
#include "glyphs/Names.h"
#include "glyphs/SourceReader.h"
#include "glyphs/Transforms.h"
#include "index/IndexedGlyphs.h"
#include "index/SketchIndex.h"

#include <CLI/CLI.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool HasSourceExtension(const std::string& path) {
    for (const std::string_view ext : {".ino", ".h", ".hpp", ".hh", ".c", ".cpp", ".cc", ".cxx", ".pde"}) {
        if (EndsWith(path, ext))
            return true;
    }
    return false;
}

void Report(const std::vector<TDiagnostic>& diagnostics, const TCliContext& context) {
    for (const auto& d : diagnostics)
        context.Err << Printable(FormatDiagnostic(d)) << '\n';
}

// A read of standard input that failed (a closed descriptor, a folder): errno, else 0.
struct TReadError {
    int Errno = 0;
};

// Up to size bytes more from a descriptor into text; false at the end of the input or on an error.
bool ReadMore(int fd, std::string& text, std::size_t size, TReadError& error) {
    const std::size_t had = text.size();
    text.resize(had + size);
    ssize_t got = 0;
    do
        got = read(fd, text.data() + had, size);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        error.Errno = errno;
    text.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return got > 0;
}

// Reads to the end, or up to the block holding the first NUL byte: such text is a binary file, refused
// whatever follows, so an endless device (/dev/zero, /dev/urandom) costs one block, not all memory.
void ReadUntilNul(int fd, std::string& text, TReadError& error) {
    std::size_t looked = text.size();
    while (ReadMore(fd, text, TCppLexer::kBlockSize, error)) {
        if (text.find('\0', looked) != std::string::npos)
            return;
        looked = text.size();
    }
}

// Standard input read on as a stream after its first block was taken to tell what it holds.
class TPrefixedInput : public std::streambuf {
public:
    TPrefixedInput(std::string prefix, int fd, TReadError& error)
        : prefix_(std::move(prefix)), fd_(fd), error_(error) {
        setg(prefix_.data(), prefix_.data(), prefix_.data() + prefix_.size());
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        ssize_t got = 0;
        do
            got = read(fd_, block_.data(), block_.size());
        while (got < 0 && errno == EINTR);
        if (got < 0)
            error_.Errno = errno;
        if (got <= 0)
            return traits_type::eof();
        setg(block_.data(), block_.data(), block_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string prefix_;
    int fd_;
    TReadError& error_;
    std::array<char, TCppLexer::kBlockSize> block_{};
};

// Standard input: a glyph file is read whole; a source, once its first block has shown it is one, as a
// stream, so that a large one costs no memory of its own. A read error leaves its errno in error.
TReadResult ReadStandardInput(const TSourceReadOptions& options, bool& isGlyphFile, TReadError& error) {
    const std::string name = "<stdin>";
    // Blocks until the first line that is no comment tells whether this is a glyph file.
    std::string prefix;
    bool whole = false;
    std::optional<bool> verdict;
    std::size_t undecided = 0; // the lines before it were all blank or comments
    std::size_t blanksTo = 0;  // the unfinished line at `undecided` is blank up to here
    while (!verdict) {
        const std::size_t had = prefix.size();
        while (prefix.size() < had + TCppLexer::kBlockSize && !whole)
            whole = !ReadMore(STDIN_FILENO, prefix, had + TCppLexer::kBlockSize - prefix.size(), error);
        if (error.Errno != 0)
            return {};
        // A long blank or comment line is looked at once, not again at every block: linear time.
        const std::string_view added = std::string_view(prefix).substr(had);
        const std::size_t lastBreak = added.rfind('\n');
        blanksTo = std::min(std::max(blanksTo, undecided), prefix.size());
        while (blanksTo < prefix.size() &&
               std::string_view(" \t\r\v\f").find(prefix[blanksTo]) != std::string_view::npos)
            ++blanksTo;
        const std::string_view start = std::string_view(prefix).substr(blanksTo);
        const bool waits = start.empty() || start.starts_with(';') || start.starts_with("//");
        if (lastBreak == std::string_view::npos && !whole && waits && had > undecided)
            continue;
        verdict = GlyphFileStart(std::string_view(prefix).substr(undecided), whole);
        if (lastBreak != std::string_view::npos)
            undecided = had + lastBreak + 1;
    }
    isGlyphFile = *verdict;
    if (isGlyphFile) {
        while (!whole)
            whole = !ReadMore(STDIN_FILENO, prefix, TCppLexer::kBlockSize, error);
        if (error.Errno != 0)
            return {};
        return ReadGlyphFile(prefix, name);
    }
    if (whole)
        return ReadSourceArrays(prefix, name, options);
    TPrefixedInput buffer(std::move(prefix), STDIN_FILENO, error);
    std::istream in(&buffer);
    return ReadSourceArrays(in, name, options);
}

std::string StandardInputError(int error) {
    return "cannot read standard input: " + std::string(std::strerror(error));
}

// Reports what was read and adds its glyphs, names repeated across files made unique. False on errors.
// The characters of flat tables loaded 8 at a time, which the array reader passes over, added after the
// arrays read, under names of their own.
bool Take(TReadResult& read, TLoaded& loaded, TUniqueNames& names, const TCliContext& context) {
    Report(read.Diagnostics, context);
    if (read.HasErrors()) {
        if (loaded.Status == TLoadStatus::Ok)
            loaded.Status = TLoadStatus::BadInput;
        return false;
    }
    for (auto& glyph : read.Set.Glyphs) {
        if (std::string unique = names.Take(glyph.Name); unique != glyph.Name) {
            Report({{TDiagnostic::TSeverity::Warning, glyph.Where,
                     "'" + glyph.Name + "' is already the name of a glyph read before: read as '" + unique +
                         "'"}},
                   context);
            glyph.Name = std::move(unique);
        }
        loaded.Set.Glyphs.push_back(std::move(glyph));
    }
    return true;
}

// A source of a program, kept whole for the program's index, and the read it belongs to.
struct TProgramFile {
    std::unique_ptr<TInputText> Input;
    std::size_t Read = 0;
};

// What the program's index adds to each source's read: one index of all the sources, built only when some
// read left arrays for it or the program loads characters.
void AddProgramGlyphs(std::vector<TReadResult>& reads, const std::vector<TProgramFile>& files, bool notes) {
    std::vector<TSketchSource> sources;
    bool wanted = false;
    for (const auto& file : files) {
        sources.push_back({file.Input->Name, file.Input->Text()});
        wanted = wanted || NeedsProgramIndex(reads[file.Read]);
    }
    if (!wanted)
        return;
    const TSketchIndex index(sources);
    if (!index.Error().empty())
        return;
    for (const auto& file : files)
        AddIndexedGlyphs(reads[file.Read], index, file.Input->Name, notes);
}

} // namespace

void AddInputOptions(CLI::App& command, TInputOptions& options) {
    command
        .add_option("FILE", options.Files,
                    "Glyph files (.glyphs) and C, C++ or Arduino sources; - reads standard input")
        ->required();
    command.add_option("--height", options.Height, "Rows of a glyph: 8, or 10 for the 5 x 10 font")
        ->check(CLI::IsMember({8, 10}));
    command
        .add_option(
            "-t,--transform", options.Transforms,
            "Change every glyph, in the order given: invert, mirror, flip, shift-DIR[=N] (dots pushed off "
            "are lost) or roll-DIR[=N] (they come back), DIR left, right, up or down")
        ->delimiter(',')
        ->check(
            [](const std::string& text) {
                if (ParseTransform(text))
                    return std::string();
                // A known transform with a count it cannot take is no unknown transform.
                const auto equals = text.find('=');
                if (equals != std::string::npos && ParseTransform(text.substr(0, equals)) &&
                    text.find_first_not_of("0123456789", equals + 1) == std::string::npos &&
                    equals + 1 < text.size())
                    return "the count of '" + text + "' is out of range: 0 to 100 dots";
                return "unknown transform '" + text + "'";
            },
            "TRANSFORM");
}

TInputText::~TInputText() {
    if (mapped_ != nullptr)
        munmap(mapped_, mappedSize_);
}

std::unique_ptr<TInputText> TInputText::Read(const std::string& path, const TCliContext& context) {
    auto input = std::unique_ptr<TInputText>(new TInputText);
    input->Name = DisplayName(path);
    if (path == "-") {
        TReadError error;
        ReadUntilNul(STDIN_FILENO, input->bytes_, error);
        if (error.Errno != 0) {
            context.Error(StandardInputError(error.Errno));
            return nullptr;
        }
        input->text_ = input->bytes_;
        return input;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        const int error = fd < 0 || !S_ISDIR(status.st_mode) ? errno : EISDIR;
        if (fd >= 0)
            close(fd);
        context.Error("cannot read '" + path + "': " + std::strerror(error));
        return nullptr;
    }
    // A regular file is mapped, not copied: reading a large source costs no memory of its own.
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            close(fd);
            input->mapped_ = mapped;
            input->mappedSize_ = size;
            input->text_ = std::string_view(static_cast<const char*>(mapped), size);
            return input;
        }
    }
    TReadError error;
    ReadUntilNul(fd, input->bytes_, error);
    close(fd);
    if (error.Errno != 0) {
        context.Error("cannot read '" + path + "': " + std::strerror(error.Errno));
        return nullptr;
    }
    input->text_ = input->bytes_;
    return input;
}

std::string DisplayName(const std::string& path) {
    return path == "-" ? "<stdin>" : Printable(path);
}

bool IsGlyphFile(const std::string& path, std::string_view text) {
    if (EndsWith(path, ".glyphs"))
        return true;
    if (HasSourceExtension(path))
        return false;
    return LooksLikeGlyphFile(text);
}

TLoaded LoadGlyphs(const TInputOptions& options, const TCliContext& context) {
    TLoaded loaded;
    loaded.Set.Height = options.Height != 0 ? options.Height : kShortGlyphRows;
    bool heightKnown = options.Height != 0;
    std::string heightFrom = "--height";
    TUniqueNames names; // across the files
    std::vector<std::string> errors;
    const auto programs = ProgramsOf(options.Files, errors);
    for (const auto& error : errors) {
        context.Error(error);
        loaded.Status = TLoadStatus::Unreadable;
    }
    for (const auto& program : programs) {
        // Each file is read on its own, then what only the whole program tells (sizes and lists from
        // another file's macros, which arrays reach createChar) is read from the program's index, before
        // anything is reported, in the order of the files.
        std::vector<TReadResult> reads;
        std::vector<TProgramFile> sources;
        for (const auto& path : program.Files) {
            const TSourceReadOptions sourceOptions{loaded.Set.Height, options.Notes};
            const std::string inputName = DisplayName(path);
            // A source file is read as a stream: a large one costs memory for the glyphs it holds, not its
            // size.
            if (path != "-" && HasSourceExtension(path)) {
                std::ifstream in(path, std::ios::binary);
                if (!in) {
                    context.Error("cannot read '" + path + "': " + std::strerror(errno));
                    loaded.Status = TLoadStatus::Unreadable;
                    continue;
                }
                TReadResult read = ReadSourceArrays(in, inputName, sourceOptions);
                if (in.bad()) {
                    context.Error("cannot read '" + path + "': " + std::strerror(errno));
                    loaded.Status = TLoadStatus::Unreadable;
                    continue;
                }
                if (!read.HasErrors()) {
                    if (auto whole = TInputText::Read(path, context))
                        sources.push_back({std::move(whole), reads.size()});
                }
                if (!heightKnown)
                    heightFrom = inputName;
                heightKnown = true;
                reads.push_back(std::move(read));
                continue;
            }
            std::unique_ptr<TInputText> input;
            bool isGlyphFile = false;
            TReadResult read;
            if (path == "-") {
                TReadError error;
                read = ReadStandardInput(sourceOptions, isGlyphFile, error);
                if (error.Errno != 0) {
                    context.Error(StandardInputError(error.Errno));
                    loaded.Status = TLoadStatus::Unreadable;
                    continue;
                }
            } else {
                input = TInputText::Read(path, context);
                if (!input) {
                    loaded.Status = TLoadStatus::Unreadable;
                    continue;
                }
                isGlyphFile = IsGlyphFile(path, input->Text());
                read = isGlyphFile ? ReadGlyphFile(input->Text(), input->Name)
                                   : ReadSourceArrays(input->Text(), input->Name, sourceOptions);
            }
            if (isGlyphFile) {
                if (!read.HasErrors() && !read.Set.Glyphs.empty()) {
                    if (!heightKnown) {
                        loaded.Set.Height = read.Set.Height;
                        heightKnown = true;
                        heightFrom = inputName;
                    } else if (read.Set.Height != loaded.Set.Height) {
                        read.Diagnostics.push_back(
                            {TDiagnostic::TSeverity::Error, read.Set.Glyphs.front().Where,
                             "glyphs of 5 x " + std::to_string(read.Set.Height) +
                                 " cannot join glyphs of 5 x " + std::to_string(loaded.Set.Height) +
                                 " (from " + heightFrom + ")"});
                    }
                }
            } else {
                if (!heightKnown)
                    heightFrom = inputName;
                heightKnown = true;
                if (input && !read.HasErrors())
                    sources.push_back({std::move(input), reads.size()});
            }
            reads.push_back(std::move(read));
        }
        AddProgramGlyphs(reads, sources, options.Notes);
        for (auto& read : reads)
            Take(read, loaded, names, context);
    }
    std::vector<TTransform> transforms;
    for (const auto& text : options.Transforms)
        transforms.push_back(*ParseTransform(text));
    ApplyTransforms(loaded.Set, transforms);
    return loaded;
}

bool NoCharactersFound(const TLoaded& loaded, const TInputOptions& options, const TCliContext& context) {
    if (!loaded.Set.Glyphs.empty())
        return false;
    std::string where;
    for (const auto& path : options.Files)
        where += (where.empty() ? "" : ", ") + (path == "-" ? std::string("standard input") : path);
    context.Error("no characters found in " + where);
    return true;
}

int ExitCodeFor(TLoadStatus status) {
    return status == TLoadStatus::Ok ? kExitOk : kExitBadInput;
}
