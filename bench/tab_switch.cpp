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

#include "app/demo_files.h"
#include "app/screen_set_window.h"
#include "app/shell.h"
#include "drums/drum_tab_screen.h"
#include "live/midi_input.h"

using namespace tunemate;

namespace {

constexpr int kSwitches = 500;

// The five calls, counted and dropped.
class QuietEngine final : public Engine {
  public:
    void MessagePost(void*) override { ++calls; }
    void Params(const EngineParams&) override { ++calls; }
    void ShortMidiMsg(int32_t, int32_t, int32_t) override { ++calls; }
    void MidiPanic() override { ++calls; }
    void MidiOutTest() override { ++calls; }
    long calls = 0;
};

class QuietDialogs final : public UserDialogs {
  public:
    void beep(BeepKind) override {}
    void message(const std::string&, const std::string&, BoxIcon) override {}
    Answer askYesNoCancel(const std::string&, const std::string&, BoxIcon) override {
        return Answer::kNo;
    }
};

class SilentInputDevice final : public MidiInputDevice {
  public:
    std::string open(int, MidiDeliver) override { return {}; }
    bool start() override { return true; }
    bool stop() override { return true; }
    bool reset() override { return true; }
    bool close() override { return true; }
};

class InstantClock final : public TickClock {
  public:
    uint64_t tickCountMs() const override { return now; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint64_t now = 0;
};

struct Program {
    QuietEngine engine;
    ProgramState state{engine};
    QuietDialogs dialogs;
    InstantClock clock;
    MidiInput input{state, dialogs, std::make_unique<SilentInputDevice>()};
    ScreenSet windows{state, input};
    Shell shell{state, windows, windows.lights(), input, dialogs, clock};

    Program() {
        windows.attach(shell);
        windows.setQuitAction([] {});
        shell.StartUp();
    }
};

double millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void report(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-42s median %6.3f ms   p99 %6.3f ms   max %6.3f ms\n", name, ms[ms.size() / 2],
                ms[ms.size() * 99 / 100], ms.back());
}

// Switches `kSwitches` times between the two sounds, each switch followed by `after`.
std::vector<double> run(TDrumTab& screen, const std::function<void()>& after) {
    std::vector<double> ms;
    ms.reserve(kSwitches);
    for (int i = 0; i < kSwitches; ++i) {
        const int drum = i % 2 == 0 ? 10 : 9;
        const auto start = std::chrono::steady_clock::now();
        screen.selectDrum(drum);
        after();
        ms.push_back(millis(std::chrono::steady_clock::now() - start));
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    const std::filesystem::path home = std::filesystem::path(scratch.path().toStdString()) / "Home";
    MakeDemoFiles(home);
    std::filesystem::current_path(home);

    Program p;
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
    report("tab switch: RepaintDrumTab + paint", run(*screen, paint));
    report("tab switch: RepaintDrumTab alone", run(*screen, [] {}));
    paint();
    std::printf("(%d switches each, offscreen platform; engine calls during the runs: %ld)\n",
                kSwitches, p.engine.calls - callsBefore);
    return 0;
}
