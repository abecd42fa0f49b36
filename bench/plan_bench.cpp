// Planning a program's screens: 100 screens of 20 x 4 in five languages (20 a language, as a menu in each)
// laid out and planned for the
// order listed and for any order, timed (median of 7, no start-up), with the bytes each change of screen
// puts on the bus against reloading every character.
#include "plan/ScreensPlan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Words of thermostat and menu screens, written for this benchmark.
const std::vector<std::vector<std::string>> kWords = {
    {"Heating", "Alarm", "Set", "Room", "Water", "Night", "Day", "Off", "On", "Menu", "Back", "Time"},
    {"Grzanie", "Budzik", "Pokój", "Woda", "Noc", "Dzień", "Wył", "Wł", "Menu", "Wróć", "Czas", "Zażółć"},
    {"Heizung", "Wecker", "Zimmer", "Wasser", "Nacht", "Tag", "Aus", "Ein", "Menü", "Zurück", "Größe"},
    {"Отопление", "Будильник", "Комната", "Вода", "Ночь", "День", "Выкл", "Вкл", "Меню", "Назад", "Время"},
    {"Θέρμανση", "Ξυπνητήρι", "Δωμάτιο", "Νερό", "Νύχτα", "Μέρα", "Κλειστό", "Ανοιχτό", "Μενού", "Πίσω"},
};

// A line of words of one language, up to 20 characters (counted as characters, not bytes).
std::string Line(const std::vector<std::string>& words, unsigned& seed) {
    std::string line;
    int length = 0;
    for (int tries = 0; tries < 8; ++tries) {
        seed = seed * 1103515245u + 12345u;
        const std::string& word = words[(seed >> 16) % words.size()];
        const int wordLength = static_cast<int>(std::count_if(
            word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
        if (length + (length > 0) + wordLength > 20)
            continue;
        line += (length > 0 ? " " : "") + word;
        length += (length > 0) + wordLength;
    }
    return line;
}

TScreensFile Screens(int count) {
    TScreensFile file;
    unsigned seed = 2026;
    for (int s = 0; s < count; ++s) {
        TScreensFileScreen screen;
        screen.Name = "screen " + std::to_string(s + 1);
        screen.Line = s + 1;
        for (int l = 0; l < 4; ++l) {
            screen.Lines.push_back(Line(kWords[static_cast<std::size_t>(s / 20) % kWords.size()], seed));
            screen.LineNumbers.push_back(s + 1);
        }
        file.Screens.push_back(screen);
    }
    return file;
}

} // namespace

int main() {
    const TScreensFile file = Screens(100);
    for (const auto order : {TPlanOrder::Listed, TPlanOrder::Any}) {
        TScreensPlanOptions options;
        options.Columns = 20;
        options.Lines = 4;
        options.Fallback = true; // a Russian screen needs more letters than the slots hold
        options.Order = order;
        std::vector<double> times;
        TScreensPlan plan;
        for (int run = 0; run < 7; ++run) {
            const auto start = std::chrono::steady_clock::now();
            plan = PlanScreens(file, "bench", {kShortGlyphRows, {}}, options);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        if (!plan.Ok()) {
            std::printf("the plan failed: %s\n", plan.Diagnostics.front().Message.c_str());
            return 1;
        }
        std::sort(times.begin(), times.end());
        long loads = 0, naiveLoads = 0, bytes = 0, naiveBytes = 0;
        for (const auto& screen : plan.Screens) {
            loads += static_cast<long>(screen.Loads.size());
            naiveLoads +=
                std::count_if(screen.Wanted.begin(), screen.Wanted.end(), [](int p) { return p >= 0; });
            bytes += ControllerBytesOnEntry(plan, screen);
            naiveBytes += NaiveControllerBytes(plan, screen);
        }
        const double changes = static_cast<double>(plan.Screens.size());
        std::printf(
            "%s: 100 screens of 20 x 4 in 5 languages, %zu characters of their own: planned in %.1f ms "
            "(median of 7)\n",
            order == TPlanOrder::Listed ? "listed order" : "any order", plan.Characters.size(),
            times[times.size() / 2]);
        std::printf("  per change of screen: %.2f characters loaded (reloading all: %.2f), %.0f bytes to the "
                    "controller (%.0f), %.0f on an I2C backpack (%.0f)\n",
                    static_cast<double>(loads) / changes, static_cast<double>(naiveLoads) / changes,
                    static_cast<double>(bytes) / changes, static_cast<double>(naiveBytes) / changes,
                    static_cast<double>(bytes) * kI2cBytesPerControllerByte / changes,
                    static_cast<double>(naiveBytes) * kI2cBytesPerControllerByte / changes);
    }
    return 0;
}
