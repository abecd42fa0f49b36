#include "cli/Inputs.h"

#include "glyphs/CppLexer.h"
#include "glyphs/GlyphFile.h"
#include "glyphs/SourceReader.h"
#include "glyphs/Transforms.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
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
        context.Err << FormatDiagnostic(d) << '\n';
}

// Standard input read on as a stream after its first block was taken to tell what it holds.
class TPrefixedInput : public std::streambuf {
public:
    TPrefixedInput(std::string prefix, std::streambuf* rest) : prefix_(std::move(prefix)), rest_(rest) {
        setg(prefix_.data(), prefix_.data(), prefix_.data() + prefix_.size());
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const std::streamsize got = rest_->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
        if (got <= 0)
            return traits_type::eof();
        setg(block_.data(), block_.data(), block_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string prefix_;
    std::streambuf* rest_;
    std::array<char, TCppLexer::kBlockSize> block_{};
};

// Standard input: a glyph file is read whole; a source, once its first block has shown it is one, as a
// stream, so that a large one costs no memory of its own.
TReadResult ReadStandardInput(int height, bool& isGlyphFile) {
    const std::string name = "<stdin>";
    // Blocks until the first line that is no comment tells whether this is a glyph file.
    std::string prefix;
    bool whole = false;
    std::optional<bool> verdict;
    std::size_t undecided = 0; // the lines before it were all blank or comments
    while (!verdict) {
        const std::size_t had = prefix.size();
        prefix.resize(had + TCppLexer::kBlockSize);
        std::cin.read(prefix.data() + had, static_cast<std::streamsize>(TCppLexer::kBlockSize));
        prefix.resize(had + static_cast<std::size_t>(std::cin.gcount()));
        whole = !std::cin;
        verdict = GlyphFileStart(std::string_view(prefix).substr(undecided), whole);
        if (const auto lastLine = prefix.rfind('\n'); lastLine != std::string::npos)
            undecided = lastLine + 1;
    }
    std::cin.clear();
    isGlyphFile = *verdict;
    if (isGlyphFile) {
        if (!whole) {
            std::ostringstream rest;
            rest << std::cin.rdbuf();
            prefix += rest.str();
        }
        return ReadGlyphFile(prefix, name);
    }
    if (whole)
        return ReadSourceArrays(prefix, name, height);
    TPrefixedInput buffer(std::move(prefix), std::cin.rdbuf());
    std::istream in(&buffer);
    return ReadSourceArrays(in, name, height);
}

// Reports what was read and adds its glyphs, names repeated across files made unique. False on errors.
bool Take(TReadResult& read, TLoaded& loaded, std::map<std::string, int>& names, const TCliContext& context) {
    Report(read.Diagnostics, context);
    if (read.HasErrors()) {
        if (loaded.Status == TLoadStatus::Ok)
            loaded.Status = TLoadStatus::BadInput;
        return false;
    }
    for (auto& glyph : read.Set.Glyphs) {
        const int uses = ++names[glyph.Name];
        if (uses > 1) {
            std::string unique;
            for (int n = uses;; ++n) {
                unique = glyph.Name + "_" + std::to_string(n);
                if (names.find(unique) == names.end())
                    break;
            }
            Report({{TDiagnostic::TSeverity::Warning, glyph.Where,
                     "'" + glyph.Name + "' is already the name of a glyph read before: read as '" + unique +
                         "'"}},
                   context);
            glyph.Name = unique;
            ++names[unique];
        }
        loaded.Set.Glyphs.push_back(std::move(glyph));
    }
    return true;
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
                return ParseTransform(text) ? std::string() : "unknown transform '" + text + "'";
            },
            "TRANSFORM");
}

std::unique_ptr<TInputText> TInputText::Read(const std::string& path, const TCliContext& context) {
    auto input = std::make_unique<TInputText>();
    if (path == "-") {
        input->Name = "<stdin>";
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            context.Error("cannot read standard input");
            return nullptr;
        }
        input->bytes_ = in.readAll();
        input->text_ =
            std::string_view(input->bytes_.constData(), static_cast<std::size_t>(input->bytes_.size()));
        return input;
    }
    input->Name = path;
    input->file_ = std::make_unique<QFile>(QString::fromStdString(path));
    QFile& file = *input->file_;
    if (!file.open(QIODevice::ReadOnly)) {
        context.Error("cannot read '" + path + "': " + file.errorString().toStdString());
        return nullptr;
    }
    // A regular file is mapped, not copied: reading a large source costs no memory of its own.
    if (file.size() > 0) {
        if (uchar* mapped = file.map(0, file.size())) {
            input->text_ = std::string_view(reinterpret_cast<const char*>(mapped),
                                            static_cast<std::size_t>(file.size()));
            return input;
        }
    }
    input->bytes_ = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        context.Error("cannot read '" + path + "': " + file.errorString().toStdString());
        return nullptr;
    }
    input->text_ =
        std::string_view(input->bytes_.constData(), static_cast<std::size_t>(input->bytes_.size()));
    return input;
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
    std::map<std::string, int> names; // how many times a name was given
    for (const auto& path : options.Files) {
        // A source file is read as a stream: a large one costs memory for the glyphs it holds, not its size.
        if (path != "-" && HasSourceExtension(path)) {
            std::ifstream in(path, std::ios::binary);
            std::error_code error;
            if (!in || std::filesystem::is_directory(path, error)) {
                const std::string reason = in ? "it is a folder" : std::strerror(errno);
                context.Error("cannot read '" + path + "': " + reason);
                loaded.Status = TLoadStatus::Unreadable;
                continue;
            }
            TReadResult read = ReadSourceArrays(in, path, loaded.Set.Height);
            if (!heightKnown)
                heightFrom = path;
            heightKnown = true;
            Take(read, loaded, names, context);
            continue;
        }
        std::unique_ptr<TInputText> input;
        bool isGlyphFile = false;
        TReadResult read;
        if (path == "-") {
            read = ReadStandardInput(loaded.Set.Height, isGlyphFile);
        } else {
            input = TInputText::Read(path, context);
            if (!input) {
                loaded.Status = TLoadStatus::Unreadable;
                continue;
            }
            isGlyphFile = IsGlyphFile(path, input->Text());
            read = isGlyphFile ? ReadGlyphFile(input->Text(), input->Name)
                               : ReadSourceArrays(input->Text(), input->Name, loaded.Set.Height);
        }
        const std::string inputName = input ? input->Name : "<stdin>";
        if (isGlyphFile) {
            if (!read.HasErrors() && !read.Set.Glyphs.empty()) {
                if (!heightKnown) {
                    loaded.Set.Height = read.Set.Height;
                    heightKnown = true;
                    heightFrom = inputName;
                } else if (read.Set.Height != loaded.Set.Height) {
                    read.Diagnostics.push_back(
                        {TDiagnostic::TSeverity::Error, read.Set.Glyphs.front().Where,
                         "glyphs of 5 x " + std::to_string(read.Set.Height) + " cannot join glyphs of 5 x " +
                             std::to_string(loaded.Set.Height) + " (from " + heightFrom + ")"});
                }
            }
        } else {
            if (!heightKnown)
                heightFrom = inputName;
            heightKnown = true;
        }
        Take(read, loaded, names, context);
    }
    std::vector<TTransform> transforms;
    for (const auto& text : options.Transforms)
        transforms.push_back(*ParseTransform(text));
    ApplyTransforms(loaded.Set, transforms);
    return loaded;
}

int ExitCodeFor(TLoadStatus status) {
    return status == TLoadStatus::Ok ? kExitOk : kExitBadInput;
}
