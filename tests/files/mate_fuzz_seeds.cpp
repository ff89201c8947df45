// mate_fuzz_seeds <folder>: writes the test fixtures' Mate files into `folder`, as the first
// corpus of the Mate file fuzzer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/mate_fixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    const std::vector<uint8_t> rich = tunemate::testing::RichMateFile();
    const std::vector<std::vector<uint8_t>> seeds{
        tunemate::testing::EmptyMateFile(),
        rich,
        std::vector<uint8_t>(rich.begin(), rich.begin() + static_cast<long>(rich.size() / 2)),
        {0, 255, 150, 10, 254},  // a pan beyond the table
    };
    int n = 0;
    for (const auto& seed : seeds) {
        std::ofstream out(folder / ("seed" + std::to_string(n++) + ".TMT"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()),
                  static_cast<std::streamsize>(seed.size()));
        if (!out) return 1;
    }
    return 0;
}
