// Laying out a 20 x 4 screen of text in the user's language (letters the ROM lacks composed and given
// slots) beside a plain ASCII screen, in one run: the median time of one layout after the tables are read,
// so that start-up is not counted. Prints figures; fails only when a layout fails.
// Usage: text_bench [ROUNDS]   (2000 by default)
#include "display/TextLayout.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double MedianMicroseconds(const std::vector<std::string>& lines, const TGlyphSet& set,
                          const TTextLayoutOptions& options, int rounds) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto layout = LayOutText(lines, set, options);
        const auto end = std::chrono::steady_clock::now();
        if (!layout.Error.empty()) {
            std::fprintf(stderr, "text_bench: %s\n", layout.Error.c_str());
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<std::size_t>(rounds / 2)];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    TGlyphSet set; // no glyphs of the user's: all eight slots are the text's
    TTextLayoutOptions options;
    options.Columns = 20;
    options.Lines = 4;
    const std::vector<std::string> ascii = {"Temperature  21.5 C", "Humidity     48 %", "Pressure   1013 hPa",
                                            "Wind NE      12 km/h"};
    // Polish and Russian: more letters the ROM lacks than there are slots, so --fallback decides too.
    const std::vector<std::string> text = {"Zażółć gęślą jaźń", "Łódź: 21°C, wiatr", "Привет, мир! Тепло",
                                           "Влажность 48%"};
    options.Fallback = true;
    // The ROM tables and the supplement are read once, by the first layout.
    const auto first = std::chrono::steady_clock::now();
    LayOutText(text, set, options);
    const double startUp =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - first).count();
    const double plain = MedianMicroseconds(ascii, set, options, rounds);
    const double other = MedianMicroseconds(text, set, options, rounds);
    std::printf("20 x 4 screen laid out, median of %d: plain ASCII %.1f us, Polish and Russian %.1f us "
                "(the first layout, reading the tables: %.0f us)\n",
                rounds, plain, other, startUp);
    return 0;
}
