// Cost of one drum step on the real screens: DrumStep (grid playhead, bar number, beat and
// bar lights) plus handling the paint events it causes, over 2000 steps, offscreen. Prints
// the median and p99 in microseconds with the drum tabs screen in front, with the drum grid
// in front, and DrumStep alone without painting.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "figures.h"
#include "support/counting_engine.h"
#include "support/screen_program.h"

using namespace tunemate;

namespace {

constexpr int kSteps = 2000;

using Program = tunemate::testing::ScreenProgram<tunemate::testing::CountingEngine>;

// Times `kSteps` steps through the pattern (1..255, 0, 1, ...), each followed by `after`.
std::vector<double> run(Program& p, const std::function<void()>& after) {
    return TimeEach<std::micro>(kSteps, [&](int i) {
        p.shell.sequence().DrumStep((i + 1) % 256);
        after();
    });
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    Program p(scratch.path());
    const auto paint = [] { QApplication::processEvents(); };

    p.shell.MoveMainToDrumTabs();
    paint();
    run(p, paint);  // warm-up: every light found once, caches filled
    PrintFigures("drum tabs in front: DrumStep + paint", run(p, paint), "us");
    PrintFigures("drum tabs in front: DrumStep alone", run(p, [] {}), "us");
    paint();

    p.shell.MoveDrumTabsToGrid();
    paint();
    run(p, paint);
    PrintFigures("drum grid in front: DrumStep + paint", run(p, paint), "us");
    std::printf("(%d steps each, offscreen platform; engine calls during the runs: %ld)\n", kSteps,
                p.engine.calls);
    return 0;
}
