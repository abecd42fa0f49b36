#include "schemes/ColorText.h"

#include "base/AsciiText.h"
#include "base/Exceptions.h"

#include <array>

namespace {

// Table order is the order the identifiers were published in; no two names are equal
// even ignoring case and no two values are equal, so a lookup either way finds at most one.
constexpr std::array<TColorIdent, 52> kColorIdents{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuText", clMenuText},
    {"clNone", clNone},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
}};

constexpr bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hex digit, or -1.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One or more hex digits, up to 32 significant bits, as a bit pattern.
std::optional<std::uint32_t> ReadHexDigits(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
    }
    return pattern;
}

// One or more decimal digits as a magnitude, or nothing once it exceeds `limit`.
std::optional<std::uint32_t> ReadDecimalDigits(std::string_view digits, std::uint32_t limit) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        if (!IsDecimalDigit(c))
            return std::nullopt;
        // Checked every digit, so the 64-bit accumulator never gets near overflow.
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(magnitude);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::span<const TColorIdent> ColorIdents() {
    return kColorIdents;
}

std::optional<std::int32_t> ReadInt32Text(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    std::optional<std::uint32_t> magnitude;
    // A lone "0x" is a prefix without digits, so it fails like "$" does.
    if (StartsWith(text, "0x") || StartsWith(text, "0X"))
        magnitude = ReadHexDigits(text.substr(2));
    else if (StartsWith(text, "$") || StartsWith(text, "x") || StartsWith(text, "X"))
        magnitude = ReadHexDigits(text.substr(1));
    else
        magnitude = ReadDecimalDigits(text, negative ? 0x80000000u : 0x7FFFFFFFu);
    if (!magnitude)
        return std::nullopt;

    // Unsigned negation wraps by definition, so "-$80000000" and "-2147483648" need no special case.
    const std::uint32_t pattern = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(pattern);
}

std::string ColorToText(TColor color) {
    for (const TColorIdent& ident : kColorIdents) {
        if (ident.Value == color)
            return std::string(ident.Name);
    }
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const auto pattern = static_cast<std::uint32_t>(color);
    std::string text(9, '$');
    for (int i = 0; i < 8; ++i)
        text[static_cast<std::size_t>(8 - i)] = kHexDigits[(pattern >> (4 * i)) & 0xFu];
    return text;
}

TColor TextToColor(const std::string& text) {
    for (const TColorIdent& ident : kColorIdents) {
        if (EqualIgnoringAsciiCase(text, ident.Name))
            return ident.Value;
    }
    if (const std::optional<std::int32_t> value = ReadInt32Text(text))
        return *value;
    throw EConvertError("'" + text + "' is not a valid integer value");
}
