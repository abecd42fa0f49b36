// The strings a display prints:
// - nul-in-string: a zero byte ends a C string, so print shows nothing after it.
// - hex-escape: \x takes every hex digit that follows, so "\x00C" is one character (0x0C), not character 0
//   and a C, and "\x01Fan" is 0x1F and "an".
#include "check/rules/Rules.h"
#include "check/rules/Support.h"

#include "csource/Literals.h"

#include <cstdio>
#include <functional>

namespace {

// The string literal tokens of a print/println/write argument: "a" "b", F("..."), PSTR("...").
void ForEachPrintedString(const TSketchIndex& index,
                          const std::function<void(const TCall&, std::size_t)>& each) {
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            const std::string_view method = index.Text(call.Method);
            // Only a one-argument print, println or write on an object the index ties to a display
            // goes on; a plain call, other methods and calls with more arguments, such as print(x,
            // HEX), are skipped.
            if (call.Plain || call.Args.size() != 1 || index.DisplayOf(call) == nullptr ||
                (method != "print" && method != "println" && method != "write"))
                continue;
            auto [b, e] = call.Args[0];
            // An argument wholly wrapped in F(...) or PSTR(...) is unwrapped: the wrapper's
            // closing parenthesis must be the argument's last token, so F("a") + x is left as it
            // is. For F ( "ab" ) the range of 4 tokens shrinks to the one string token.
            if (e - b >= 3 && index.IsIdentifier(b) && (index.Text(b) == "F" || index.Text(b) == "PSTR") &&
                index.Is(b + 1, "(") && index.Match(b + 1) == e - 1) {
                b += 2;
                e -= 1;
            }
            // Starts false on an empty range such as F(), so only an argument made of string
            // literal tokens alone, e.g. "a" "b", goes on; any other token drops the whole call.
            bool strings = b < e;
            for (std::size_t k = b; k < e; ++k)
                strings = strings && index.At(k).Kind == TTokenKind::String;
            if (!strings)
                continue;
            // Each literal token is handed over separately, so a reported offset is within that
            // one token's text.
            for (std::size_t k = b; k < e; ++k)
                each(call, k);
        }
    }
}

} // namespace

void CheckNulInString(const TSketchIndex& index, TReport& report) {
    ForEachPrintedString(index, [&](const TCall& call, std::size_t token) {
        for (const auto& c : StringLiteralBytes(index.Text(token))) {
            if (c.Value != 0)
                continue;
            const std::string object(index.Text(call.Receiver));
            report.WarnInside(TCheckRule::NulInString, token, c.Offset,
                              "a zero byte in the string that " + index.CallText(call) +
                                  " is given ends the string here: the rest is not shown",
                              "print the parts on each side separately, and character 0 with " + object +
                                  ".write(byte(0))");
            // Only the first zero byte of a token is reported; the return leaves only this token's
            // call of the lambda, so later tokens of the same argument are still checked.
            return;
        }
    });
}

void CheckHexEscape(const TSketchIndex& index, TReport& report) {
    ForEachPrintedString(index, [&](const TCall& call, std::size_t token) {
        const std::string_view text = index.Text(token);
        for (const auto& c : StringLiteralBytes(text)) {
            // Escapes of one or two hex digits are read as written; every escape with three or
            // more digits is reported, not only the first in the token.
            if (c.HexDigits <= 2)
                continue;
            const std::string spelled(text.substr(c.Offset, c.Length));
            // The escape cut back to its first two digits: for "\x01F" (5 characters, 3 digits)
            // meant is "\x01", and rest below is "F", the digits the escape swallowed.
            const std::string meant(
                text.substr(c.Offset, c.Length - static_cast<std::size_t>(c.HexDigits - 2)));
            const std::string rest(text.substr(c.Offset + meant.size(), c.Length - meant.size()));
            char value[8];
            // Masked to at most four hex digits, so "0xFFFF" and its terminator fit the 8-byte
            // buffer.
            std::snprintf(value, sizeof value, "0x%02X", static_cast<unsigned>(c.Value & 0xFFFF));
            const std::string object(index.Text(call.Receiver));
            // "\x00C" meant character 0 and "C"; the first two digits say so, however many follow.
            const bool zeroMeant = DigitsValue(std::string_view(spelled).substr(2, 2), 16) == 0;
            report.WarnInside(TCheckRule::HexEscape, token, c.Offset,
                              "\"" + spelled + "\" is one character, " + value +
                                  ": \\x takes every hex digit that follows, not only two",
                              zeroMeant ? "show character 0 with " + object + ".write(byte(0)) and print \"" +
                                              rest + "\" after it"
                                        : "end the string after the escape and start a new one: \"" + meant +
                                              "\" \"" + rest + "...\"");
        }
    });
}
