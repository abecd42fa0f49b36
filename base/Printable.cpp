#include "base/Printable.h"

#include "base/Utf8.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The high nibble comes first, so the byte 0x1b becomes "\x1b".
void AppendByte(std::string& out, unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

bool ReordersText(char32_t code) {
    return (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7f)
                    AppendByte(out, c);
                else
                    out += static_cast<char>(c);
            }
            ++at;
            continue;
        }
        const auto decoded = DecodeUtf8(text, at);
        // A length of 0 stands for a failed decode.
        const auto [code, length] = decoded.value_or(std::pair<char32_t, std::size_t>{0, 0});
        if (length == 0) {
            // Only the lead byte is escaped here; the bytes after it are retried one by one, so a
            // cut "\xe2\x82" comes out as "\xe2\x82".
            AppendByte(out, c);
            ++at;
        } else if (code < 0xa0) { // C1 controls: some terminals act on them
            for (std::size_t i = 0; i < length; ++i)
                AppendByte(out, static_cast<unsigned char>(text[at + i]));
            at += length;
        } else if (ReordersText(code)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(code >> shift) & 15];
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string PrintableExcerpt(std::string_view text, std::size_t maxCharacters) {
    bool cut = false;
    if (const auto end = text.find_first_of("\r\n"); end != std::string_view::npos) {
        text = text.substr(0, end);
        cut = true;
    }
    std::size_t characters = 0;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        // Only lead bytes are counted, so a cut never splits a UTF-8 sequence. The loop stops at
        // the lead of character maxCharacters + 1: with a limit of 2, "abc" gives "ab...". Escapes
        // may make the output longer than the count.
        if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80 && characters++ == maxCharacters) {
            cut = true;
            break;
        }
    }
    return Printable(text.substr(0, at)) + (cut ? "..." : "");
}

std::string PrintableInComment(std::string_view text) {
    std::string out = Printable(text);
    // Every escape ends in a letter or hex digit, so a final backslash can only be one from the
    // input: "C:\" becomes "C:\x5c".
    if (!out.empty() && out.back() == '\\') {
        out.pop_back();
        out += "\\x5c";
    }
    return out;
}
