// A long evening at the keyboard: the program with its screens (offscreen, the drum tabs
// screen in front) over the real libbeatlink on its capture backend, 250 beats a minute, the
// four parts and a drum pattern playing, the left hand changing chords every two seconds
// (C7, F, G7, Am7: three- and four-note chords, so the piano walks and the bass picks among
// four tones), the right hand playing a melody key every two seconds, held for a second and
// a half across the chord change, with three harmony voices joining under it (damping off).
// Keys travel the keyboard's path (posted to the input window).
//
//   soak [seconds] [tick]     default 600; "tick": the combo step at each step's tick, rather
//                             than worked out just ahead of the step as the program does
//
// Prints the step clock's drift and step interval error over the run, the resident memory at
// the start and at the end, the most notes sounding at once, the notes still sounding just
// before the final stop and after it (must be 0), and the note-ons of notes already sounding.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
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
using tunemate::testing::MonotonicNs;
using tunemate::testing::SoundingNotes;
using tunemate::testing::TickLog;

namespace {

constexpr int kTempo = 250;
constexpr int64_t kPeriodNs = 60'000'000'000LL / (kTempo * 8);
constexpr int kThroughCh = 5;
constexpr int kKick = 36, kSnare = 38, kHiHat = 42;

// Below the split point (54): C7, F, G7, Am7.
const std::vector<std::vector<int>> kChords = {
    {48, 52, 43, 46}, {41, 45, 48}, {43, 47, 50, 41}, {45, 48, 52, 43}};
const std::vector<int> kMelody = {72, 74, 76, 77, 79, 77, 76, 74};

// Made before the run (with room for `seconds` of steps and more), so that the memory it
// takes is there at the start.
TickLog& Ticks(double seconds = 0) {
    static TickLog log(static_cast<size_t>(seconds * 1e9 / kPeriodNs * 1.1) + 4096);
    return log;
}

void StampAndPost(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    Ticks().record(message, wparam);
    TDrumTab::PostStepTick(window, message, wparam, lparam);
}

void Key(Program& p, int key, int velocity) {
    p.keyboard(0x90u | static_cast<uint32_t>(key) << 8 | static_cast<uint32_t>(velocity) << 16);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: soak [seconds]   (a positive duration; default 600)\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Ticks(seconds);
    BeatlinkCapture(1);
    // As the program runs: each step's band notes leave with its drums.
    const bool atTheTick = argc > 2 && std::string(argv[2]) == "tick";
    BeatlinkPrepareSteps(atTheTick ? 0 : 1);
    BeatlinkSetPoster(&StampAndPost);

    QTemporaryDir scratch;
    Program p(scratch.path());
    p.shell.MoveMainToDrumTabs();

    DrumEditor& drums = p.program.drumEditor();
    drums.ClearDrums();
    drums.SetTempo(kTempo);
    if (p.state.drums.QuantiseState < 0) drums.ToggleQuantise();
    for (int step = 1; step <= 32; step += 4) drums.SetDrumCell(step, kHiHat - kFirstDrumKey, 70);
    for (int step : {1, 17}) drums.SetDrumCell(step, kKick - kFirstDrumKey, 110);
    for (int step : {9, 25}) drums.SetDrumCell(step, kSnare - kFirstDrumKey, 100);

    ProgramState& s = p.state;
    s.input.ThroughChannel = kThroughCh;
    s.combo.ComboPrograms = {0, 1, 49, 57, 34, 0, 0, 0, 0};
    s.combo.ComboChannels = {kThroughCh, 0, 2, 1, 4, 0, 0, 0};
    s.combo.OctaveBase = {60, 72, 48, 36, 60};
    s.combo.ComboCells.fill(0);
    for (int step = 1; step < 256; step += 4) s.combo.WriteCell(step, 1 + (step / 4) % 10, 80);
    s.input.AutoNotesOn = true;
    s.live.AutoVoices = 3;
    s.live.Damp = -1;
    QCoreApplication::processEvents();
    tunemate::testing::TakeAllCaptured();
    const long rssStartKb = ResidentKb();

    SoundingNotes notes;
    auto drain = [&] {
        for (const BeatlinkMessage& m : tunemate::testing::TakeAllCaptured()) notes.take(m);
    };

    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    const auto end =
        begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto twoSeconds = std::chrono::seconds(2);
    auto nextChord = begin;
    auto nextMelody = begin + std::chrono::seconds(1);
    auto melodyOff = Clock::time_point::max();
    auto nextDrain = begin;
    size_t chord = 0, melody = 0;
    const std::vector<int>* held = nullptr;
    int melodyKey = -1;
    while (Clock::now() < end) {
        const auto now = Clock::now();
        if (now >= nextChord) {
            if (held) {
                for (int k : *held) Key(p, k, 0);
            }
            held = &kChords[chord++ % kChords.size()];
            for (int k : *held) Key(p, k, 90);
            nextChord += twoSeconds;
        }
        if (now >= nextMelody) {
            melodyKey = kMelody[melody++ % kMelody.size()];
            Key(p, melodyKey, 100);
            melodyOff = now + std::chrono::milliseconds(1500);
            nextMelody += twoSeconds;
        }
        if (now >= melodyOff) {
            Key(p, melodyKey, 0);
            melodyOff = Clock::time_point::max();
        }
        if (now >= nextDrain) {
            drain();
            nextDrain += std::chrono::milliseconds(100);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    // The hands leave the keyboard, then the stop.
    if (held) {
        for (int k : *held) Key(p, k, 0);
    }
    if (melodyOff != Clock::time_point::max()) Key(p, melodyKey, 0);
    QCoreApplication::processEvents();
    drain();
    const size_t beforeStop = notes.count();
    const long rssEndKb = ResidentKb();
    p.shell.sequence().StopSequence();
    const auto settle = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < settle) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    drain();
    BeatlinkSetPoster(nullptr);

    const size_t ticks = Ticks().count();
    if (ticks < 2) {
        std::printf("the clock posted no steps\n");
        return 1;
    }
    std::vector<double> errorUs;
    for (size_t i = 1; i < ticks; ++i) {
        const double interval = static_cast<double>(Ticks()[i].ns - Ticks()[i - 1].ns);
        errorUs.push_back(std::abs(interval - static_cast<double>(kPeriodNs)) / 1000.0);
    }
    const double driftUs = (static_cast<double>(Ticks()[ticks - 1].ns - Ticks()[0].ns) -
                            static_cast<double>(ticks - 1) * static_cast<double>(kPeriodNs)) /
                           1000.0;

    std::printf("soak: %.0f s at %d beats a minute, %zu steps, a chord every 2 s\n", seconds,
                kTempo, ticks);
    PrintFigures("step interval error", errorUs, "us");
    const auto late = [&](double us) {
        return std::count_if(errorUs.begin(), errorUs.end(), [us](double e) { return e > us; });
    };
    std::printf("%-44s %ld over 1 ms, %ld over 50 ms\n", "step intervals off", late(1000.0),
                late(50000.0));
    std::printf("%-44s %.1f us over %.0f s\n", "drift of the last step", driftUs,
                static_cast<double>(Ticks()[ticks - 1].ns - Ticks()[0].ns) / 1e9);
    std::printf("%-44s start %ld kB   end %ld kB\n", "resident memory", rssStartKb, rssEndKb);
    std::printf("%-44s %zu\n", "most notes sounding at once", notes.most);
    std::printf("%-44s %zu\n", "notes sounding before the final stop", beforeStop);
    std::printf("%-44s %zu\n", "note-ons without a release after the stop", notes.count());
    std::printf("%-44s %zu\n", "note-ons of a note already sounding", notes.struckAgain);
    for (int channel = 0; channel < 16; ++channel) {
        if (notes.struckAgainOn[channel] > 0) {
            std::printf("  on channel %d: %zu\n", channel + 1, notes.struckAgainOn[channel]);
        }
    }
    for (const auto& [channel, key] : notes.list()) {
        std::printf("  still sounding: channel %d key %d\n", channel + 1, key);
    }
    return notes.count() == 0 ? 0 : 1;
}
