// Any bytes as a settings file, and one write into it. Reading never fails; a write that the format can
// store succeeds and reads back; everything else in the file stays: every key reads as before, every old
// line is still there in its order (in the file's own encoding and line ends, which stay), and no
// temporary file is left behind. A refused write leaves the file as it was, byte for byte.
//
// Input: section, key and value (each ended by a lone backslash, "\\" for a backslash), then the file.
#include "base/Utf8.h"
#include "platform/ProfileFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 2048;
constexpr std::size_t kMaxPairs = 64;
constexpr std::string_view kBlanks = " \t\r";

// A folder of our own, on a memory file system when there is one: every write syncs.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm")
                                           : std::filesystem::temp_directory_path().string()) +
            "/fuzz_profilefile.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_profilefile: %s\n", what);
        std::abort();
    }
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The file's text as the profile functions read it: without a byte-order mark, and UTF-16 (after its mark)
// as UTF-8, each unpaired surrogate in its own three-byte form.
std::string TextOf(std::string_view bytes, bool& utf16) {
    utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    if (!utf16)
        return std::string(bytes);
    const bool bigEndian = bytes[0] == '\xFE';
    std::vector<std::uint32_t> units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        AppendUtf8(text, code);
    }
    return text;
}

// Whether new text can go into a UTF-16 file: strict UTF-8, no surrogates.
bool StrictUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || i + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t least = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return false;
        i += length;
    }
    return true;
}

// The text's lines without their endings (any CRs at a line's end dropped: appending to a last line that
// had no ending may turn its stray CR into part of a CRLF). A text with CRs and no LF has CR line ends.
std::vector<std::string> Lines(std::string_view content) {
    const char lineBreak =
        content.find('\n') == std::string_view::npos && content.find('\r') != std::string_view::npos ? '\r'
                                                                                                     : '\n';
    std::vector<std::string> lines;
    while (!content.empty()) {
        const std::size_t end = content.find(lineBreak);
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

struct Pair {
    std::string Section;
    std::string Key;
};

// The section and key names as they stand in the file, for reading back.
std::vector<Pair> KeysIn(const std::vector<std::string>& lines) {
    std::vector<Pair> pairs;
    const std::string* section = nullptr;
    for (const std::string& line : lines) {
        const std::string_view text = Trim(line);
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text[0] == '[') {
            section = &line;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (section != nullptr && equals != std::string::npos && pairs.size() < kMaxPairs) {
            const std::string_view header = Trim(*section).substr(1);
            pairs.push_back({std::string(header.substr(0, header.find(']'))), line.substr(0, equals)});
        }
    }
    return pairs;
}

// What the header promises to store: no line breaks or NULs anywhere, no "]" in the section, a key that
// is not blank, has no "=" and cannot be taken for a header or a comment.
bool Storable(std::string_view section, std::string_view key, std::string_view value) {
    constexpr std::string_view kBreaks{"\r\n\0", 3};
    const std::string_view name = Trim(key);
    return section.find_first_of(kBreaks) == std::string_view::npos &&
           section.find(']') == std::string_view::npos &&
           key.find_first_of(kBreaks) == std::string_view::npos && key.find('=') == std::string_view::npos &&
           !name.empty() && name[0] != '[' && name[0] != ';' && name[0] != '#' &&
           value.find_first_of(kBreaks) == std::string_view::npos;
}

// A value that reads back exactly as written: no blanks around it (they are not part of a value) and not
// enclosed in quotes (they are taken off).
bool ReadsBackAsWritten(std::string_view value) {
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return Trim(value) == value && !quoted;
}

// `before` is a subsequence of `after` with at most `inserted` lines added, or the same lines with at most
// one changed.
bool LinesKept(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    if (after.size() == before.size()) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i] ? 1 : 0;
        return changed <= 1;
    }
    if (after.size() < before.size() || after.size() > before.size() + 3)
        return false;
    std::size_t matched = 0;
    for (const std::string& line : after)
        if (matched < before.size() && line == before[matched])
            ++matched;
    return matched == before.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(64);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(kBufferSize + 16);
    const std::string content = input.ConsumeRemainingBytesAsString();

    const std::filesystem::path file = Folder() / "glyphkiln.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        Check(out.good(), "cannot write the input file");
    }
    const std::string path = file.string();

    bool utf16 = false;
    const std::vector<std::string> linesBefore = Lines(TextOf(content, utf16));
    std::vector<Pair> pairs = KeysIn(linesBefore);
    pairs.push_back({section, key});
    std::vector<std::string> valuesBefore;
    for (const Pair& pair : pairs) {
        valuesBefore.push_back(GetPrivateProfileString(pair.Section, pair.Key, "\x01", kBufferSize, path));
        Check(valuesBefore.back().size() < kBufferSize, "a value read is longer than the buffer");
    }

    const bool written = WritePrivateProfileString(section, key, value, path);
    const std::string after = Slurp(file);
    const bool storable = Storable(section, key, value) &&
                          (!utf16 || (StrictUtf8(section) && StrictUtf8(key) && StrictUtf8(value)));
    Check(written == storable, "a write was refused or let through against the rules");
    Check(std::distance(std::filesystem::directory_iterator(Folder()), {}) == 1, "a temporary file was left");
    if (!written) {
        Check(after == content, "a refused write changed the file");
        return 0;
    }

    const std::string readBack = GetPrivateProfileString(section, key, "\x01", kBufferSize, path);
    if (ReadsBackAsWritten(value))
        Check(readBack == value.substr(0, kBufferSize - 1), "the value written does not read back");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string now =
            GetPrivateProfileString(pairs[i].Section, pairs[i].Key, "\x01", kBufferSize, path);
        const bool same = SameName(pairs[i].Section, section) && SameName(pairs[i].Key, key);
        Check(now == (same ? readBack : valuesBefore[i]), "another key changed its value");
    }
    bool stillUtf16 = false;
    const std::vector<std::string> linesAfter = Lines(TextOf(after, stillUtf16));
    Check(stillUtf16 == utf16 &&
              after.starts_with(content.substr(0, utf16                                 ? 2
                                                  : content.starts_with("\xEF\xBB\xBF") ? 3
                                                                                        : 0)),
          "the file's encoding changed");
    Check(LinesKept(linesBefore, linesAfter), "a line of the old file is lost or changed");
    return 0;
}
