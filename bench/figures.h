// How the benchmarks print their figures: one line a measurement, sorted into median, p99
// and max.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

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
