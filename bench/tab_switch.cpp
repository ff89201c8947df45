// Cost of a tab switch on the drum tabs screen: RepaintDrumTab over all 256 cells plus handling
// the paint events it causes, offscreen, with the screen shown. The two sounds switched
// between have opposite lines, so every cell changes colour at every switch (the worst case).
// Prints the median and p99 in milliseconds, with and without painting, over 500 switches.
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

#include "screens/drum_tab_screen.h"
#include "figures.h"
#include "support/counting_engine.h"
#include "support/screen_program.h"

using namespace tunemate;

namespace {

constexpr int kSwitches = 500;

using Program = tunemate::testing::ScreenProgram<tunemate::testing::CountingEngine>;

// Switches `kSwitches` times between the two sounds, each switch followed by `after`.
std::vector<double> run(TDrumTab& screen, const std::function<void()>& after) {
    return TimeEach<std::milli>(kSwitches, [&](int i) {
        screen.selectDrum(i % 2 == 0 ? 10 : 9);
        after();
    });
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    Program p(scratch.path());
    // Opposite lines: sound 9 on the even steps, sound 10 on the odd ones.
    for (int step = 0; step < 256; ++step)
        p.state.drums.DrumGrid[step][step % 2 == 0 ? 9 : 10] = 96;
    p.shell.MoveMainToDrumTabs();
    auto* screen = qobject_cast<TDrumTab*>(p.windows.window(WindowId::kDrumTab));
    if (screen == nullptr) {
        std::fprintf(stderr, "no drum tabs screen\n");
        return 1;
    }
    const auto paint = [] { QApplication::processEvents(); };
    paint();
    run(*screen, paint);  // warm-up

    const long callsBefore = p.engine.calls;
    PrintFigures("tab switch: RepaintDrumTab + paint", run(*screen, paint), "ms");
    PrintFigures("tab switch: RepaintDrumTab alone", run(*screen, [] {}), "ms");
    paint();
    std::printf("(%d switches each, offscreen platform; engine calls during the runs: %ld)\n",
                kSwitches, p.engine.calls - callsBefore);
    return 0;
}
