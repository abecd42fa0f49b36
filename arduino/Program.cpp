#include "arduino/Program.h"

#include "arduino/LcdLibraries.h"
#include "arduino/SketchFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsSketchFile(std::string_view name) {
    return EndsWith(name, ".ino") || EndsWith(name, ".pde");
}

bool IsSourceFile(std::string_view name) {
    for (const std::string_view ext : {".c", ".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".tpp", ".ipp"}) {
        if (EndsWith(name, ext))
            return true;
    }
    return IsSketchFile(name);
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return path != "-" && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder == ".")
        return std::string(name);
    return folder + (folder.back() == '/' ? "" : "/") + std::string(name);
}

std::string Normal(const std::string& path) {
    std::string normal = fs::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view FileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view Stem(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool IsHeader(std::string_view name) {
    for (const std::string_view ext : {".h", ".hpp", ".hh"}) {
        if (EndsWith(name, ext))
            return true;
    }
    return false;
}

// The source of an LCD library of the table, found beside the program (LiquidCrystal_I2C.cpp): the
// library's code, which the program calls, not part of the program. Its header stays: the program's own
// copy of it, which may not be the library the table knows, says which class the program declares.
bool IsLcdLibrarySource(std::string_view path) {
    if (IsHeader(path))
        return false;
    const std::string_view stem = Stem(FileName(path));
    for (const auto& library : LcdLibraries()) {
        for (const auto header : library.Headers) {
            if (Stem(FileName(header)) == stem)
                return true;
        }
    }
    return false;
}

// Every file under a folder whose name passes `keep`, folders first searched in byte order; hidden entries,
// the `skipped` folders and folders seen before (a link back up) left out.
void ListTree(const std::string& folder, const std::set<std::string, std::less<>>& skipped,
              std::set<std::pair<dev_t, ino_t>>& seen, std::vector<std::string>& found) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !seen.insert({status.st_dev, status.st_ino}).second)
        return;
    DIR* stream = opendir(folder.c_str());
    if (!stream)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name.front() != '.')
            names.push_back(name);
    }
    closedir(stream);
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        const std::string full = Join(folder, name);
        if (IsFolder(full)) {
            if (!skipped.contains(name))
                ListTree(full, skipped, seen, found);
        } else if (IsSourceFile(name)) {
            found.push_back(full);
        }
    }
}

// The sources under a folder: the sketch files first (an .ino is joined before the rest is compiled), then
// the others, each group in byte order.
std::vector<std::string> SourcesUnder(const std::string& folder,
                                      const std::set<std::string, std::less<>>& skipped = {}) {
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<std::string> found;
    ListTree(folder, skipped, seen, found);
    std::stable_partition(found.begin(), found.end(), [](const auto& path) { return IsSketchFile(path); });
    return found;
}

// An #include line's file: "x.h" (Quoted) or <x.h>.
struct TInclude {
    std::string Name;
    bool Quoted = false;
};

// What a source says about its program: the files it includes, and whether it defines an entry point
// (setup() or main()), which no two files of one program can.
struct TFileScan {
    std::vector<TInclude> Includes;
    bool Entry = false;
};

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the code (comments removed) defines `name` with no parameters: "void setup() {", "int main(void)".
bool DefinesEntry(std::string_view code, std::string_view name) {
    for (std::size_t at = code.find(name); at != std::string_view::npos; at = code.find(name, at + 1)) {
        if ((at > 0 && IsIdentifierChar(code[at - 1])) ||
            (at + name.size() < code.size() && IsIdentifierChar(code[at + name.size()])))
            continue;
        // The type before it.
        std::size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1])))
            --before;
        if (before < 3 ||
            !(code.substr(before - 3, 3) == "int" || (before >= 4 && code.substr(before - 4, 4) == "void")))
            continue;
        // "( )" or "(void)", then the body.
        std::size_t after = at + name.size();
        auto skipSpace = [&] {
            while (after < code.size() && std::isspace(static_cast<unsigned char>(code[after])))
                ++after;
        };
        skipSpace();
        if (after >= code.size() || code[after] != '(')
            continue;
        ++after;
        skipSpace();
        if (code.substr(after, 4) == "void") {
            after += 4;
            skipSpace();
        }
        if (after >= code.size() || code[after] != ')')
            continue;
        ++after;
        skipSpace();
        if (after < code.size() && code[after] == '{')
            return true;
    }
    return false;
}

// A source read as the preprocessor does for what matters here: comments left out, and the lines that
// #if 0 leaves out. Read in blocks, in bounded memory whatever the file holds; stops at a NUL byte (a
// binary file includes nothing).
class TScanner {
public:
    // Entry points are looked for only when asked: they cost a look at every character of code.
    explicit TScanner(bool entries) : entries_(entries) {}

    TFileScan Scan(std::istream& in) {
        std::array<char, 65536> block{};
        while (in.read(block.data(), block.size()) || in.gcount() > 0) {
            const auto got = static_cast<std::size_t>(in.gcount());
            for (std::size_t i = 0; i < got; ++i) {
                const char c = block[i];
                // Most characters matter to nothing here: passed over in a tight loop.
                if (state_ == TState::Line && c != '\n' && c != '\0')
                    continue;
                if (state_ == TState::Code && !entries_ && !inDirective_ && !lineStart_ && c != '/' &&
                    c != '\n' && c != '\0') {
                    previous_ = c;
                    continue;
                }
                if (c == '\0')
                    return std::move(scan_);
                Take(c);
            }
        }
        EndLine();
        return std::move(scan_);
    }

private:
    static constexpr std::size_t kLongestDirective = 4096;
    static constexpr std::size_t kWindow = 1024; // the code before a brace looked at for an entry point

    void Take(char c) {
        if (state_ == TState::Block) {
            if (previous_ == '*' && c == '/') {
                state_ = TState::Code;
                previous_ = 0;
                return;
            }
            previous_ = c;
            if (c == '\n')
                EndLine();
            return;
        }
        if (state_ == TState::Line) {
            if (c == '\n')
                EndLine();
            return;
        }
        if (previous_ == '/' && (c == '/' || c == '*')) {
            // The '/' taken for code starts a comment.
            if (inDirective_ && !line_.empty())
                line_.pop_back();
            if (!window_.empty())
                window_.pop_back();
            state_ = c == '/' ? TState::Line : TState::Block;
            previous_ = 0;
            line_ += ' ';
            return;
        }
        previous_ = c;
        if (c == '\n') {
            if (inDirective_ && !line_.empty() && line_.back() == '\\') {
                line_.pop_back(); // a directive continued on the next line
                return;
            }
            EndLine();
            return;
        }
        if (lineStart_ && !std::isspace(static_cast<unsigned char>(c))) {
            inDirective_ = c == '#';
            lineStart_ = false;
        }
        if (inDirective_) {
            if (line_.size() < kLongestDirective)
                line_ += c;
            return;
        }
        if (skipping_ > 0 || scan_.Entry || !entries_)
            return;
        window_ += c;
        if (window_.size() > 2 * kWindow)
            window_.erase(0, window_.size() - kWindow);
        if (c == '{')
            scan_.Entry = DefinesEntry(window_, "setup") || DefinesEntry(window_, "main");
    }

    void EndLine() {
        if (state_ == TState::Line)
            state_ = TState::Code;
        if (inDirective_)
            Directive(line_);
        line_.clear();
        inDirective_ = false;
        lineStart_ = true;
        if (skipping_ == 0 && !scan_.Entry && entries_)
            window_ += '\n';
    }

    void Directive(const std::string& text) {
        std::size_t at = text.find_first_not_of(" \t#", text.find('#'));
        if (at == std::string::npos)
            return;
        std::size_t end = at;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string directive = text.substr(at, end - at);
        std::string rest = text.substr(end);
        rest.erase(0, rest.find_first_not_of(" \t"));
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
            rest.pop_back();
        if (skipping_ > 0) {
            if (directive == "if" || directive == "ifdef" || directive == "ifndef")
                ++skipping_;
            else if (directive == "endif" || (skipping_ == 1 && (directive == "else" || directive == "elif")))
                --skipping_;
            return;
        }
        if (directive == "if" && (rest == "0" || rest == "false")) {
            skipping_ = 1;
            return;
        }
        if (directive != "include" || rest.size() < 3)
            return;
        const char close = rest.front() == '"' ? '"' : rest.front() == '<' ? '>' : '\0';
        const auto last = rest.find(close, 1);
        if (close != '\0' && last != std::string::npos && last > 1)
            scan_.Includes.push_back({rest.substr(1, last - 1), close == '"'});
    }

    enum class TState { Code, Line, Block };
    bool entries_;
    TFileScan scan_;
    TState state_ = TState::Code;
    char previous_ = 0;
    bool lineStart_ = true;
    bool inDirective_ = false;
    std::string line_;   // the directive being read
    std::string window_; // the last code, for the entry points
    int skipping_ = 0;   // nesting depth inside an #if 0, 0 outside
};

TFileScan Scan(const std::string& path, bool entries = false) {
    if (!IsRegularFile(path))
        return {};
    std::ifstream in(path, std::ios::binary);
    return TScanner(entries).Scan(in);
}

std::string Unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Where the build looks for what a program includes, and the project's own libraries.
struct TSearch {
    std::vector<std::string> Folders; // for "x.h" after the including file's folder, and for <x.h>
    bool Angled = false;              // <x.h> is looked for there too (a PlatformIO project)
    std::string Libraries;            // a PlatformIO project's lib folder; empty for none
};

class TProgramBuilder {
public:
    TProgramBuilder(TSearch search, TProgram& program) : search_(std::move(search)), program_(program) {
        std::erase_if(program_.Files, [this](const std::string& path) { return !Seen(path); });
    }

    // Adds a file given (once), then follows every include of every file of the program.
    void Add(const std::string& path) {
        if (Seen(path))
            program_.Files.push_back(path);
    }

    void FollowIncludes() {
        for (std::size_t i = 0; i < program_.Files.size(); ++i) {
            const std::string file = program_.Files[i];
            if (file == "-")
                continue;
            for (const auto& include : Scan(file).Includes) {
                if (const auto found = Resolve(include, FolderOf(file)))
                    Add(*found);
            }
        }
    }

private:
    // True the first time a file is met (by its identity, however it is named).
    bool Seen(const std::string& path) {
        struct stat status {};
        if (path == "-" || stat(path.c_str(), &status) != 0)
            return names_.insert(path).second;
        return identities_.insert({status.st_dev, status.st_ino}).second;
    }

    std::optional<std::string> Resolve(const TInclude& include, const std::string& from) {
        if (include.Name.starts_with('/'))
            return std::nullopt;
        std::vector<std::string> folders;
        if (include.Quoted)
            folders.push_back(from);
        if (include.Quoted || search_.Angled)
            folders.insert(folders.end(), search_.Folders.begin(), search_.Folders.end());
        for (const auto& folder : folders) {
            const std::string candidate = Normal(Join(folder, include.Name));
            if (IsRegularFile(candidate))
                return candidate;
        }
        // <examples/shared/x.ino> from a sketch inside a library: the library's folder, above the sketch,
        // is where the build looks. Only a path of folders is looked for so, which matches by chance nowhere.
        if (!include.Quoted && include.Name.find('/') != std::string::npos) {
            std::string folder = from;
            for (int up = 0; up < 8; ++up) {
                folder = Normal(Join(folder, ".."));
                const std::string candidate = Normal(Join(folder, include.Name));
                if (IsRegularFile(candidate))
                    return candidate;
                if (folder == "/" || folder.ends_with("/.."))
                    break;
            }
        }
        if (search_.Libraries.empty())
            return std::nullopt;
        // A library of the project's own: lib/NAME/src/x.h or lib/NAME/x.h, whose sources are then built.
        for (const auto& library : Libraries()) {
            for (const auto& root : {Join(library, "src"), Join(library, "include"), library}) {
                const std::string candidate = Normal(Join(root, include.Name));
                if (!IsRegularFile(candidate))
                    continue;
                TakeLibrary(library);
                return candidate;
            }
        }
        return std::nullopt;
    }

    std::vector<std::string> Libraries() {
        if (libraries_)
            return *libraries_;
        libraries_.emplace();
        if (DIR* stream = opendir(search_.Libraries.c_str())) {
            while (const dirent* entry = readdir(stream)) {
                const std::string name = entry->d_name;
                if (name.front() != '.' && IsFolder(Join(search_.Libraries, name)))
                    libraries_->push_back(Join(search_.Libraries, name));
            }
            closedir(stream);
        }
        std::sort(libraries_->begin(), libraries_->end());
        return *libraries_;
    }

    // A library is built whole once anything includes it: its src folder, else all of it but its examples
    // and tests.
    void TakeLibrary(const std::string& library) {
        if (!taken_.insert(library).second)
            return;
        const std::string src = Join(library, "src");
        const auto files =
            IsFolder(src) ? SourcesUnder(src)
                          : SourcesUnder(library, {"examples", "example", "test", "tests", "extras", "docs"});
        for (const auto& file : files) {
            if (!IsLcdLibrarySource(file))
                Add(file);
        }
    }

    TSearch search_;
    TProgram& program_;
    std::set<std::pair<dev_t, ino_t>> identities_;
    std::set<std::string> names_;
    std::set<std::string> taken_;
    std::optional<std::vector<std::string>> libraries_;
};

// The nearest PlatformIO project at or above a file's folder, named as the file is (relative stays
// relative: "src/main.cpp" finds ".", "main.cpp" in src finds "..").
std::optional<TPlatformIoProject> ProjectAbove(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal().parent_path();
    if (error)
        return std::nullopt;
    fs::path named = fs::path(FolderOf(path));
    for (int depth = 0; depth < 64 && !absolute.empty(); ++depth) {
        if (PlatformIoProject(absolute.string()))
            return PlatformIoProject(Normal(named.string()));
        if (absolute == absolute.root_path())
            break;
        absolute = absolute.parent_path();
        named = (named / "..").lexically_normal();
        if (named.empty())
            named = ".";
    }
    return std::nullopt;
}

TSearch SearchOf(const TPlatformIoProject& project) {
    return {{project.Headers, project.Sources}, true, project.Libraries};
}

} // namespace

std::optional<TPlatformIoProject> PlatformIoProject(const std::string& dir) {
    std::string root = dir;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    const std::string ini = Join(root, "platformio.ini");
    if (!IsRegularFile(ini))
        return std::nullopt;
    std::ifstream in(ini);
    if (!in)
        return std::nullopt;
    std::map<std::string, std::string> settings; // the [platformio] section
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';' || line[first] == '#')
            continue;
        if (line[first] == '[') {
            const auto close = line.find(']', first);
            section =
                line.substr(first + 1, close == std::string::npos ? std::string::npos : close - first - 1);
            continue;
        }
        const auto equals = line.find('=');
        if (section != "platformio" || first > 0 || equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        // An inline comment starts with "; " after a space.
        if (const auto comment = value.find(" ;"); comment != std::string::npos)
            value.erase(comment);
        auto trim = [](std::string& text) {
            text.erase(0, text.find_first_not_of(" \t"));
            text.erase(text.find_last_not_of(" \t") + 1);
        };
        trim(key);
        trim(value);
        settings[key] = Unquoted(value);
    }
    auto folder = [&](const std::string& key, const std::string& fallback) {
        std::string value = settings.contains(key) ? settings[key] : fallback;
        for (int round = 0; round < 8; ++round) {
            const auto open = value.find("${");
            const auto close = value.find('}', open == std::string::npos ? 0 : open);
            if (open == std::string::npos || close == std::string::npos)
                break;
            const std::string name = value.substr(open + 2, close - open - 2);
            std::string replacement;
            if (name == "PROJECT_DIR" || name == "platformio.workspace_dir")
                replacement = root;
            else if (name.starts_with("platformio.") && settings.contains(name.substr(11)))
                replacement = settings[name.substr(11)];
            value.replace(open, close - open + 1, replacement);
        }
        if (value.empty())
            value = fallback;
        return Normal(value.starts_with('/') ? value : Join(root, value));
    };
    return TPlatformIoProject{root, folder("src_dir", "src"), folder("include_dir", "include"),
                              folder("lib_dir", "lib")};
}

std::vector<std::string> ProgramFolderFiles(const std::string& dir, std::string* error) {
    TProgram program;
    TSearch search;
    if (const auto project = PlatformIoProject(dir)) {
        if (!IsFolder(project->Sources)) {
            if (error)
                *error = "'" + dir + "' is a PlatformIO project without its source folder '" +
                         project->Sources + "'";
            return {};
        }
        search = SearchOf(*project);
        program.Files = SourcesUnder(project->Sources);
    } else if (const auto above =
                   SketchFolderFiles(dir, nullptr).empty() ? ProjectAbove(Join(dir, "-")) : std::nullopt) {
        // A folder of a PlatformIO project (its src/, a folder of it): its sources, with the project's
        // folders to include from.
        search = SearchOf(*above);
        program.Files = SourcesUnder(dir);
        if (program.Files.empty()) {
            if (error)
                *error = "'" + dir + "' holds no source file";
            return {};
        }
    } else {
        program.Files = SketchFolderFiles(dir, error);
        if (program.Files.empty())
            return {};
        std::string folder = dir;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        search.Folders.push_back(folder);
    }
    std::erase_if(program.Files, [](const std::string& path) { return IsLcdLibrarySource(path); });
    TProgramBuilder builder(search, program);
    builder.FollowIncludes();
    return program.Files;
}

std::vector<TProgram> ProgramsOf(const std::vector<std::string>& paths, std::vector<std::string>& errors) {
    struct TPending {
        TProgram Program;
        TSearch Search;
        bool Loose = false; // the files of no sketch folder or project, given together
    };
    std::vector<TPending> pending; // in the order of the command line
    std::map<std::string, std::size_t> byHome;
    std::optional<std::size_t> loose;
    for (const auto& path : paths) {
        if (path == "-") {
            pending.push_back({{"<stdin>", {"-"}}, {}});
            continue;
        }
        if (IsFolder(path)) {
            std::string error;
            auto files = ProgramFolderFiles(path, &error);
            if (files.empty())
                errors.push_back(error.empty() ? "'" + path + "' holds no source file" : error);
            else
                pending.push_back({{path, std::move(files)}, {}});
            continue;
        }
        std::string home;
        TSearch search;
        if (path.empty()) {
            // no home: reading it says what is wrong
        } else if (const auto project = ProjectAbove(path)) {
            home = project->Root;
            search = SearchOf(*project);
        } else if (const auto folder = SketchFolderOf(path)) {
            home = *folder;
            search.Folders.push_back(FolderOf(path)); // the sketch folder, as the file names it
        }
        std::size_t at = 0;
        if (home.empty()) {
            if (!loose) {
                loose = pending.size();
                pending.push_back({{path, {}}, {}, true});
            }
            at = *loose;
        } else {
            const auto [it, inserted] = byHome.try_emplace(home, pending.size());
            if (inserted)
                pending.push_back({{path, {}}, std::move(search)});
            at = it->second;
        }
        auto& files = pending[at].Program.Files;
        if (std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    }
    std::vector<TProgram> programs;
    for (auto& [program, search, isLoose] : pending) {
        std::vector<TProgram> made;
        // Loose files are one program; but two that each define setup() or main() cannot be linked into
        // one: each of those is a program of its own, and the other files one program together.
        std::vector<std::string> entries;
        std::vector<std::string> rest;
        if (isLoose && program.Files.size() > 1) {
            for (const auto& path : program.Files)
                (Scan(path, true).Entry ? entries : rest).push_back(path);
        }
        if (entries.size() < 2) {
            made.push_back(std::move(program));
        } else {
            for (const auto& path : entries)
                made.push_back({path, {path}});
            if (!rest.empty())
                made.push_back({rest.front(), rest});
        }
        for (auto& one : made) {
            if (one.Files != std::vector<std::string>{"-"})
                TProgramBuilder(search, one).FollowIncludes();
            programs.push_back(std::move(one));
        }
    }
    // A file given that another program includes (a shared sketch that wrappers include) is part of that
    // program, not one of its own: a program all of whose files another holds is left out.
    std::vector<std::set<std::pair<dev_t, ino_t>>> identities;
    for (const auto& program : programs) {
        auto& files = identities.emplace_back();
        for (const auto& path : program.Files) {
            struct stat status {};
            if (path != "-" && stat(path.c_str(), &status) == 0)
                files.insert({status.st_dev, status.st_ino});
        }
    }
    std::vector<TProgram> kept;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        bool inside = false;
        for (std::size_t j = 0; j < programs.size() && !inside && !identities[i].empty(); ++j) {
            inside = j != i && identities[j].size() > identities[i].size() &&
                     std::includes(identities[j].begin(), identities[j].end(), identities[i].begin(),
                                   identities[i].end());
        }
        if (!inside)
            kept.push_back(std::move(programs[i]));
    }
    return kept;
}
