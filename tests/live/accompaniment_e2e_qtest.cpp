// End to end: the program's windows over the real libbeatlink on its capture backend. Keys
// travel the keyboard's path (posted to the input window), steps travel the clock's path
// (posted to the drum tabs window), and what the band plays is read back from the capture.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "beatlink/beatlink.h"
#include "core/step_numbering.h"
#include "drums/drum_edit.h"
#include "engine/engine.h"
#include "screens/drum_tab_screen.h"
#include "support/beatlink_capture.h"
#include "support/null_views.h"
#include "support/screen_program.h"

using namespace tunemate;
using Program = tunemate::testing::ScreenProgram<BeatlinkEngine>;

namespace {

using tunemate::testing::MonotonicNs;
using tunemate::testing::PostedTicks;
using tunemate::testing::TakeAllCaptured;

// Every StepTick, stamped as the clock thread posts it, then handed on to the window.
void StampAndPost(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    PostedTicks().record(message, wparam);
    TDrumTab::PostStepTick(window, message, wparam, lparam);
}

// Runs the event loop until `ticks` steps have been posted (or a generous time is up).
bool RunSteps(size_t ticks) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (PostedTicks().count() < ticks) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void RunFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Waits, handling nothing, until the clock posts a step that sounds a beat (1, 9, 17, 25);
// whatever is played now is handled right after that step, as a key struck on the beat is.
bool AwaitBeatStep() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const size_t seen = PostedTicks().count();
    while (std::chrono::steady_clock::now() < deadline) {
        const size_t n = PostedTicks().count();
        if (n > seen && PostedTicks()[n - 1].step % 8 == 1) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

// A key on MIDI channel 1, as the keyboard delivers it.
void Key(Program& p, int key, int velocity) {
    p.keyboard(0x90u | static_cast<uint32_t>(key) << 8 | static_cast<uint32_t>(velocity) << 16);
}

constexpr int kPianoCh = 0, kBrassCh = 1, kStringsCh = 2, kBassCh = 4, kThroughCh = 5;
constexpr int kKick = 36, kKickDrum = kKick - kFirstDrumKey;
constexpr int kCellVolume = 80;
constexpr std::array<int, 4> kBeats = {1, 9, 17, 25};

// A note-on heard, under the step whose tick came last before it (the step that the
// program played it at) and the one whose tick followed it (the step that the library's
// clock played it at: drum hits go out just before their tick).
struct Heard {
    int step;
    int nextStep;
    int channel;
    int key;
    int velocity;
    uint64_t ns;
};

}  // namespace

class AccompanimentEndToEnd : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        BeatlinkCapture(1);
        BeatlinkSetPoster(&StampAndPost);
    }
    void cleanupTestCase() {
        BeatlinkSetPoster(nullptr);
        BeatlinkCapture(0);
    }

    void aChordAndAMelodyKeyPlayTheWholeBand() {
        QTemporaryDir scratch;
        Program p(scratch.path().toStdString());
        QVERIFY(p.keyboard != nullptr);

        // One bar at 150 beats a minute; a kick and a combo chord on every beat. The parts on
        // their usual channels, the melody on channel 6, three harmony voices (as the
        // one-finger C command leaves it).
        tunemate::testing::NullDrumView drumView;
        DrumEditor drums(p.state, drumView);
        drums.ClearDrums();
        drums.SetTempo(150);
        if (p.state.drums.QuantiseState < 0) drums.ToggleQuantise();
        for (int beat : kBeats) drums.SetDrumCell(beat, kKickDrum, 100);
        ProgramState& s = p.state;
        s.input.ThroughChannel = kThroughCh;
        s.combo.ComboPrograms = {0, 1, 49, 57, 34, 0, 0, 0, 0};
        s.combo.ComboChannels = {kThroughCh, kPianoCh, kStringsCh, kBrassCh, kBassCh, 0, 0, 0};
        s.combo.OctaveBase = {60, 72, 48, 36, 60};
        s.combo.ComboCells.fill(0);
        for (int beat : kBeats) s.combo.WriteCell(beat, 5, kCellVolume);  // the chord
        s.live.AutoVoices = 3;
        s.input.AutoNotesOn = true;
        QCoreApplication::processEvents();
        TakeAllCaptured();
        PostedTicks().clear();

        // The left hand: C, E and the G below, under the split point. The third key starts
        // the band.
        Key(p, 48, 90);
        Key(p, 52, 90);
        Key(p, 43, 90);
        QVERIFY(RunSteps(40));
        QVERIFY(s.sequence.SequenceRunning);
        // The right hand: C above, held for a few steps, then let go.
        Key(p, 72, 100);
        QVERIFY(RunSteps(48));
        Key(p, 72, 0);
        QVERIFY(RunSteps(52));
        const uint64_t stopNs = MonotonicNs();
        p.shell.sequence().StopSequence();
        RunFor(std::chrono::milliseconds(300));
        const size_t ticks = PostedTicks().count();

        const std::vector<BeatlinkMessage> captured = TakeAllCaptured();
        std::vector<Heard> heard;
        tunemate::testing::SoundingNotes sounding;
        size_t tick = 0;
        for (const BeatlinkMessage& m : captured) {
            const int kind = m.status & 0xF0;
            const int channel = m.status & 0x0F;
            sounding.take(m);
            if (kind != 0x90 || m.data2 == 0) continue;
            while (tick < ticks && PostedTicks()[tick].ns <= m.ns) ++tick;
            heard.push_back({tick > 0 ? PostedTicks()[tick - 1].step : -1,
                             tick < ticks ? PostedTicks()[tick].step : -1, channel, m.data1,
                             m.data2, m.ns});
        }

        // The drums: the kick on the beats, on the drum channel, and nothing else.
        QVERIFY(!heard.empty());
        std::set<int> kickSteps;
        for (const Heard& h : heard) {
            if (h.channel != s.link.params().DrumChannel) continue;
            QCOMPARE(h.key, kKick);
            kickSteps.insert(h.nextStep);
        }
        QCOMPARE(kickSteps, std::set<int>(kBeats.begin(), kBeats.end()));

        // The chord parts: C, E, G and the C above from each part's base, on every beat after
        // the chord came.
        const std::map<int, std::set<int>> chordOf = {{kPianoCh, {60, 64, 67, 72}},
                                                      {kStringsCh, {72, 76, 79, 84}},
                                                      {kBrassCh, {48, 52, 55, 60}}};
        std::map<int, std::map<int, std::set<int>>> partNotes;  // channel, step, keys
        std::set<int> bassSteps;
        for (const Heard& h : heard) {
            if (h.channel == kBassCh) {
                QVERIFY2(std::set<int>({0, 4, 7}).count(h.key % 12), "bass off the chord");
                QCOMPARE(h.velocity, std::min(127, kCellVolume + 25));
                bassSteps.insert(h.step);
            }
            if (!chordOf.count(h.channel)) continue;
            QCOMPARE(h.velocity, kCellVolume);
            partNotes[h.channel][h.step].insert(h.key);
        }
        for (const auto& [channel, chord] : chordOf) {
            QVERIFY2(partNotes[channel].size() >= 4, "a part missed its beats");
            for (const auto& [step, keys] : partNotes[channel]) {
                QVERIFY2(std::find(kBeats.begin(), kBeats.end(), step) != kBeats.end(),
                         "a part played off the beat");
                QCOMPARE(keys, chord);
            }
        }
        QVERIFY(bassSteps.size() >= 4);
        for (int step : bassSteps) {
            QVERIFY(std::find(kBeats.begin(), kBeats.end(), step) != kBeats.end());
        }

        // The melody on the through channel, untransposed, with E and G under it and the C
        // an octave down.
        std::multiset<int> through;
        for (const Heard& h : heard) {
            if (h.channel == kThroughCh) through.insert(h.key);
        }
        QCOMPARE(through, (std::multiset<int>{60, 64, 67, 72}));

        // After the stop nothing starts, and nothing is left sounding.
        for (const Heard& h : heard) QVERIFY2(h.ns < stopNs, "a note after the stop");
        QVERIFY2(sounding.count() == 0, "notes left sounding after the stop");
        QVERIFY(!s.sequence.SequenceRunning);
    }

    void aChordAfterTheEndOfTheSongKeepsTheBeat() {
        QTemporaryDir scratch;
        Program p(scratch.path().toStdString());
        ProgramState& s = p.state;

        // A kick on every beat of a one-bar loop at 250 beats a minute (a step every 30 ms).
        tunemate::testing::NullDrumView drumView;
        DrumEditor drums(p.state, drumView);
        drums.ClearDrums();
        drums.SetTempo(250);
        if (s.drums.QuantiseState < 0) drums.ToggleQuantise();
        for (int beat : kBeats) drums.SetDrumCell(beat, kKickDrum, 100);
        s.combo.ComboCells.fill(0);
        QCoreApplication::processEvents();
        TakeAllCaptured();
        PostedTicks().clear();

        // C E G start the band; then E alone for more than nine steps: the end of the song.
        Key(p, 48, 90);
        Key(p, 52, 90);
        Key(p, 43, 90);
        QVERIFY(RunSteps(4));
        Key(p, 48, 0);
        Key(p, 43, 0);
        QVERIFY(RunSteps(20));
        QVERIFY(!s.sequence.SequenceRunning);
        QVERIFY(s.sequence.EndRequested);

        // The chord again, struck on a beat.
        QVERIFY(AwaitBeatStep());
        Key(p, 48, 90);
        Key(p, 43, 90);
        QVERIFY(RunSteps(PostedTicks().count() + 24));
        QVERIFY(s.sequence.SequenceRunning);
        p.shell.sequence().StopSequence();
        RunFor(std::chrono::milliseconds(100));

        // The steps follow one another round the bar: no jump back to the first step.
        const size_t ticks = PostedTicks().count();
        for (size_t i = 1; i < ticks; ++i) {
            const int expected = PostedTicks()[i - 1].step % kStepsPerBar + 1;
            if (PostedTicks()[i].step != expected) {
                QFAIL(qPrintable(QString("step %1 after step %2")
                                     .arg(PostedTicks()[i].step)
                                     .arg(PostedTicks()[i - 1].step)));
            }
        }
        // Kicks a beat apart: none struck twice on one beat.
        const int drumChannel = s.link.params().DrumChannel;
        uint64_t lastKick = 0;
        int kicks = 0;
        for (const BeatlinkMessage& m : TakeAllCaptured()) {
            if (m.status != (0x90 | drumChannel) || m.data1 != kKick || m.data2 == 0) continue;
            if (lastKick != 0) {
                const double apartMs = static_cast<double>(m.ns - lastKick) / 1e6;
                QVERIFY2(apartMs > 200.0, qPrintable(QString("kicks %1 ms apart").arg(apartMs)));
            }
            lastKick = m.ns;
            ++kicks;
        }
        QVERIFY(kicks >= 5);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AccompanimentEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "accompaniment_e2e_qtest.moc"
