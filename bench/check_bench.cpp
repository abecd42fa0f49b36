// The sketch checker on generated sources of growing size: the time per megabyte stays flat when the cost
// is in proportion to the input. Prints figures; fails only on a wrong count of findings.
// Usage: check_bench [LARGEST_MB]   (16 by default: 1, 2, 4, 8 and 16 MB)
#include "check/Check.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// About 1.4 KB of the things a sketch holds: comments, directives, arrays, strings, a class, functions that
// start a display, load characters and print; one mistake (a write(0)) in each block.
std::string Block(int n) {
    const std::string id = std::to_string(n);
    return "// Block " + id +
           ": a display page with its own characters. { } ( ) are not code here.\n"
           "#define PAGE_" +
           id + " " + id +
           "\n"
           "byte glyph" +
           id +
           "[8] = {0b00000, 0b01010, 0b11111, 0b11111, 0b01110, 0b00100, 0, 0};\n"
           "const uint8_t table" +
           id +
           "[][8] PROGMEM = {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}};\n"
           "const char* help" +
           id +
           " = \"lcd.write(0); lcd.createChar(9, x); \\\"quoted\\\"\";\n"
           "/* A block comment that mentions lcd.print(\"\\0\") and createChar(12, y). */\n"
           "struct Page" +
           id +
           " {\n"
           "  int count = 0;\n"
           "  void draw() { lcd.setCursor(0, 1); lcd.print(count); }\n"
           "};\n"
           "void load" +
           id +
           "() {\n"
           "  lcd.begin(16, 2);\n"
           "  for (int i = 0; i < 2; i++) {\n"
           "    lcd.createChar(i + 2, glyph" +
           id +
           ");\n"
           "  }\n"
           "  lcd.createChar(0, glyph" +
           id +
           ");\n"
           "  lcd.home();\n"
           "  lcd.print(F(\"page \"));\n"
           "  lcd.print(PAGE_" +
           id +
           ");\n"
           "  lcd.write(byte(0));\n"
           "  lcd.write(0);\n"
           "  if (millis() > 1000) { delay(10); } else { delay(20); }\n"
           "}\n\n";
}

// Processor time of this process: on a shared machine it moves less with the load than the wall clock.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Source(std::size_t bytes, int& blocks) {
    std::string text = "#include <LiquidCrystal.h>\nLiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n";
    blocks = 0;
    while (text.size() < bytes)
        text += Block(blocks++);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
    std::printf("%8s %10s %10s %12s %10s\n", "MB", "wall ms", "cpu ms", "cpu per MB", "findings");
    for (int mb = 1; mb <= largest; mb *= 2) {
        int blocks = 0;
        const std::string text = Source(static_cast<std::size_t>(mb) << 20, blocks);
        double bestWall = 1e300;
        double bestCpu = 1e300;
        std::size_t found = 0;
        for (int run = 0; run < 3; ++run) {
            const double cpu = CpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            found = CheckSource(text, "bench.ino").size();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            bestWall = std::min(bestWall, took.count());
            bestCpu = std::min(bestCpu, CpuMilliseconds() - cpu);
        }
        const double size = static_cast<double>(text.size()) / (1 << 20);
        std::printf("%8.2f %10.1f %10.1f %12.1f %10zu\n", size, bestWall, bestCpu, bestCpu / size, found);
        if (found != static_cast<std::size_t>(blocks)) {
            std::fprintf(stderr, "expected %d findings (one write(0) per block), got %zu\n", blocks, found);
            return 1;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.0f MB (the largest source held once, its tokens and the checker's tables)\n",
                static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}
