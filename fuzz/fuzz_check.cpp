// Any bytes as a sketch for the checker: it ends, every finding points into the text in order, the
// findings format, and a rule switched off reports nothing.
#include "check/Check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto findings = CheckSource(text, "fuzz.ino");
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int lastLine = 0;
    int lastColumn = 0;
    for (const auto& finding : findings) {
        const int line = finding.Where.Line;
        const int column = finding.Where.Column;
        if (line < 1 || line > lines || column < 1 || static_cast<std::size_t>(column) > size + 1)
            std::abort();
        if (line < lastLine || (line == lastLine && column < lastColumn))
            std::abort();
        lastLine = line;
        lastColumn = column;
        if (finding.Message.empty() || finding.Fix.empty() || FormatFinding(finding).empty())
            std::abort();
    }
    if (FindingsToJson(findings).empty())
        std::abort();
    if (!findings.empty()) {
        TCheckOptions options;
        options.Disable(findings.front().Rule);
        for (const auto& finding : CheckSource(text, "fuzz.ino", options)) {
            if (finding.Rule == findings.front().Rule)
                std::abort();
        }
    }
    return 0;
}
