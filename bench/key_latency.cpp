// From key in to note out inside the program: the program with its screens (offscreen, the
// drum tabs screen in front) over the real libbeatlink on its capture backend, the band
// playing at 250 beats a minute with a chord held, three harmony voices on. A thread stands
// in for the MIDI input device's own: it stamps the time and calls the input device's deliver
// function (which posts the key to the input window) while the GUI thread runs its event
// loop. For each melody key, the time from that call to the through note's send and to the
// send of the last of its harmony notes, from the capture's timestamps; no MIDI port or JACK
// period is part of it.
//
//   key_latency [keys]     default 2000
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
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
using tunemate::testing::MonotonicNs;

namespace {

constexpr int kTempo = 250;
constexpr int kThroughCh = 5;
constexpr int kHiHat = 42;

struct Played {
    uint64_t ns;  // when the deliver function was called
    int note;
    int velocity;  // one of its own among its neighbours, to tell its notes apart
};

uint32_t Pack(int key, int velocity) {
    return 0x90u | static_cast<uint32_t>(key) << 8 | static_cast<uint32_t>(velocity) << 16;
}

}  // namespace

int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (keys <= 0) {
        std::fprintf(stderr, "usage: key_latency [keys]   (a positive count; default 2000)\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BeatlinkCapture(1);
    BeatlinkPrepareSteps(1);  // as the program runs: each step's band notes leave with its drums
    BeatlinkSetPoster(&TDrumTab::PostStepTick);

    QTemporaryDir scratch;
    Program p(scratch.path());
    p.shell.MoveMainToDrumTabs();

    DrumEditor& drums = p.program.drumEditor();
    drums.ClearDrums();
    drums.SetTempo(kTempo);
    if (p.state.drums.QuantiseState < 0) drums.ToggleQuantise();
    ProgramState& s = p.state;
    s.input.ThroughChannel = kThroughCh;
    s.combo.ComboPrograms = {0, 1, 49, 57, 34, 0, 0, 0, 0};
    s.combo.ComboChannels = {kThroughCh, 0, 2, 1, 4, 0, 0, 0};
    for (int step = 0; step < 256; ++step) {
        drums.SetDrumCell(step, kHiHat - kFirstDrumKey, 90);
        s.combo.WriteCell(step, 1 + step % 4, 80);
    }
    s.input.AutoNotesOn = true;
    s.live.AutoVoices = 3;
    QCoreApplication::processEvents();
    tunemate::testing::TakeAllCaptured();

    // The left hand holds C7: the band runs, the harmony has four chord notes to draw on.
    for (int key : {48, 52, 43, 46}) p.keyboard(Pack(key, 90));

    std::vector<Played> played(static_cast<size_t>(keys));
    std::vector<BeatlinkMessage> captured;
    captured.reserve(1 << 20);
    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, [&] {
        const std::vector<BeatlinkMessage> more = tunemate::testing::TakeAllCaptured();
        captured.insert(captured.end(), more.begin(), more.end());
    });
    drain.start(20);

    std::thread keyboard([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the band gets going
        std::minstd_rand dice(7);
        for (int i = 0; i < keys; ++i) {
            const int note = 60 + static_cast<int>(dice() % 25);
            const int velocity = 20 + i % 100;
            played[static_cast<size_t>(i)] = {MonotonicNs(), note, velocity};
            p.keyboard(Pack(note, velocity));
            std::this_thread::sleep_for(std::chrono::milliseconds(4 + dice() % 9));
            p.keyboard(Pack(note, 0));
            std::this_thread::sleep_for(std::chrono::milliseconds(2 + dice() % 9));
        }
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    app.exec();
    keyboard.join();
    drain.stop();
    p.shell.sequence().StopSequence();
    QCoreApplication::processEvents();
    const std::vector<BeatlinkMessage> rest = tunemate::testing::TakeAllCaptured();
    captured.insert(captured.end(), rest.begin(), rest.end());
    BeatlinkSetPoster(nullptr);

    // For each key: its note-on on the through channel, then the harmony note-ons of the same
    // velocity that follow it on that channel before the next through key.
    std::vector<double> throughUs, harmonyUs;
    size_t at = 0;
    int missing = 0;
    const uint8_t noteOn = 0x90 | kThroughCh;
    for (const Played& key : played) {
        while (at < captured.size() &&
               !(captured[at].ns >= key.ns && captured[at].status == noteOn &&
                 captured[at].data1 == key.note && captured[at].data2 == key.velocity)) {
            ++at;
        }
        if (at == captured.size()) {
            ++missing;
            at = 0;
            continue;
        }
        throughUs.push_back(static_cast<double>(captured[at].ns - key.ns) / 1000.0);
        uint64_t lastHarmony = 0;
        for (size_t i = at + 1; i < captured.size(); ++i) {
            const BeatlinkMessage& m = captured[i];
            if (m.status != noteOn) continue;
            if (m.data2 != key.velocity) break;  // the next key, or its release
            lastHarmony = m.ns;
        }
        if (lastHarmony != 0)
            harmonyUs.push_back(static_cast<double>(lastHarmony - key.ns) / 1000.0);
        ++at;
    }
    std::printf("key in to note out: %d melody keys at %d beats a minute, the band playing\n", keys,
                kTempo);
    PrintFigures("deliver call to through note sent", throughUs, "us");
    PrintFigures("deliver call to last harmony note sent", harmonyUs, "us");
    if (missing > 0) std::printf("(%d keys whose through note was not found)\n", missing);
    return missing == 0 ? 0 : 1;
}
