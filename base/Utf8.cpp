/*
 * Decodes one UTF-8 sequence or encodes one code point. DecodeUtf8 takes the length and payload
 * bits from the lead byte, shifts in six bits for each continuation byte, then rejects overlong
 * forms, surrogates and values past U+10FFFF. AppendUtf8 reverses this, choosing the length from
 * the code's range.
 */
#include "base/Utf8.h"

std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text, std::size_t at) {
    // at must be below text.size(); text[at] is read without a check.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return std::make_pair(static_cast<char32_t>(lead), std::size_t{1});
    std::size_t length = 0;
    char32_t code = 0;
    // least is the smallest code the length may carry. Below it the form is overlong: C0 80
    // decodes to 0, which is under 0x80, and is rejected.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        // Lead bytes F5 to F7 pass this mask, but their values start at 0x140000 and fail the
        // U+10FFFF test below.
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence running past the end of the text is cut short.
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return std::make_pair(code, length);
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
