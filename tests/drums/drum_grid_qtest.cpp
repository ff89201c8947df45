// The real drum grid screen over a recording engine, reached from the drum tabs screen and
// driven by object name: the rows it chooses, its cells against the drum tabs screen's, the bar
// spin, the velocity, the names that open a tab, the playhead and the unsaved-changes flag.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "beatlink/beatlink.h"
#include "core/step_numbering.h"
#include "screens/drum_cells_screen.h"
#include "screens/drum_tab_screen.h"
#include "screens/drums_grid_screen.h"
#include "support/screen_program.h"
#include "ui/kit.h"

using namespace tunemate;

namespace {

// Short names for the two windows that every test moves between.
constexpr WindowId kGrid = WindowId::kDrumsGrid;
constexpr WindowId kTabs = WindowId::kDrumTab;

// The program as main builds it, on the drum tabs screen, with nothing recorded yet.
struct Program : testing::Program {
    // The move to the drum tabs screen can itself reach the engine, so the engine is cleared
    // afterwards and each test's call counts hold only the calls the test caused.
    explicit Program(const QString& scratch) : testing::Program(scratch) {
        shell.MoveMainToDrumTabs();
        engine.clear();
    }

    // qobject_cast gives null if the drum tabs window is not a TDrumTab.
    TDrumTab* tabs() { return qobject_cast<TDrumTab*>(window(kTabs)); }
    void click(WindowId id, const char* name) {
        QWidget* w = control(id, name);
        // The warning names the missing control, so a renamed object name shows up in the test log
        // before the click goes ahead.
        if (!w) qWarning("no control %s", name);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Clicks the drum tabs screen's cell of `step` on the tab of `drum`.
    void enterOnTabs(int drum, int step) {
        // The drum is selected first, because a cell click on the drum tabs screen edits the line
        // of the selected sound.
        tabs()->selectDrum(drum);
        // A tabs cell's number is its step: step 100 is DrumPanel100 and step 0 is DrumPanel0.
        click(kTabs, QStringLiteral("DrumPanel%1").arg(step).toLatin1().constData());
    }
    // DRUMGRID1 is the drum tabs screen's button that opens the grid.
    void toGrid() { click(kTabs, "DRUMGRID1"); }
    // Row 1's cells are DrumPanel1..32; row 2's DrumPanelA1..A32, ... row 12's K.
    DrumCell* gridCell(int row, int position) {
        // Row 1 has no letter. Row 2 gives 'A' + 0 = 'A' (DrumPanelA5 for position 5) and row 12
        // gives 'A' + 10 = 'K'.
        const QString name = row == 1 ? QStringLiteral("DrumPanel%1").arg(position)
                                      : QStringLiteral("DrumPanel%1%2")
                                            .arg(QChar(QLatin1Char('A' + row - 2)))
                                            .arg(position);
        return control<DrumCell>(kGrid, name.toLatin1().constData());
    }
    // Only works for controls that are QLabels. Any other type would make the cast null.
    QString text(WindowId id, const char* name) { return control<QLabel>(id, name)->text(); }
    void spin(const char* arrow) {
        // The arrows are QToolButton children of SpinButton1, found by their object names
        // "UpButton" or "DownButton".
        QTest::mouseClick(control(kGrid, "SpinButton1")->findChild<QToolButton*>(arrow),
                          Qt::LeftButton);
    }
    void step(int step) {
        // Posts the step tick that beatlink sends during playback to the step window, with the
        // step number as the first parameter.
        TDrumTab::PostStepTick(windows.stepWindow(), BEATLINK_STEP_TICK, uintptr_t(step), 0);
        // Delivers the posted tick at once, so the playhead lights are updated before the test
        // reads them.
        QCoreApplication::sendPostedEvents();
    }
};

}  // namespace

class DrumGridTest : public QObject {
    Q_OBJECT

  private slots:
    // The sounds go in out of drum index order (15, 22, 9), and the grid must list them by index:
    // 9, 15, 22.
    void soundsShowInDrumIndexOrderAndTheirNamesOpenTheirTabs() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        // Entered as a player might: the hi-hat, then the crash, then the base drum.
        p.enterOnTabs(15, 1);
        p.enterOnTabs(22, 100);
        p.enterOnTabs(9, 0);
        // The base drum's hit at step 0 and the crash's at step 100 lie outside bar 1, yet they
        // still earn rows.
        p.toGrid();
        QVERIFY(p.visible(kGrid));
        QVERIFY(!p.visible(kTabs));
        // The shell records which screen is current. The grid's value differs from the one used
        // when the tabs are opened from elsewhere.
        QCOMPARE(p.state.shell.CurrentScreen, int8_t{kDrumGridScreen});
        QCOMPARE(p.text(kGrid, "DrumType1"), QStringLiteral("Accoustic Bass Drum"));
        QCOMPARE(p.text(kGrid, "DrumType2"), QStringLiteral("Closed High-Hat"));
        QCOMPARE(p.text(kGrid, "DrumType3"), QStringLiteral("Crash Cymbal 1"));
        // Three sounds give three rows: the third name panel shows and the fourth is hidden.
        QVERIFY(p.control(kGrid, "TypePanel3")->isVisible());
        QVERIFY(!p.control(kGrid, "TypePanel4")->isVisible());
        // Row 2, the hi-hat, has its hit at step 1, which is position 1. Row 1's hit is at step 0,
        // which is position 32 of bar 8, so its position 1 stays empty.
        QCOMPARE(p.gridCell(2, 1)->colour(), ui::kRed);
        QCOMPARE(p.gridCell(1, 1)->colour(), ui::kLime);

        // The crash's name: its tab, on the drum tabs screen.
        p.click(kGrid, "DrumType3");
        QVERIFY(p.visible(kTabs));
        QVERIFY(!p.visible(kGrid));
        QCOMPARE(p.state.shell.CurrentScreen, int8_t{kDrumTabsFromOther});
        QCOMPARE(p.tabs()->selectedDrum(), 22);
        QCOMPARE(p.state.drums.EditDrum, 22);
        QCOMPARE(p.control<DrumCell>(kTabs, "DrumPanel100")->colour(), ui::kRed);
    }

    void anEmptyPatternShowsNoneAndEditsHighQ() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.toGrid();
        // With no hits at all, row 1 stays on show with the name NONE and rows 2 to 12 are hidden.
        QCOMPARE(p.text(kGrid, "DrumType1"), QStringLiteral("NONE"));
        for (int row = 2; row <= 12; ++row) {
            const QByteArray panel = "TypePanel" + QByteArray::number(row);
            QVERIFY2(!p.control(kGrid, panel.constData())->isVisible(), panel.constData());
        }
        // Cleared again so that the one call counted below is the cell's write.
        p.engine.clear();
        QTest::mouseClick(p.gridCell(1, 5), Qt::LeftButton);
        // A new hit takes the velocity slider's starting value, 96.
        QCOMPARE(p.state.drums.DrumGrid[5][0], 96);
        QCOMPARE(p.gridCell(1, 5)->colour(), ui::kRed);
        QCOMPARE(p.engine.calls.size(), size_t{1});
        // Column 0 is drum 0, the sound that the NONE row edits.
        QCOMPARE(p.engine.calls[0].params.Column, int8_t{0});

        // The NONE name still opens a tab, that of drum 0, where the hit just made at step 5
        // shows.
        p.click(kGrid, "DrumType1");
        QCOMPARE(p.tabs()->selectedDrum(), 0);
        QCOMPARE(p.control<DrumCell>(kTabs, "DrumPanel5")->colour(), ui::kRed);
    }

    void theSpinStopsAtBarsOneAndEightAndBarEightEndsOnStepZero() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.enterOnTabs(11, 3);
        p.toGrid();
        // Down from bar 1 stays on bar 1, and the offset stays at 0.
        p.spin("DownButton");
        QCOMPARE(p.text(kGrid, "BarNum"), QStringLiteral("1"));
        QCOMPARE(p.state.drumGrid.GridBarOffset, 0);
        // Nine ups from bar 1 stop at bar 8. The offset is (8 − 1) × 32 = 224.
        for (int i = 0; i < 9; ++i) p.spin("UpButton");
        QCOMPARE(p.text(kGrid, "BarNum"), QStringLiteral("8"));
        QCOMPARE(p.state.drumGrid.GridBarOffset, 224);
        // The grid shows bars beyond the pattern's length: the drum tabs' BarNum stays at 1.
        QCOMPARE(p.text(kTabs, "BarNum"), QStringLiteral("1"));

        // Bar 8, position 32 is step 0: the drum tabs screen's DrumPanel0.
        p.engine.clear();
        // Position 32 of bar 8 is step 224 + 32 = 256, which wraps to step 0, the row written to
        // below.
        QTest::mouseClick(p.gridCell(1, 32), Qt::LeftButton);
        QCOMPARE(p.state.drums.DrumGrid[0][11], 96);
        QCOMPARE(p.engine.calls.back().params.Row, uint8_t{0});
        // TabDrumBack returns to the tabs with the grid's sound selected. Step 0 is lit there and
        // step 255 is not.
        p.click(kGrid, "TabDrumBack");
        QCOMPARE(p.tabs()->selectedDrum(), 11);
        QCOMPARE(p.control<DrumCell>(kTabs, "DrumPanel0")->colour(), ui::kRed);
        QCOMPARE(p.control<DrumCell>(kTabs, "DrumPanel255")->colour(), ui::kLime);
    }

    void newHitsTakeTheVelocitySliderAndTheRepaintPutsItBack() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.toGrid();
        auto* velocity = p.control<QSlider>(kGrid, "VolumeBar2");
        // The slider starts at 96, and the percentage shows 96 × 100 / 127 ≈ 75.6, cut down to 75.
        // A value of 127 shows 100.
        QCOMPARE(velocity->value(), 96);
        QCOMPARE(p.text(kGrid, "VolumePanel"), QStringLiteral("75"));
        velocity->setValue(127);  // as the player moves it
        QCOMPARE(p.text(kGrid, "VolumePanel"), QStringLiteral("100"));
        QTest::mouseClick(p.gridCell(1, 2), Qt::LeftButton);
        // The click took the moved slider's velocity, 127, not the starting 96.
        QCOMPARE(p.state.drums.DrumGrid[2][0], 127);

        // A click on DrumGridPanel repaints the grid. The slider goes back to 96, while the
        // percentage label keeps its last text, 100.
        p.click(kGrid, "DrumGridPanel");
        QCOMPARE(velocity->value(), 96);
        QCOMPARE(p.text(kGrid, "VolumePanel"), QStringLiteral("100"));
        QCOMPARE(p.gridCell(1, 2)->colour(), ui::kRed);
    }

    void aGridEditLeavesNothingToSaveUnlikeATabEdit() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.toGrid();
        QTest::mouseClick(p.gridCell(1, 9), Qt::LeftButton);
        // The grid's write changed the pattern but left the Modified flag off.
        QCOMPARE(p.state.drums.DrumGrid[9][0], 96);
        QVERIFY(!p.state.shell.Modified);
        // Exit asks "Save Changes?" only when something is unsaved.
        p.dialogs.clear();
        p.shell.ExitItemClick();
        // An empty dialog log means no "Save Changes?" prompt was shown.
        QCOMPARE(p.dialogs.log, std::vector<std::string>{});
    }

    void theWaltzRestsAreBlueAfterARepaint() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        // One click on TimeSignature switches the pattern to waltz time, where positions 25 to 32
        // of each bar are rests.
        p.click(kTabs, "TimeSignature");
        p.enterOnTabs(9, 26);
        p.toGrid();
        // A hit entered at step 26 shows in the rest colour once the grid is painted. Position 24
        // is outside the rests.
        QCOMPARE(p.gridCell(1, 26)->colour(), ui::kBlue);
        QCOMPARE(p.gridCell(1, 24)->colour(), ui::kLime);
        // Playhead light 25 is also painted in the rest colour.
        QCOMPARE(p.light(kGrid, "DrumBeat25"), ui::kBlue);
        // A click still toggles a rest, and shows what it did until the next repaint.
        QTest::mouseClick(p.gridCell(1, 26), Qt::LeftButton);
        QCOMPARE(p.state.drums.DrumGrid[26][9], 0);
        QCOMPARE(p.gridCell(1, 26)->colour(), ui::kLime);
        p.click(kGrid, "DrumGridPanel");
        QCOMPARE(p.gridCell(1, 26)->colour(), ui::kBlue);
    }

    void thePlayheadFollowsTheBarTheSpinShows() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.toGrid();
        // Two ups reach bar 3, an offset of 64.
        p.spin("UpButton");
        p.spin("UpButton");
        QCOMPARE(p.text(kGrid, "BarNum"), QStringLiteral("3"));
        // Step 64 is position 32 of bar 2 (steps 33 to 64), so none of bar 3's lights may be
        // yellow.
        p.step(64);  // the last step of bar 2
        for (int k = 1; k <= 32; ++k) {
            const QByteArray light = "DrumBeat" + QByteArray::number(k);
            QVERIFY2(p.light(kGrid, light.constData()) == ui::kGreen, light.constData());
        }
        // The position of a step is step − offset: 65 − 64 = 1 and 80 − 64 = 16. Only the playing
        // position is yellow.
        p.step(65);
        QCOMPARE(p.light(kGrid, "DrumBeat1"), ui::kYellow);
        p.step(80);
        QCOMPARE(p.light(kGrid, "DrumBeat16"), ui::kYellow);
        QCOMPARE(p.light(kGrid, "DrumBeat15"), ui::kGreen);
        // WhichBar shows the bar of the step being played.
        QCOMPARE(p.text(kGrid, "WhichBar"), QStringLiteral("3"));
        // Back to bar 2: the steps of bar 3 run past it.
        p.spin("DownButton");
        // With bar 2 on show (offset 32), step 81 is in bar 3, so light 17 stays green. Step 33 is
        // position 1 of bar 2.
        p.step(81);
        QCOMPARE(p.light(kGrid, "DrumBeat17"), ui::kGreen);
        p.step(33);
        QCOMPARE(p.light(kGrid, "DrumBeat1"), ui::kYellow);
    }

    void everyControlIsCaptionedHintedAndInItsPlace() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.toGrid();
        QWidget* grid = p.window(kGrid);
        // The trailing space is part of the title.
        QCOMPARE(grid->windowTitle(), QStringLiteral("DRUM GRID "));
        struct Control {
            const char* name;
            const char* caption;  // null: not a caption
            const char* hint;
        };
        // Each control must exist, be visible, lie within the 800×600 screen, show its caption if
        // it has one, and carry exactly its hint as tooltip.
        const Control controls[] = {
            {"DrumGridPanel", "DRUM GRID ", ""},
            {"Panel67", "Rythm Generator", ""},
            {"WhichBar", "", ""},
            {"BarPanel", "BAR", "Number of Bars used"},
            {"BarNum", "1", "Total of Bars Used"},
            {"VolumeBar2", nullptr, "Volume Control per Beat"},
            {"Panel42", "VOLUME", "Loudness"},
            {"VolumePanel", "75", "Volume %"},
            {"TabDrumBack", "DRUM TABS ", "Drum Page"},
            {"MainScreenBtn", "MAIN ", "Return to Main Screen"},
            {"ComboButton6", " COMBO ", ""},
            {"MidiLabel1", " MIDI ", ""},
            {"MidiLabel2", " MATE ", ""},
        };
        for (const Control& c : controls) {
            QWidget* w = p.control(kGrid, c.name);
            QVERIFY2(w != nullptr && w->isVisible(), c.name);
            QVERIFY2(QRect(0, 0, 800, 600).contains(w->geometry()), c.name);
            if (c.caption) {
                const auto* button = qobject_cast<QPushButton*>(w);
                // A captioned control that is not a push button is read as a QLabel.
                const QString text = button ? button->text() : qobject_cast<QLabel*>(w)->text();
                QCOMPARE(text, QString::fromLatin1(c.caption));
            }
            QCOMPARE(w->toolTip(), QString::fromLatin1(c.hint));
        }
        // Twelve rows of 32 cells of 18 pixels under the playhead row, the beats apart.
        for (int row = 1; row <= 12; ++row) {
            for (int position : {1, 32}) {
                DrumCell* cell = p.gridCell(row, position);
                QVERIFY(cell != nullptr);
                // Only the first and last position of each row are checked against CellPlace, the
                // grid's own layout rule.
                QCOMPARE(cell->size(), QSize(18, 18));
                QCOMPARE(cell->mapTo(grid, QPoint(0, 0)),
                         TDrumsGrid::CellPlace(row, position).topLeft());
            }
        }
        // Row 0 is the playhead row, and it lies wholly above row 1.
        QVERIFY(TDrumsGrid::CellPlace(0, 1).bottom() < TDrumsGrid::CellPlace(1, 1).top());
        // The last cell of the last row ends inside the 800-pixel width.
        QVERIFY(TDrumsGrid::CellPlace(12, 32).right() < 800);
        // The six DrumBreak lights all show blue.
        for (int k = 1; k <= 6; ++k) {
            const QByteArray name = "DrumBreak" + QByteArray::number(k);
            QCOMPARE(p.light(kGrid, name.constData()), ui::kBlue);
        }
    }
};

QTEST_MAIN(DrumGridTest)
#include "drum_grid_qtest.moc"
