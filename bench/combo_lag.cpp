// How far the band's notes trail the drums: the program with its screens (offscreen, the
// combo screen in front, or the drum tabs screen with the argument "drums") over the real
// libbeatlink on its capture backend, a hi-hat and a combo note on every step at 250 beats a
// minute, a chord held, the event loop running as in the program. For each step, the time from
// the drum hit (sounded by the library's clock thread) to the first combo note of the same step,
// from the capture timestamps. As the program runs, the combo step is worked out when the clock
// posts StepPrepare and its notes leave with the drums; with the argument "tick" it runs at the
// step's tick on the GUI thread instead. Prints the median, p99 and max over the steps.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "beatlink/beatlink.h"
#include "drums/drum_edit.h"
#include "engine/engine.h"
#include "figures.h"
#include "screens/drum_tab_screen.h"
#include "support/beatlink_capture.h"
#include "support/screen_program.h"

using namespace tunemate;
using Program = tunemate::testing::ScreenProgram<BeatlinkEngine>;

namespace {

constexpr int kSteps = 600;
constexpr int kTempo = 250;
constexpr int kHiHat = 42;

void Key(Program& p, int key, int velocity) {
    p.keyboard(0x90u | static_cast<uint32_t>(key) << 8 | static_cast<uint32_t>(velocity) << 16);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BeatlinkCapture(1);
    BeatlinkSetPoster(&TDrumTab::PostStepTick);

    // The screen in front: the combo screen (its grid, beat indicator and bar number repaint
    // with the steps), or the drum tabs screen with "drums".
    bool drumsInFront = false;
    bool atTheTick = false;
    for (int i = 1; i < argc; ++i) {
        drumsInFront = drumsInFront || std::string(argv[i]) == "drums";
        atTheTick = atTheTick || std::string(argv[i]) == "tick";
    }
    BeatlinkPrepareSteps(atTheTick ? 0 : 1);
    QTemporaryDir scratch;
    Program p(scratch.path());
    if (drumsInFront) {
        p.shell.MoveMainToDrumTabs();
    } else {
        p.shell.MoveMainToCombo();
    }

    DrumEditor& drums = p.program.drumEditor();
    drums.ClearDrums();
    drums.SetTempo(kTempo);
    if (p.state.drums.QuantiseState < 0) drums.ToggleQuantise();
    ProgramState& s = p.state;
    s.input.ThroughChannel = 5;
    s.combo.ComboPrograms = {0, 1, 49, 57, 34, 0, 0, 0, 0};
    s.combo.ComboChannels = {5, 0, 2, 1, 4, 0, 0, 0};
    for (int step = 0; step < 256; ++step) {
        drums.SetDrumCell(step, kHiHat - kFirstDrumKey, 90);
        s.combo.WriteCell(step, 1 + step % 4, 80);
    }
    p.program.comboEditor().Refresh();
    QCoreApplication::processEvents();
    tunemate::testing::TakeAllCaptured();

    // C, E and G below the split point start the band.
    Key(p, 48, 90);
    Key(p, 52, 90);
    Key(p, 43, 90);
    const auto span = std::chrono::milliseconds(60'000 / kTempo / 8 * (kSteps + 8));
    std::vector<BeatlinkMessage> captured;
    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, [&] {
        const std::vector<BeatlinkMessage> more = tunemate::testing::TakeAllCaptured();
        captured.insert(captured.end(), more.begin(), more.end());
    });
    drain.start(100);
    // exit, not quit: quit asks the windows to close first, and the screens refuse.
    QTimer::singleShot(span, &app, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    drain.stop();
    const std::vector<BeatlinkMessage> rest = tunemate::testing::TakeAllCaptured();
    captured.insert(captured.end(), rest.begin(), rest.end());
    p.shell.sequence().StopSequence();
    QCoreApplication::processEvents();

    // Each drum hit, then the first combo note-on before the next hit.
    const int drumChannel = s.link.params().DrumChannel;
    std::vector<double> lagUs;
    uint64_t hitNs = 0;
    bool waiting = false;
    int missing = 0;
    for (const BeatlinkMessage& m : captured) {
        if ((m.status & 0xF0) != 0x90 || m.data2 == 0) continue;
        if ((m.status & 0x0F) == drumChannel) {
            if (waiting) ++missing;
            hitNs = m.ns;
            waiting = true;
        } else if (waiting && (m.status & 0x0F) != s.input.ThroughChannel) {
            lagUs.push_back(static_cast<double>(m.ns - hitNs) / 1000.0);
            waiting = false;
        }
    }
    BeatlinkSetPoster(nullptr);
    if (lagUs.empty()) {
        std::printf("no combo notes were heard\n");
        return 1;
    }
    PrintFigures("combo notes behind the drums", lagUs, "us");
    std::printf(
        "(%s screen in front, combo step %s, %d beats a minute, %zu steps, %d steps without a "
        "combo note)\n",
        drumsInFront ? "drum tabs" : "combo", atTheTick ? "at the tick" : "ahead of the step",
        kTempo, lagUs.size(), missing);
    return 0;
}
