/*
 * Checks a display size typed as COLUMNSxLINES against the controller's limits, and words the one
 * refusal that every command gives for 5 x 10 characters on a display of more than one line.
 */
#include "display/Controller.h"

#include <string>

TParsed<TDisplaySize> ParseDisplaySize(std::string_view text) {
    const std::string expected = "expected COLUMNSxLINES such as 16x2 or 20x4";
    // The first x or X splits the text into columns and lines, and each part is trimmed before it
    // is read as a decimal number.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return Failed<TDisplaySize>("malformed display size '" + std::string(text) + "' (" + expected + ")");
    const auto columns = ParseDecimal(TrimBlanks(text.substr(0, x)));
    const auto lines = ParseDecimal(TrimBlanks(text.substr(x + 1)));
    if (!columns || !lines)
        return Failed<TDisplaySize>("malformed display size '" + std::string(text) + "' (" + expected + ")");
    // The range tests come first, so the product is taken only of values up to 40 and 4: 40x2
    // passes at 80 characters, and 40x4 fails at 160.
    if (*columns < 1 || *columns > kMaxColumns || *lines < 1 || *lines > kMaxLines ||
        *columns * *lines > kDisplayRam)
        return Failed<TDisplaySize>(
            "display size '" + std::string(text) +
            "' is not one the controller drives (1 to 40 columns, 1 to 4 lines, at most 80 "
            "characters)");
    return {TDisplaySize{*columns, *lines}, ""};
}

std::string TallFontLinesRefusal(int height, int rows) {
    // Only the tall height on a display of more than one line is refused; a 5 x 8 set, or any set
    // on a one-line display, gets the empty string.
    if (height != kTallGlyphRows || rows == 1)
        return {};
    return "5 x 10 characters need a display driven as one line (for example --size 16x1): the controller "
           "shows the 5 x 10 font only then, and the libraries ignore it on a display of " +
           std::to_string(rows) + " lines";
}
