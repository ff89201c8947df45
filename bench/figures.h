// How the benchmarks print their figures: one line a measurement, sorted into median, p99
// and max.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ratio>
#include <vector>

// Runs `body(i)` for i = 0 .. count - 1 and returns how long each run took, in `Unit`s of
// a second (std::micro, std::milli).
template <class Unit>
std::vector<double> TimeEach(int count, const std::function<void(int)>& body) {
    std::vector<double> took;
    took.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body(i);
        took.push_back(
            std::chrono::duration<double, Unit>(std::chrono::steady_clock::now() - start).count());
    }
    return took;
}

inline void PrintFigures(const char* name, std::vector<double> values, const char* unit) {
    if (values.empty()) {
        std::printf("%-44s no samples\n", name);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("%-44s median %8.3f %s   p99 %8.3f %s   max %8.3f %s\n", name,
                values[values.size() / 2], unit, values[values.size() * 99 / 100], unit,
                values.back(), unit);
}

// The process's resident memory in kB (Linux: VmRSS of /proc/self/status), -1 when unknown.
inline long ResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}
