/*
 * Gathers the files of an Arduino sketch folder in the order the build joins them, and finds the
 * sketch folder a given file belongs to. SketchFolderFiles reads the folder's top level once,
 * keeping only files with non-hidden names, sorted. It puts the .ino or .pde named after the
 * folder first, then the other sketch files, then the code files, and finally walks src/ through a
 * lambda that passes itself in to recurse. SketchFolderOf looks in a file's own folder for a
 * sketch file named after that folder. Failures come back as an empty list, with the message
 * stored through the optional error pointer.
 */
#include "arduino/SketchFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Standard input ("-") is never a folder; stat is not even called for it.
bool IsFolder(const std::string& path) {
    struct stat status {};
    return path != "-" && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Anything stat can see that is not a directory counts as a file.
bool IsFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace

std::vector<std::string> SketchFolderFiles(const std::string& dir, std::string* error) {
    std::string folder = dir;
    // Trailing slashes are dropped so "Blink//" gives the sketch name "Blink". The size > 1 test
    // keeps a lone "/" whole, and its name then comes out empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::string sketchName =
        folder.substr(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
    // Stores the message only when error is non-null, and always yields the empty list the callers
    // return.
    auto fail = [&](const std::string& message) {
        if (error)
            *error = message;
        return std::vector<std::string>();
    };
    // The names of the folder's files with one of the extensions, sorted as bytes.
    auto list = [](const std::string& path, std::vector<std::string>& found, int& errorNumber,
                   const auto& self) -> bool {
        DIR* stream = opendir(path.c_str());
        if (!stream) {
            // errno is saved at once, before any later call can overwrite it.
            errorNumber = errno;
            return false;
        }
        std::vector<std::string> names;
        while (const dirent* entry = readdir(stream)) {
            const std::string name = entry->d_name;
            // Skipping every dot name also skips "." and "..", without which the walk would
            // recurse into the folder itself and its parent.
            if (name.front() != '.') // hidden: editors' back-ups and locks, no part of the sketch
                names.push_back(name);
        }
        closedir(stream);
        // Each folder is sorted on its own, and a subfolder is entered at its sorted place: with
        // entries "a/" and "b.cpp", the files under src/a come before src/b.cpp.
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            const std::string full = path + "/" + name;
            if (IsFolder(full)) {
                // A failure anywhere below ends the whole walk, and errorNumber keeps that
                // folder's errno.
                if (!self(full, found, errorNumber, self))
                    return false;
            } else {
                found.push_back(full);
            }
        }
        return true;
    };
    std::vector<std::string> top;
    int errorNumber = 0;
    {
        // Only files at the top are kept here; src/ is walked separately below, and any other
        // subfolder is ignored.
        DIR* stream = opendir(folder.c_str());
        if (!stream)
            return fail("cannot read '" + dir + "': " + std::strerror(errno));
        while (const dirent* entry = readdir(stream)) {
            const std::string name = entry->d_name;
            if (name.front() != '.' && !IsFolder(folder + "/" + name))
                top.push_back(name);
        }
        closedir(stream);
    }
    std::sort(top.begin(), top.end());
    auto hasAny = [](const std::string& name, std::initializer_list<std::string_view> extensions) {
        for (const auto ext : extensions) {
            if (EndsWith(name, ext))
                return true;
        }
        return false;
    };
    const std::initializer_list<std::string_view> kSketch{".ino", ".pde"};
    const std::initializer_list<std::string_view> kCode{".c", ".cpp", ".h", ".hpp", ".hh", ".tpp", ".ipp"};
    std::vector<std::string> files;
    // At most one primary file is added, and .ino wins over .pde when both exist.
    for (const auto* primary : {".ino", ".pde"}) {
        if (std::find(top.begin(), top.end(), sketchName + primary) != top.end()) {
            files.push_back(folder + "/" + sketchName + primary);
            break;
        }
    }
    for (const auto& name : top) {
        const std::string full = folder + "/" + name;
        // The find keeps the primary from being added twice. A Blink.pde beside a primary
        // Blink.ino still joins as another sketch file.
        if (hasAny(name, kSketch) && std::find(files.begin(), files.end(), full) == files.end())
            files.push_back(full);
    }
    // The check is only that some .ino or .pde exists, so a folder holding other.ino but no file
    // of its own name still yields a list without a primary.
    if (files.empty())
        return fail("'" + dir + "' is a folder with no sketch in it: expected " + sketchName +
                    ".ino (an Arduino sketch is a folder holding a .ino file of its name)");
    for (const auto& name : top) {
        if (hasAny(name, kCode))
            files.push_back(folder + "/" + name);
    }
    // The src folder is compiled too, all of it.
    if (IsFolder(folder + "/src")) {
        // The extension test runs on the full path, so files at any depth under src/ are kept by
        // their suffix.
        std::vector<std::string> nested;
        if (!list(folder + "/src", nested, errorNumber, list))
            return fail("cannot read '" + folder + "/src': " + std::strerror(errorNumber));
        for (const auto& path : nested) {
            if (hasAny(path, kCode))
                files.push_back(path);
        }
    }
    return files;
}

std::optional<std::string> SketchFolderOf(const std::string& path) {
    if (path == "-")
        return std::nullopt;
    // The error_code overload makes a failing absolute() report through error instead of throwing.
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::absolute(path, error).lexically_normal().parent_path();
    if (error || path.empty())
        return std::nullopt;
    const std::string name = folder.filename().string();
    for (const auto* primary : {".ino", ".pde"}) {
        // An empty name (the root folder) never matches. The given file need not be the primary
        // itself; only the primary's presence is tested.
        if (!name.empty() && IsFile((folder / (name + primary)).string()))
            return folder.string();
    }
    return std::nullopt;
}
