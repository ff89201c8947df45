// Time to open and to save a full Mate file: every drum cell of columns 0..69 in all 256 steps
// and every combo cell set. Open and Save run whole, from the dialog's answer to the last
// refresh, on the real disk in a scratch home folder; beatlink's calls are counted and
// dropped. Also the writer and the reader alone on a byte buffer. Median of 50 runs each.
//
//   mate_file [folder]   the scratch home goes under `folder` (the system's temporary folder
//                        by default), so a memory file system can tell the program's own time
//                        from the disk's.
#include "files/mate_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/step_numbering.h"
#include "figures.h"
#include "files/mate_files.h"
#include "support/counting_engine.h"
#include "support/mate_rig.h"

namespace {

using namespace tunemate;
namespace fs = std::filesystem;

constexpr int kRuns = 50;

void FillEverything(testing::MateRig<testing::CountingEngine>& rig) {
    for (int step = 0; step < kPatternSteps; ++step) {
        for (int drum = 0; drum < kSavedDrums; ++drum) {
            rig.drums.SetDrumCell(step, drum, 1 + (step + drum) % 127);
        }
        rig.state.combo.WriteCell(step, 1 + step % 10, step % 128);
    }
    for (int drum = 0; drum < kSavedDrums; ++drum) rig.drums.SetDrumPan(drum, drum);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path under = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const fs::path home = under / ("tunemate_mate_bench_" + std::to_string(::getpid()));
    fs::create_directories(home / "MateFile");
    const fs::path started = fs::current_path();
    fs::current_path(home);

    testing::MateRig<testing::CountingEngine> rig;
    rig.state.shell.HomeFolder = home;
    FillEverything(rig);
    const fs::path file = home / "MateFile" / "Full.TMT";
    rig.dialogs.saveFile = file.string();
    rig.dialogs.openFile = file.string();

    const std::vector<double> saves = TimeEach<std::milli>(kRuns, [&](int) {
        rig.dialogs.clear();
        rig.files.Save();
    });
    const uintmax_t size = fs::file_size(file);
    const std::vector<double> opens = TimeEach<std::milli>(kRuns, [&](int) {
        rig.dialogs.clear();
        rig.files.Open();
    });

    std::vector<uint8_t> bytes;
    const std::vector<double> writes =
        TimeEach<std::milli>(kRuns, [&](int) { bytes = WriteMateFile(rig.state).bytes; });
    const std::vector<double> reads = TimeEach<std::milli>(
        kRuns, [&](int) { ReadMateFile(bytes, rig.state, rig.drums, rig.view); });

    // What the safe save's flush to the disk costs: the same bytes written plainly.
    const fs::path plain = home / "MateFile" / "Plain.TMT";
    const std::vector<double> plainWrites = TimeEach<std::milli>(kRuns, [&](int) {
        std::ofstream out(plain, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    });

    std::printf("Mate file of %ju bytes: %d drum hits, %d combo cells (step 253 cannot be kept)\n",
                size, kPatternSteps * kSavedDrums, kPatternSteps - 1);
    PrintFigures("save: dialog answer to file on disk", saves, "ms");
    PrintFigures("open: dialog answer to last refresh", opens, "ms");
    PrintFigures("writer alone, to a byte buffer", writes, "ms");
    PrintFigures("reader alone, from a byte buffer", reads, "ms");
    PrintFigures("same bytes written plainly, no flush", plainWrites, "ms");
    std::printf("beatlink calls counted: %ld\n", rig.engine.calls);

    fs::current_path(started);
    fs::remove_all(home);
    return 0;
}
