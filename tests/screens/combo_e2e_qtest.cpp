// End to end: a pattern written on the combo screen's grid, played through the real
// libbeatlink on its capture backend, with chords held through the keyboard's path. Each
// part plays its cell of every step from the chord held, the melody goes out an octave up,
// and after the stop nothing is left sounding.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "beatlink/beatlink.h"
#include "screens/drum_tab_screen.h"
#include "support/band_capture.h"
#include "support/screen_program.h"

using namespace tunemate;
using tunemate::testing::PlayKey;
using tunemate::testing::RunSteps;
using tunemate::testing::StampAndPost;
using Program = tunemate::testing::ScreenProgram<tunemate::testing::StepNotingEngine>;
using tunemate::testing::LeftSounding;
using tunemate::testing::PostedTicks;
using tunemate::testing::StepFollower;
using tunemate::testing::StepNote;
using tunemate::testing::TakeAllCaptured;

namespace {

constexpr int kPianoCh = 0, kBrassCh = 1, kStringsCh = 2, kBassCh = 4, kThroughCh = 5;

// The notes part 1..3 plays for a cell from its base (middle C) and a three-note chord's
// tones. Values 1..3 voice the chord across the parts: the piano takes the 1st, 2nd and 3rd
// tone, the strings the 2nd, 3rd and 1st an octave down, the brass the 3rd, 1st and 2nd.
// Value 5 is the whole chord with the first tone an octave up as its fourth note.
std::set<int> CellNotes(int part, int cell, const std::vector<int>& tones) {
    static constexpr int kVoicing[4][3] = {{0, 0, 0}, {0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    if (cell >= 1 && cell <= 3) {
        return {60 + tones[static_cast<size_t>(kVoicing[part][cell - 1])] + (part == 2 ? -12 : 0)};
    }
    return {60 + tones[0], 60 + tones[1], 60 + tones[2], 72 + tones[0]};
}

}  // namespace

class ComboEndToEnd : public QObject {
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

    void theFourPartsFollowTheChordsWrittenOnTheGrid() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        StepFollower follower(p.window(WindowId::kDrumTab), p.engine);
        p.program.drumEditor().SetTempo(250);
        p.shell.MoveMainToCombo();
        QWidget* combo = p.window(WindowId::kOrchestraForm);
        const auto click = [&](const QString& name) {
            QTest::mouseClick(combo->findChild<QAbstractButton*>(name), Qt::LeftButton);
        };
        // The melody on channel 6 an octave up; all four parts sounding on their channels.
        combo->findChild<QComboBox*>("ThruBox")->setCurrentIndex(kThroughCh);
        click("SpinButton1Up");
        for (int part : {2, 3, 4}) {
            combo->findChild<QComboBox*>(QStringLiteral("InstBox%1").arg(part))
                ->setCurrentIndex(part == 2   ? 49
                                  : part == 3 ? 57
                                              : 34);
        }
        combo->findChild<QSlider*>("VolumeBar1")->setValue(80);
        // Every bar: tone 1 on the first beat, tone 3 on the second, the chord on the third,
        // tone 2 on the fourth.
        const std::map<int, int> cellAt{{1, 1}, {9, 3}, {17, 5}, {25, 2}};
        for (const auto& [position, cell] : cellAt) {
            click(QStringLiteral("%1").arg(QString::fromLatin1(cell == 1   ? "Note1Chord"
                                                               : cell == 2 ? "Note2Chord"
                                                               : cell == 3 ? "Note3Chord"
                                                                           : "ChordNote2")));
            for (int bar = 1; bar <= 8; ++bar)
                click(QStringLiteral("Inst%1Button%2").arg(bar).arg(position));
        }
        QCoreApplication::processEvents();
        TakeAllCaptured();
        PostedTicks().clear();
        p.engine.notes.clear();

        // C, E and the G below start the band; a melody C; then F, A and C.
        PlayKey(p.keyboard, 48, 90);
        PlayKey(p.keyboard, 52, 90);
        PlayKey(p.keyboard, 43, 90);
        QVERIFY(RunSteps(40));
        QVERIFY(p.state.sequence.SequenceRunning);
        PlayKey(p.keyboard, 72, 100);
        QVERIFY(RunSteps(44));
        PlayKey(p.keyboard, 72, 0);
        PlayKey(p.keyboard, 48, 0);
        PlayKey(p.keyboard, 52, 0);
        PlayKey(p.keyboard, 43, 0);
        PlayKey(p.keyboard, 41, 90);
        PlayKey(p.keyboard, 45, 90);
        PlayKey(p.keyboard, 48, 90);
        QVERIFY(RunSteps(90));
        click("DrumStopButton");
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < settle) QCoreApplication::processEvents();

        // Each part's notes at each step are its cell's notes for C major or for F major, and
        // once F has come C does not come back.
        const std::vector<int> cMajor{0, 4, 7}, fMajor{0, 5, 9};
        // Each channel's notes, one entry per step played, in order: the loop is one bar, so
        // a step number comes round again.
        std::map<int, std::vector<std::pair<int, std::set<int>>>> byStep;
        for (const StepNote& n : p.engine.notes) {
            auto& steps = byStep[n.channel];
            if (steps.empty() || steps.back().first != n.step) steps.push_back({n.step, {}});
            steps.back().second.insert(n.key);
        }
        for (const auto& [part, channel] :
             std::map<int, int>{{1, kPianoCh}, {2, kStringsCh}, {3, kBrassCh}}) {
            bool sawC = false, sawF = false;
            for (const auto& [step, keys] : byStep[channel]) {
                const int position = step % 32 == 0 ? 32 : step % 32;
                QVERIFY2(cellAt.count(position), "a part played off its cells");
                const int cell = cellAt.at(position);
                const bool isC = keys == CellNotes(part, cell, cMajor);
                const bool isF = keys == CellNotes(part, cell, fMajor);
                QVERIFY2(isC || isF,
                         qPrintable(QStringLiteral("channel %1 step %2").arg(channel).arg(step)));
                if (isF && !isC) sawF = true;
                if (isC && !isF) {
                    QVERIFY2(!sawF, "C came back after F");
                    sawC = true;
                }
            }
            QVERIFY(sawC && sawF);
        }
        // The bass plays tones of the chord held.
        QVERIFY(!byStep[kBassCh].empty());
        for (const auto& [step, keys] : byStep[kBassCh]) {
            for (int key : keys) QVERIFY(std::set<int>({0, 4, 7, 5, 9}).count(key % 12));
        }
        // The melody an octave up on its channel.
        std::multiset<int> through;
        for (const StepNote& n : p.engine.notes) {
            if (n.channel == kThroughCh) through.insert(n.key);
        }
        QCOMPARE(through.count(84), size_t(1));
        // After the stop nothing sounds.
        QVERIFY2(LeftSounding(TakeAllCaptured()).empty(), "notes left sounding after the stop");
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ComboEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "combo_e2e_qtest.moc"
