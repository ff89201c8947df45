// The program object wired under the real window set, over a recording engine: what start-up,
// a time signature change, a step and the end of a song send, in order.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "program/program.h"
#include "support/recording_lights.h"
#include "support/screen_program.h"
#include "ui/posted_message.h"

using namespace tunemate;
using Lines = std::vector<std::string>;

namespace {

// Where `run` begins inside `lines`, or -1.
long Find(const Lines& lines, const Lines& run) {
    const auto at = std::search(lines.begin(), lines.end(), run.begin(), run.end());
    return at == lines.end() ? -1 : at - lines.begin();
}

// The combo screen's refresh as the output hears it: the through channel's program, then the
// pans of the through channel and the four parts.
Lines ComboRefresh(const ProgramState& s) {
    const int channel = s.input.ThroughChannel;
    return {"Short " + std::to_string(64 + channel) + " " + std::to_string(s.input.ThroughProgram) +
                " 0",
            "Params 245",
            "Params 245",
            "Params 245",
            "Params 245",
            "Params 245"};
}

// One StepTick through the drum tabs window, as the clock posts it.
void Step(testing::Program& p, int step, uint64_t tag = 0) {
    ui::PostedMessage tick(ui::PostedMessage::kStepTick, static_cast<uint32_t>(step), tag);
    QCoreApplication::sendEvent(p.window(WindowId::kDrumTab), &tick);
}

// The StepPrepare the clock posts shortly before a step.
void Prepare(testing::Program& p, int step, uint64_t tag) {
    ui::PostedMessage prepare(ui::PostedMessage::kStepPrepare, static_cast<uint32_t>(step), tag);
    QCoreApplication::sendEvent(p.window(WindowId::kDrumTab), &prepare);
}

// A chord latched and the sequence running, as in the middle of a song.
void Playing(ProgramState& s) {
    s.input.ThroughChannel = 5;  // away from the piano's channel
    s.combo.CommittedVelocity[0] = 90;
    s.combo.CommittedVelocity[4] = 90;
    s.combo.CommittedVelocity[7] = 90;
    s.combo.RebuildChordNotes();
    s.combo.ChordSize = 3;
    s.sequence.SequenceRunning = true;
}

}  // namespace

class ProgramWiring : public QObject {
    Q_OBJECT

  private slots:
    void startUpResetsTheComboPatternAndSendsItsRefresh() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        const Lines sent = p.engine.summary();
        // The library takes its output first, then the combo screen's reset shows and sends
        // the through program and the five pans.
        const long output = Find(sent, {"Params 248"});
        const long refresh = Find(sent, ComboRefresh(p.state));
        QVERIFY2(output >= 0, "the output was never taken");
        QVERIFY2(refresh > output, "no combo refresh after the output was taken");
        QCOMPARE(p.state.combo.OctaveBase, (std::array<int32_t, 5>{60, 60, 60, 60, 60}));
        QCOMPARE(p.state.combo.ComboChannels[0], 1);
    }

    void aTimeSignatureClickRefreshesTheCombo() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        p.shell.MoveMainToDrumTabs();
        p.state.input.ThroughChannel = 3;
        p.state.input.ThroughProgram = 40;
        p.engine.clear();
        QTest::mouseClick(p.control<QPushButton>(WindowId::kDrumTab, "TimeSignature"),
                          Qt::LeftButton);
        Lines expected{"Params 255"};
        for (const std::string& line : ComboRefresh(p.state)) expected.push_back(line);
        QCOMPARE(p.engine.summary(), expected);
    }

    void aStepRunsTheDrumStepThenTheComboStep() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        Lines log;
        testing::RecordingLights lights([&](std::string line) {
            log.push_back(line + " @" + std::to_string(p.engine.calls.size()));
        });
        p.program.sequence().views().add(&lights);
        // A chord latched, the sequence running, a piano note on step 37.
        ProgramState& s = p.state;
        Playing(s);
        s.combo.WriteCell(37, 1, 90);
        p.engine.clear();
        Step(p, 37);
        p.program.sequence().views().remove(&lights);

        // The bar number is the drum step's last paint before the lights; the piano's note
        // (middle C on channel 1) follows every paint of the drum step.
        const Lines sent = p.engine.summary();
        const long note = Find(sent, {"Short 16 60 90"});
        QVERIFY2(note >= 0, "the combo step played nothing");
        QVERIFY(!log.empty());
        QVERIFY(std::find(log.begin(), log.end(), "bar 2 @0") != log.end());
        for (const std::string& line : log) {
            QVERIFY2(std::stol(line.substr(line.rfind('@') + 1)) <= note, line.c_str());
        }
    }

    void aPreparedStepHandsItsComboNotesToTheClockAndItsTickOnlyMovesTheLights() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        ProgramState& s = p.state;
        Playing(s);
        s.combo.WriteCell(37, 1, 90);
        s.combo.WriteCell(38, 1, 80);
        p.engine.clear();
        Prepare(p, 37, 12);
        // Everything the combo step sends, the piano's note among it, is held for step 12.
        const Lines held = p.engine.summary();
        QCOMPARE(held.front(), std::string("Hold 12"));
        QCOMPARE(held.back(), std::string("EndHold"));
        QVERIFY(Find(held, {"Short 16 60 90"}) > 0);
        QCOMPARE(std::count_if(held.begin(), held.end(),
                               [](const std::string& l) { return l.rfind("Short", 0) != 0; }),
                 2);

        p.engine.clear();
        Step(p, 37, 12);
        QVERIFY2(p.engine.summary().empty(), "the tick played the step's combo part again");

        // A step that came without its prepare plays at its tick.
        Step(p, 38, 13);
        QVERIFY(Find(p.engine.summary(), {"Short 16 60 80"}) >= 0);
    }

    void theStepThatEndsASongIsNotPreparedButRunsWholeAtItsTick() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        ProgramState& s = p.state;
        s.sequence = {true, false, true, 1};  // running, an end asked for, playing for real
        p.engine.clear();
        Prepare(p, 32, 3);
        QVERIFY(p.engine.summary().empty());
        Step(p, 32, 3);
        QVERIFY(s.sequence.SequenceStopped);
        QCOMPARE(p.engine.summary().front(), std::string("Params 246"));
    }

    void anEndAskedForByAPreparedStepWaitsForTheNextBarEnd() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        ProgramState& s = p.state;
        Playing(s);
        s.sequence.PlayMode = 1;
        // E held alone for long enough: the one-finger end of the song, on a bar's last step.
        s.chord.HeldVelocity.fill(0);
        s.chord.HeldVelocity[4] = 90;
        s.comboStep.SingleNoteSteps = 100;
        Prepare(p, 32, 4);
        QVERIFY(s.sequence.EndRequested);
        Step(p, 32, 4);
        QVERIFY2(!s.sequence.SequenceStopped, "the song ended on the step that asked for it");
        Step(p, 64);
        QVERIFY(s.sequence.SequenceStopped);
    }

    void theEndOfASongRunsTheComboStopBeforeTheSequenceStops() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        ProgramState& s = p.state;
        s.sequence = {true, false, true, 1};  // running, an end asked for, playing for real
        s.chordTest.ChordTestMode = 1;
        p.engine.clear();
        Step(p, 32);  // the last step of bar 1

        QCOMPARE(s.chordTest.ChordTestMode, 0);
        QVERIFY(s.sequence.SequenceStopped);
        // The stop command, then the combo screen's stop (SilenceAll, then StopSequence: its
        // own stop and three SilenceAlls), then StopSequence and SilenceAll again.
        const Lines sent = p.engine.summary();
        QCOMPARE(sent.front(), std::string("Params 246"));
        QCOMPARE(std::count(sent.begin(), sent.end(), std::string("Params 246")), 1 + 5 + 4 + 1);
    }

    void aLostOutputIsToldOnceUntilItIsBack() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        p.dialogs.clear();
        const std::string box = "box [" + std::string(kOutputLostText) + "] [" +
                                std::string(kOutputLostCaption) + "] !";
        p.program.CheckOutput();
        QVERIFY(p.dialogs.log.empty());
        p.engine.outputLost = true;
        p.program.CheckOutput();
        p.program.CheckOutput();
        QCOMPARE(p.dialogs.log, (Lines{"beep error", box}));
        p.engine.outputLost = false;
        p.program.CheckOutput();
        p.engine.outputLost = true;
        p.program.CheckOutput();
        QCOMPARE(p.dialogs.log.size(), size_t{4});
        // The program went on meanwhile: the sequence still starts.
        p.program.sequence().StartSequence();
        QVERIFY(p.state.sequence.SequenceRunning);
    }
};

QTEST_MAIN(ProgramWiring)
#include "program_wiring_qtest.moc"
