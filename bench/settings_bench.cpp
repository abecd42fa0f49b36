// A very large settings file: the start-up restore (nine reads) and the close-time save (nine writes) on a
// file of the given size, each in a process of its own, with its time and peak resident memory.
// Usage: settings_bench [MEGABYTES]   (100 by default)
#include "platform/IniFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kKeys[] = {"White", "Yellow", "Black",  "Red",   "BlkYell",
                                 "Green", "Lime",   "clBack", "clText"};

// The peak resident memory of this process so far, in MiB.
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0;
}

// Runs `work` in a child process; prints its time and the peak memory it added to the process.
void Measure(const char* what, const std::function<void()>& work) {
    int report[2];
    if (pipe(report) != 0) {
        std::exit(1);
    }
    const pid_t child = fork();
    if (child == 0) {
        const double before = PeakMiB();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double figures[] = {ms, PeakMiB(), before};
        _exit(write(report[1], figures, sizeof figures) == sizeof figures ? 0 : 1);
    }
    close(report[1]);
    double figures[3] = {};
    const bool read_ = read(report[0], figures, sizeof figures) == sizeof figures;
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("%-34s failed\n", what);
        return;
    }
    std::printf("%-34s %9.0f ms %9.1f MiB peak (%.1f MiB before)\n", what, figures[0], figures[1],
                figures[2]);
}

} // namespace

int main(int argc, char** argv) {
    const long megabytes = argc > 1 ? std::max(1L, std::atol(argv[1])) : 100;
    char folder[] = "/tmp/glyphkiln-settings-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return 1;
    }
    const std::string path = std::string(folder) + "/glyphkiln.ini";
    {
        // Foreign sections and comments around the program's section, half before and half after it.
        std::ofstream file(path, std::ios::binary);
        std::string filler;
        for (int i = 0; filler.size() < (1 << 20); ++i) {
            filler += "; filler " + std::to_string(i) + " " + std::string(60, '.') + "\n[Junk" +
                      std::to_string(i) + "]\nkey=" + std::string(40, 'v') + "\n";
        }
        for (long m = 0; m < megabytes / 2; ++m) {
            file << filler;
        }
        file << "[CGRAM]\nWhite=0\nLime=1\nclBack=clLime\nclText=clBlack\n";
        for (long m = megabytes / 2; m < megabytes; ++m) {
            file << filler;
        }
    }
    std::printf("settings file of %ld MiB\n", megabytes);
    Measure("start-up restore (nine reads)", [&] {
        const TIniFile ini(path);
        std::size_t total = 0;
        for (const char* key : kKeys) {
            total += ini.ReadString("CGRAM", key, "").size();
        }
        if (total == 0) {
            _exit(1);
        }
    });
    Measure("close-time save (nine writes)", [&] {
        TIniFile ini(path);
        for (const char* key : kKeys) {
            ini.WriteString("CGRAM", key, "0");
        }
        ini.UpdateFile();
    });
    unlink(path.c_str());
    rmdir(folder);
    return 0;
}
