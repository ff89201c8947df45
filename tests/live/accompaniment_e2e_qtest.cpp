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
#include "support/band_capture.h"
#include "support/beatlink_capture.h"
#include "support/screen_program.h"

using namespace tunemate;
using tunemate::testing::PlayKey;
using tunemate::testing::RunFor;
using tunemate::testing::RunSteps;
using tunemate::testing::StampAndPost;
using Program = tunemate::testing::ScreenProgram<tunemate::testing::StepNotingEngine>;

namespace {

using tunemate::testing::LeftSounding;
using tunemate::testing::LibraryNotes;
using tunemate::testing::MonotonicNs;
using tunemate::testing::PostedTicks;
using tunemate::testing::StepFollower;
using tunemate::testing::StepNote;
using tunemate::testing::TakeAllCaptured;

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

constexpr int kPianoCh = 0, kBrassCh = 1, kStringsCh = 2, kBassCh = 4, kThroughCh = 5;
constexpr int kKick = 36, kKickDrum = kKick - kFirstDrumKey;
constexpr int kCellVolume = 80;
constexpr std::array<int, 4> kBeats = {1, 9, 17, 25};

// Each test twice: the combo step at the step's tick, and worked out just ahead of the step
// with its notes handed to the clock (as the program runs).
void WhenTheBandIsWorkedOut() {
    QTest::addColumn<bool>("ahead");
    QTest::newRow("at the tick") << false;
    QTest::newRow("ahead of the step") << true;
}

void WorkOutTheBand() {
    QFETCH(bool, ahead);
    BeatlinkPrepareSteps(ahead ? 1 : 0);
}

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
    void cleanup() { BeatlinkPrepareSteps(0); }

    void aChordAndAMelodyKeyPlayTheWholeBand_data() { WhenTheBandIsWorkedOut(); }
    void aChordAndAMelodyKeyPlayTheWholeBand() {
        WorkOutTheBand();
        QTemporaryDir scratch;
        Program p(scratch.path().toStdString());
        QVERIFY(p.keyboard != nullptr);
        StepFollower follower(p.window(WindowId::kDrumTab), p.engine);

        // One bar at 150 beats a minute; a kick and a combo chord on every beat. The parts on
        // their usual channels, the melody on channel 6, three harmony voices (as the
        // one-finger C command leaves it).
        DrumEditor& drums = p.program.drumEditor();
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
        p.engine.notes.clear();

        // The left hand: C, E and the G below, under the split point. The third key starts
        // the band.
        PlayKey(p.keyboard, 48, 90);
        PlayKey(p.keyboard, 52, 90);
        PlayKey(p.keyboard, 43, 90);
        QVERIFY(RunSteps(40));
        QVERIFY(s.sequence.SequenceRunning);
        // The right hand: C above, held for a few steps, then let go.
        PlayKey(p.keyboard, 72, 100);
        QVERIFY(RunSteps(48));
        PlayKey(p.keyboard, 72, 0);
        QVERIFY(RunSteps(52));
        const uint64_t stopNs = MonotonicNs();
        p.shell.sequence().StopSequence();
        RunFor(std::chrono::milliseconds(300));

        const std::vector<BeatlinkMessage> captured = TakeAllCaptured();
        const std::vector<StepNote>& heard = p.engine.notes;

        // The drums: the kick on the beats, on the drum channel, and nothing else.
        QVERIFY(!heard.empty());
        std::set<int> kickSteps;
        for (const StepNote& h :
             LibraryNotes(captured, PostedTicks(), s.link.params().DrumChannel)) {
            QCOMPARE(h.key, kKick);
            kickSteps.insert(h.step);
        }
        QCOMPARE(kickSteps, std::set<int>(kBeats.begin(), kBeats.end()));

        // The chord parts: C, E, G and the C above from each part's base, on every beat after
        // the chord came.
        const std::map<int, std::set<int>> chordOf = {{kPianoCh, {60, 64, 67, 72}},
                                                      {kStringsCh, {72, 76, 79, 84}},
                                                      {kBrassCh, {48, 52, 55, 60}}};
        std::map<int, std::map<int, std::set<int>>> partNotes;  // channel, step, keys
        std::set<int> bassSteps;
        for (const StepNote& h : heard) {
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
        for (const StepNote& h : heard) {
            if (h.channel == kThroughCh) through.insert(h.key);
        }
        QCOMPARE(through, (std::multiset<int>{60, 64, 67, 72}));

        // After the stop nothing starts, and nothing is left sounding.
        for (const BeatlinkMessage& m : captured) {
            if ((m.status & 0xF0) == 0x90 && m.data2 > 0)
                QVERIFY2(m.ns < stopNs, "a note after the stop");
        }
        QVERIFY2(LeftSounding(captured).empty(), "notes left sounding after the stop");
        QVERIFY(!s.sequence.SequenceRunning);
    }

    void aChordAfterTheEndOfTheSongKeepsTheBeat_data() { WhenTheBandIsWorkedOut(); }
    void aChordAfterTheEndOfTheSongKeepsTheBeat() {
        WorkOutTheBand();
        QTemporaryDir scratch;
        Program p(scratch.path().toStdString());
        ProgramState& s = p.state;

        // A kick on every beat of a one-bar loop at 250 beats a minute (a step every 30 ms).
        DrumEditor& drums = p.program.drumEditor();
        drums.ClearDrums();
        drums.SetTempo(250);
        if (s.drums.QuantiseState < 0) drums.ToggleQuantise();
        for (int beat : kBeats) drums.SetDrumCell(beat, kKickDrum, 100);
        s.combo.ComboCells.fill(0);
        QCoreApplication::processEvents();
        TakeAllCaptured();
        PostedTicks().clear();

        // C E G start the band; then E alone for more than nine steps: the end of the song.
        PlayKey(p.keyboard, 48, 90);
        PlayKey(p.keyboard, 52, 90);
        PlayKey(p.keyboard, 43, 90);
        QVERIFY(RunSteps(4));
        PlayKey(p.keyboard, 48, 0);
        PlayKey(p.keyboard, 43, 0);
        QVERIFY(RunSteps(20));
        QVERIFY(!s.sequence.SequenceRunning);
        QVERIFY(s.sequence.EndRequested);

        // The chord again, struck on a beat.
        QVERIFY(AwaitBeatStep());
        PlayKey(p.keyboard, 48, 90);
        PlayKey(p.keyboard, 43, 90);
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
