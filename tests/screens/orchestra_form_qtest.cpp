// The real combo screen over a recording engine, driven by object name: the grid and its
// tools, the bar tools shared with the drum screens, the live settings' spin buttons, the
// test chords, the through channel and the channel clash.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "combo/combo_step.h"
#include "core/device_config.h"
#include "support/screen_program.h"

using namespace tunemate;

namespace {

// The program as main builds it, moved to the combo screen, with nothing recorded yet.
struct Program : testing::Program {
    explicit Program(const QString& scratch) : testing::Program(scratch) {
        shell.MoveMainToCombo();
        engine.clear();
        dialogs.clear();
    }
    QWidget* screen() { return window(WindowId::kOrchestraForm); }
    template <class T = QWidget>
    T* find(const QString& name) {
        T* found = screen()->findChild<T*>(name);
        if (!found) qWarning("no control %s", qPrintable(name));
        return found;
    }
    void click(const QString& name) {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }
    void clickTimes(const QString& name, int times) {
        for (int i = 0; i < times; ++i) click(name);
    }
    void cell(int bar, int position) {
        click(QStringLiteral("Inst%1Button%2").arg(bar).arg(position));
    }
    QString caption(const QString& name) { return find<QAbstractButton>(name)->text(); }
    QString label(const QString& name) { return find<QLabel>(name)->text(); }
    QColor captionColour(const QString& name) {
        return find<QPushButton>(name)->palette().color(QPalette::ButtonText);
    }
};

const QColor kRed(255, 0, 0), kYellow(255, 255, 0);

}  // namespace

class OrchestraFormTest : public QObject {
    Q_OBJECT

  private slots:
    void theLastCellOfBarEightIsStepZero() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        QCOMPARE(p.screen()->size(), QSize(804, 585));
        p.click("Note2Chord");
        p.cell(8, 32);
        QCOMPARE(p.state.combo.ComboCells[0], 2);
        QVERIFY(p.state.shell.Modified);
        // The refresh shows step 0 on that button again, and the grid sends nothing.
        p.state.combo.ComboCells[0] = 7;
        p.program.comboEditor().Refresh();
        QCOMPARE(p.caption("Inst8Button32"), QStringLiteral(":2"));
        QCOMPARE(p.caption("Inst1Button1"), QStringLiteral("  "));
    }

    void theChordToolWritesValueAndVolume() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.click("ChordNote2");
        QCOMPARE(p.captionColour("ChordNote2"), kYellow);
        QCOMPARE(p.captionColour("Note1Chord"), kRed);
        QCOMPARE(p.state.combo.ChordSize, 4);
        p.find<QSlider>("VolumeBar1")->setValue(100);
        QCOMPARE(p.label("VolumePanel"), QStringLiteral("78"));
        QCOMPARE(int(p.state.link.params().Value), 100);
        p.cell(2, 5);
        const int32_t step = 32 + 5;
        QCOMPARE(p.state.combo.ComboCells[step], 5);
        QCOMPARE(p.state.combo.ComboVolumes[step], 100);
        QCOMPARE(p.caption("Inst2Button5"), QStringLiteral("C "));
        // BLANK writes rests.
        p.click("Znote");
        p.cell(2, 5);
        QCOMPARE(p.state.combo.ComboCells[step], 0);
        QCOMPARE(p.caption("Inst2Button5"), QStringLiteral("  "));
    }

    void barToolsWorkOnTheComposeBarAndShareTheDrumBuffers() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        // PASTE before any COPY: the error, nothing changed.
        p.click("PASTE1");
        QCOMPARE(p.dialogs.log,
                 (std::vector<std::string>{"beep error", "box [Copy Buffer is Empty] [ERROR] !"}));
        p.click("UNDO");
        QCOMPARE(p.dialogs.log.back(), std::string("box [UndoClear Buffer is Empty] [ERROR] !"));
        QVERIFY(!p.state.shell.Modified);

        // Bar 1: a tone 1 at 90 and a chord at 40; copied and pasted into bar 3, values only.
        p.find<QSlider>("VolumeBar1")->setValue(90);
        p.click("Note1Chord");
        p.cell(1, 1);
        p.find<QSlider>("VolumeBar1")->setValue(40);
        p.click("ChordNote2");
        p.cell(1, 32);
        p.click("COPY");
        p.clickTimes("UpDown1Up", 2);
        QCOMPARE(p.label("Panel5"), QStringLiteral("3"));
        p.state.combo.ComboVolumes[65] = 7;
        p.click("PASTE1");
        QCOMPARE(p.state.combo.ComboCells[65], 1);
        QCOMPARE(p.state.combo.ComboCells[96], 5);
        QCOMPARE(p.state.combo.ComboVolumes[65], 7);
        QCOMPARE(p.caption("Inst3Button1"), QStringLiteral("1 "));

        // CLEAR bar 3, move to bar 5, UNDO: the cleared values land in bar 5.
        p.click("CLEAR");
        QCOMPARE(p.state.combo.ComboCells[65], 0);
        p.clickTimes("UpDown1Up", 2);
        p.click("UNDO");
        QCOMPARE(p.state.combo.ComboCells[129], 1);
        QCOMPARE(p.state.combo.ComboCells[160], 5);
        QCOMPARE(p.state.combo.ComboCells[65], 0);
        QCOMPARE(p.caption("Inst5Button32"), QStringLiteral("C "));
        // The compose bar stops at 1 and 8.
        p.clickTimes("UpDown1Up", 9);
        QCOMPARE(p.label("Panel5"), QStringLiteral("8"));
        p.clickTimes("UpDown1Down", 12);
        QCOMPARE(p.label("Panel5"), QStringLiteral("1"));

        // A drum COPY after the combo COPY: the next combo PASTE writes the drum's values.
        p.shell.MoveComboToDrumTabs();
        p.state.drums.DrumGrid[1][9] = 96;  // bar 1, position 1 of the first drum tab
        QTest::mouseClick(p.control<QPushButton>(WindowId::kDrumTab, "COPY"), Qt::LeftButton);
        p.shell.MoveDrumTabsToCombo();
        p.click("PASTE1");
        QCOMPARE(p.state.combo.ComboCells[1], 96);
        QCOMPARE(p.state.combo.ComboCells[32], 0);
    }

    void spinButtonsStopAtTheirLimits() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        struct Spin {
            const char* name;
            const char* panel;
            int up, down;
        };
        for (const Spin& spin :
             {Spin{"SplitSpinButton", "Panel6", 84, 48}, Spin{"SpinButton1", "OctavePanel", 2, -2},
              Spin{"AutoChordButton", "AutoNotes", 3, 1}}) {
            p.clickTimes(QString::fromLatin1(spin.name) + "Up", 40);
            QCOMPARE(p.label(spin.panel), QString::number(spin.up));
            p.clickTimes(QString::fromLatin1(spin.name) + "Down", 80);
            QCOMPARE(p.label(spin.panel), QString::number(spin.down));
        }
        QCOMPARE(p.state.live.SplitPoint, 48);
        QCOMPARE(p.state.live.CurrentOctave, -2);
        QCOMPARE(p.state.live.ThroughTranspose, -24);
        QCOMPARE(p.state.live.AutoVoices, 1);
        QVERIFY(p.state.shell.Modified);
        // A harmony count above three, as a file may leave it, steps from three.
        p.state.live.AutoVoices = 9;
        p.click("AutoChordButtonDown");
        QCOMPARE(p.state.live.AutoVoices, 2);
        // Damp: a switch, yellow while on.
        p.click("DampButton");
        QCOMPARE(int(p.state.live.Damp), 1);
        QCOMPARE(p.captionColour("DampButton"), kYellow);
        p.click("DampButton");
        QCOMPARE(p.captionColour("DampButton"), kRed);
    }

    void theTestChordsFlagTheirTones() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.find<QSlider>("VolumeBar1")->setValue(70);
        p.click("StartTest");
        QCOMPARE(p.state.chordTest.ChordTestMode, 1);
        QVERIFY(p.state.sequence.SequenceRunning);
        QCOMPARE(p.caption("Note2Chord"), QStringLiteral("B "));
        QCOMPARE(p.caption("ChordNote2"), QStringLiteral("7th "));
        QCOMPARE(p.captionColour("StartTest"), kYellow);
        QVERIFY(p.find<QPushButton>("Note2Chord")->toolTip().isEmpty());
        // C major as the test starts.
        const auto flagged = [&p] {
            std::vector<int> tones;
            for (int s = 0; s < 20; ++s) {
                if (p.state.combo.CommittedVelocity[s] > 0) tones.push_back(s);
            }
            return tones;
        };
        QCOMPARE(flagged(), (std::vector<int>{0, 4, 7, 12}));
        // B: 11, 15 and 18; the octave (23) is past the latch.
        p.click("Note2Chord");
        QCOMPARE(flagged(), (std::vector<int>{11, 15, 18}));
        QCOMPARE(p.state.combo.CommittedVelocity[11], 70);
        QCOMPARE(p.state.combo.ChordNotes, (std::array<int32_t, 4>{11, 15, 18, 0}));
        // The grid keeps working: a click writes the tool chosen before the test.
        p.cell(1, 2);
        QCOMPARE(p.state.combo.ComboCells[2], 0);

        // Stop Test: normal captions, stopped, the last chord's tones kept for a restart.
        p.click("StopTest");
        QCOMPARE(p.state.chordTest.ChordTestMode, 0);
        QCOMPARE(p.caption("Note2Chord"), QStringLiteral("2nd "));
        QCOMPARE(p.find<QPushButton>("Note2Chord")->toolTip(),
                 QStringLiteral("Second Note of Left Clef"));
        QVERIFY(p.state.sequence.SequenceStopped);
        QCOMPARE(p.state.combo.ChordSize, 0);
        QCOMPARE(p.state.combo.ChordNotes, (std::array<int32_t, 4>{11, 15, 18, 0}));
    }

    void thruBoxSetsTheThroughChannelAndKeepsIt() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.find<QComboBox>("ThruBox")->setCurrentIndex(6);
        QCOMPARE(p.state.input.ThroughChannel, 6);
        QCOMPARE(p.state.combo.ComboChannels[0], 6);
        QVERIFY(p.state.shell.Modified);
        std::ifstream in(p.home / kConfigFileName, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        QVERIFY(bytes.size() >= 3);
        QCOMPARE(int(bytes[2]), 6);
    }

    void aPartOnTheThroughChannelStopsTheSequence() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.find<QComboBox>("ThruBox")->setCurrentIndex(4);
        p.find<QComboBox>("InstChan2")->setCurrentIndex(4);  // strings on the through channel
        p.click("Note1Chord");
        p.cell(1, 1);
        p.click("StartTest");
        p.dialogs.clear();
        p.program.OnStepTick(1);
        QVERIFY(p.state.sequence.SequenceStopped);
        QCOMPARE(p.state.chordTest.ChordTestMode, 0);
        QCOMPARE(p.dialogs.messages, (std::vector<std::string>{std::string(kChannelClashMessage)}));
        QCOMPARE(p.dialogs.log.back(), "box [" + std::string(kChannelClashMessage) + "] [ERROR] !");
        QCOMPARE(p.caption("Note1Chord"), QStringLiteral("1st "));
    }
};

QTEST_MAIN(OrchestraFormTest)
#include "orchestra_form_qtest.moc"
