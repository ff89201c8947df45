// Exit through the real library's capture: whatever the program started sounding (drums,
// the band, a melody key held with its harmony notes) ends before the program lets go of
// the output.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

#include "beatlink/beatlink.h"
#include "screens/drum_tab_screen.h"
#include "support/band_capture.h"
#include "support/screen_program.h"

using namespace tunemate;
using tunemate::testing::PlayKey;
using tunemate::testing::RunFor;
using Program = tunemate::testing::ScreenProgram<BeatlinkEngine>;

class ExitRelease : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        BeatlinkCapture(1);
        BeatlinkSetPoster(&TDrumTab::PostStepTick);
    }
    void cleanupTestCase() {
        BeatlinkSetPoster(nullptr);
        BeatlinkCapture(0);
    }

    void exitWithAMelodyKeyHeldLeavesNothingSounding() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        ProgramState& s = p.state;
        s.input.ThroughChannel = 5;
        s.input.AutoNotesOn = true;
        s.live.AutoVoices = 3;
        s.combo.ComboPrograms = {0, 1, 49, 57, 34, 0, 0, 0, 0};
        for (int step = 1; step < 256; step += 8) s.combo.WriteCell(step, 5, 80);
        p.program.drumEditor().SetDrumCell(1, 36 - 27, 100);
        tunemate::testing::TakeAllCaptured();

        // A C chord starts the band; a melody key is held with its harmony under it.
        PlayKey(p.keyboard, 48, 90);
        PlayKey(p.keyboard, 52, 90);
        PlayKey(p.keyboard, 43, 90);
        RunFor(std::chrono::milliseconds(600));
        PlayKey(p.keyboard, 76, 100);
        RunFor(std::chrono::milliseconds(300));
        QVERIFY(s.sequence.SequenceRunning);

        p.shell.ExitItemClick();
        QVERIFY(p.quit);
        RunFor(std::chrono::milliseconds(200));

        const std::vector<BeatlinkMessage> captured = tunemate::testing::TakeAllCaptured();
        int melody = 0;
        for (const BeatlinkMessage& m : captured) {
            melody += (m.status & 0xF0) == 0x90 && (m.status & 0x0F) == 5 && m.data2 > 0;
        }
        QVERIFY2(melody >= 2, "the melody and its harmony never sounded");
        QVERIFY2(tunemate::testing::LeftSounding(captured).empty(),
                 "notes left sounding after Exit");
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ExitRelease test;
    return QTest::qExec(&test, argc, argv);
}

#include "exit_release_qtest.moc"
