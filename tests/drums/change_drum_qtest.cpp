// The real drum list dialog over a recording engine, opened from the drum tabs screen and
// driven by object name: its items, SELECT DRUM, CHANGE DRUM with the exact messages it sends,
// the changes that would lose the line, and CANCEL.
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "screens/drum_cells_screen.h"
#include "screens/drum_tab_screen.h"
#include "support/screen_program.h"
#include "ui/kit.h"

using namespace tunemate;
using tunemate::testing::EngineCall;

namespace {

constexpr WindowId kList = WindowId::kChangeDrum;
constexpr WindowId kTabs = WindowId::kDrumTab;
constexpr int kKickDrum2 = 23;  // its item: key 35, drum 8

// The program as main builds it, on the drum tabs screen, with nothing recorded yet.
struct Program : testing::Program {
    explicit Program(const QString& scratch) : testing::Program(scratch) {
        shell.MoveMainToDrumTabs();
        engine.clear();
    }

    TDrumTab* tabs() { return qobject_cast<TDrumTab*>(window(kTabs)); }
    QComboBox* list() { return control<QComboBox>(kList, "DrumChange"); }
    void click(WindowId id, const char* name) {
        QTest::mouseClick(control<QPushButton>(id, name), Qt::LeftButton);
    }
    void openList() { click(kTabs, "ChngDrm"); }
    void choose(int item) { list()->setCurrentIndex(item); }
    DrumCell* tabCell(int step) {
        return control<DrumCell>(kTabs,
                                 QStringLiteral("DrumPanel%1").arg(step).toLatin1().constData());
    }
    // The base drum's line: hits on four steps (the last one closes bar 8), panned left.
    void writeBaseDrumLine() {
        tabs()->selectDrum(9);
        for (int step : {1, 17, 100, 0}) QTest::mouseClick(tabCell(step), Qt::LeftButton);
        control<QSlider>(kTabs, "PanBar")->setValue(20);
        state.shell.Modified = false;
        engine.clear();
    }
};

}  // namespace

class ChangeDrumTest : public QObject {
    Q_OBJECT

  private slots:
    void theListOffersTheSoundsAndTheDrumListButtonChoosesTheFirst() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        QWidget* dialog = p.window(kList);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("DRUM LIST"));
        QCOMPARE(dialog->size(), QSize(177, 144));
        QCOMPARE(p.list()->count(), 62);
        QCOMPARE(p.list()->itemText(0), QString());
        QCOMPARE(p.list()->itemText(2), QStringLiteral("Acoustic Snare "));
        QCOMPARE(p.list()->currentIndex(), -1);
        struct Button {
            const char* name;
            const char* caption;
            const char* hint;
        };
        for (const Button& b : {Button{"DrumTabs", "SELECT DRUM", "Select New Drum"},
                                Button{"CHANGE", "CHANGE DRUM", "Change the Drum thats playing"},
                                Button{"CANCEL", "CANCEL", "NO CHANGES"}}) {
            auto* button = p.control<QPushButton>(kList, b.name);
            QVERIFY2(button != nullptr, b.name);
            QCOMPARE(button->text(), QString::fromLatin1(b.caption));
            QCOMPARE(button->toolTip(), QString::fromLatin1(b.hint));
        }

        p.openList();
        QVERIFY(p.visible(kList));
        QCOMPARE(p.state.shell.CurrentScreen, int8_t{kDrumListScreen});
        QCOMPARE(p.list()->currentText(), QStringLiteral("Accoustic Bass Drum"));
        // CANCEL leaves the dialog up; a choice made stays chosen.
        p.choose(5);
        p.click(kList, "CANCEL");
        QVERIFY(p.visible(kList));
        p.openList();
        QCOMPARE(p.list()->currentIndex(), 5);
        QVERIFY(p.engine.calls.empty());
    }

    void selectDrumTurnsToTheChosenTabAndItemZeroToNone() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.openList();
        p.choose(0);
        p.click(kList, "DrumTabs");
        QCOMPARE(p.tabs()->selectedDrum(), 9);
        QVERIFY(!p.visible(kList));
        QVERIFY(p.visible(kTabs));
        QCOMPARE(p.state.shell.CurrentScreen, int8_t{kDrumTabsFromOther});

        p.openList();
        p.choose(kKickDrum2);
        p.click(kList, "DrumTabs");
        QCOMPARE(p.tabs()->selectedDrum(), 8);
        QCOMPARE(p.state.drums.EditDrum, 8);
        QVERIFY(p.engine.calls.empty());
        QVERIFY(!p.state.shell.Modified);
    }

    void changeDrumMovesTheLineAndThePanToTheChosenSound() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.writeBaseDrumLine();
        // The kick drum had a line of its own, which the move replaces.
        p.state.drums.DrumGrid[50][8] = 77;
        const EngineParams before = p.state.link.params();
        p.openList();
        p.choose(kKickDrum2);
        p.click(kList, "CHANGE");

        // For every step, the new sound's cell and then the old sound's clearing; then the pan.
        const std::vector<EngineCall>& calls = p.engine.calls;
        QCOMPARE(calls.size(), size_t{513});
        for (int step = 0; step < 256; ++step) {
            const EngineParams& to = calls[size_t(2 * step)].params;
            const EngineParams& from = calls[size_t(2 * step + 1)].params;
            const int8_t hit = (step == 0 || step == 1 || step == 17 || step == 100) ? 96 : 0;
            QVERIFY(to.Row == step && to.Column == 8 && to.Value == hit && to.Command == 0);
            QVERIFY(from.Row == step && from.Column == 9 && from.Value == 0 && from.Command == 0);
        }
        const EngineParams& pan = calls.back().params;
        QCOMPARE(pan.Command, uint8_t{kDrumPan});
        QCOMPARE(pan.Column, int8_t{8});
        QCOMPARE(pan.Setting, int8_t{20});
        // The bar count, the tempo and the time signature travel unchanged.
        QCOMPARE(pan.Tempo, before.Tempo);
        QCOMPARE(pan.DrumChannel, before.DrumChannel);

        const DrumPattern& drums = p.state.drums;
        for (int step = 0; step < 256; ++step) QVERIFY(drums.DrumGrid[step][9] == 0);
        QCOMPARE(drums.DrumGrid[0][8], 96);
        QCOMPARE(drums.DrumGrid[50][8], 0);
        QCOMPARE(drums.DrumPan[9], 64);
        QCOMPARE(drums.DrumPan[8], 20);
        QCOMPARE(drums.DrumBars, int8_t{1});
        QCOMPARE(drums.TimeSig, int8_t{-1});
        QVERIFY(p.state.shell.Modified);

        // The drum tabs screen shows the kick drum's new line.
        QVERIFY(!p.visible(kList));
        QCOMPARE(p.state.shell.CurrentScreen, int8_t{kDrumTabsFromOther});
        QCOMPARE(p.tabs()->selectedDrum(), 8);
        QCOMPARE(p.tabCell(100)->colour(), ui::kRed);
        QCOMPARE(p.tabCell(50)->colour(), ui::kLime);
        QCOMPARE(p.control<QSlider>(kTabs, "PanBar")->value(), 20);
    }

    void aChangeOntoTheSameSoundOrOntoNoneKeepsTheLine() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.writeBaseDrumLine();
        for (int item : {1, 0}) {  // the base drum itself, then no sound
            p.openList();
            p.choose(item);
            p.click(kList, "CHANGE");
            QVERIFY(p.engine.calls.empty());
            QVERIFY(!p.state.shell.Modified);
            QCOMPARE(p.state.drums.DrumGrid[17][9], 96);
            QCOMPARE(p.state.drums.DrumPan[9], 20);
            QCOMPARE(p.tabs()->selectedDrum(), 9);
            QCOMPARE(p.tabCell(17)->colour(), ui::kRed);
            QVERIFY(!p.visible(kList));
            QVERIFY(p.visible(kTabs));
        }
    }
};

QTEST_MAIN(ChangeDrumTest)
#include "change_drum_qtest.moc"
