// The real drum tabs screen over a recording engine, driven by object name: cells, tabs, the
// switches, the sliders moved by the user and by the program, the bar tools, the NEW and file
// buttons, captions and hints.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "screens/tunemate_form.h"
#include "ui/kit.h"
#include "screens/drum_cells_screen.h"
#include "screens/drum_tab_screen.h"
#include "support/screen_program.h"

using namespace tunemate;
using tunemate::testing::EngineCall;
using tunemate::testing::RecordingEngine;

namespace {

// The program as main builds it, moved to the drum tabs screen, with nothing recorded yet.
struct Program : testing::Program {
    explicit Program(const QString& scratch) : testing::Program(scratch) {
        shell.MoveMainToDrumTabs();
        // Whatever reaching the screen sent to the engine or to the dialogs is cleared, so each
        // test starts with empty logs.
        engine.clear();
        dialogs.clear();
    }

    TDrumTab* screen() { return qobject_cast<TDrumTab*>(windows.window(WindowId::kDrumTab)); }
    template <class T = QWidget>
    T* control(const QString& name) {
        // findChild searches all descendants by object name. A null result is logged by name.
        T* found = screen()->findChild<T*>(name);
        if (!found) qWarning("no control %s", qPrintable(name));
        return found;
    }
    // A cell's number is its step, 0 to 255.
    DrumCell* cell(int n) { return control<DrumCell>(QStringLiteral("DrumPanel%1").arg(n)); }
    QString caption(const char* name) {
        return control<QPushButton>(QString::fromLatin1(name))->text();
    }
    QString label(const char* name) { return control<QLabel>(QString::fromLatin1(name))->text(); }
    QSlider* slider(const char* name) { return control<QSlider>(QString::fromLatin1(name)); }
    void click(const char* name) {
        QTest::mouseClick(control<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void clickCell(int n) { QTest::mouseClick(cell(n), Qt::LeftButton); }
    void clickTab(int index) {
        auto* tabs = control<DrumTabSet>(QStringLiteral("DrumTabs"));
        // Because the tabs wrap over several rows, the click aims at the centre of that tab's own
        // rectangle.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    // The Params calls recorded, as (command, setting) pairs.
    std::vector<std::pair<int, int>> commands() const {
        std::vector<std::pair<int, int>> out;
        for (const EngineCall& c : engine.calls) {
            // Only Params calls are kept, as (Command, Setting) pairs, so other kinds of engine
            // call do not affect these lists.
            if (c.kind == EngineCall::kParams) out.emplace_back(c.params.Command, c.params.Setting);
        }
        return out;
    }
};

using Commands = std::vector<std::pair<int, int>>;

}  // namespace

class DrumTabTest : public QObject {
    Q_OBJECT

  private slots:
    void opensOnTheBaseDrumWithEveryControlCaptionedAndHinted() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        auto* tabs = p.control<DrumTabSet>(QStringLiteral("DrumTabs"));
        QCOMPARE(tabs->count(), 61);
        // The screen opens on tab 9, the base drum, out of 61 sounds indexed 0 to 60.
        QCOMPARE(tabs->currentIndex(), 9);
        QCOMPARE(tabs->tabText(9), QStringLiteral("Accoustic Base Drum"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("High Q"));
        QCOMPARE(tabs->tabText(60), QStringLiteral("Open Surdo"));
        QVERIFY(tabs->rowCount() > 1);  // the tabs wrap
        for (int i = 0; i < tabs->count(); ++i) {
            // Every tab's rectangle lies inside the tab bar, so no tab is clipped.
            QVERIFY(tabs->rect().contains(tabs->tabRect(i)));  // none cut off
        }

        struct Control {
            const char* name;
            const char* caption;  // null: a glyph or a slider
            const char* hint;     // tooltip; null: none
        };
        const Control controls[] = {
            {"DrumStartButton", "", "Start Drum Sequence"},
            {"DrumStopButton", "", "Stop Drum Sequence"},
            {"TempoBar", nullptr, "Set Tempo"},
            {"TempoPanel", "120", "Tempo"},
            {"Volume", "TEMPO ", "Beat Time"},
            {"BeatOne", nullptr, "Tempo"},
            {"BeatFour", nullptr, "Tempo"},
            {"BarPanel", "BARS", "Number of Bars used"},
            {"BarNum", "1", "Total of Bars Used"},
            {"NumBars1", nullptr, "Number of Bars"},
            {"NumBars2", nullptr, "Number of Bars"},
            {"TimeSignature", "WALTZ ", "Time Signature"},
            {"Quantise", "QUANTISE ON  ", nullptr},
            {"DrumChan", "10", "Select Drum Channel"},
            {"PanBar", nullptr, "Instrument position"},
            {"Pan", "Pan", "Position"},
            {"VolumeBar1", nullptr, "Volume Control per Beat"},
            {"Panel33", "VOLUME ", "Loudness"},
            {"VolumePanel", "75 ", "Volume %"},
            {"COPY", "", "PLACE 'BARS' SLIDER ON ROW TO COPY"},
            {"PASTE", "", "PLACE 'BARS SLIDER ON ROW TO PASTE"},
            {"CLEAR", "", "PLACE 'BARS SLIDER ON ROW TO CLEAR"},
            {"UNDO", "", "PLACE 'BARS SLIDER ON ROW TO RESTORE FROM CLEAR"},
            {"NewDrums", "NEW ", "Clear Drums"},
            {"BitBtn1", "NEW ", "Clear Drums"},
            {"OpenBtn", "OPEN FILE ", "Open"},
            {"SaveBtn", "SAVE FILE ", "Save"},
            {"MainScreenBtn", "MAIN ", "Return to Main Screen"},
            {"DRUMGRID1", "DRUMGRID ", "Drum Matrix"},
            {"ComboButton", "COMBO ", nullptr},
            {"ChngDrm", "DRUM LIST", nullptr},
            {"DrumTabPanel", "DRUM TABULATION", nullptr},
        };
        for (const Control& c : controls) {
            QWidget* w = p.control(QString::fromLatin1(c.name));
            QVERIFY2(w != nullptr, c.name);
            QVERIFY2(w->isVisible(), c.name);
            QVERIFY2(p.screen()->rect().contains(w->geometry()), c.name);
            if (c.caption) {
                // The text is read from a button or a label, and stays empty for any other type.
                QString text;
                if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
                if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
                QCOMPARE(text, QString::fromLatin1(c.caption));
            }
            // A null hint must mean an empty tooltip.
            QCOMPARE(w->toolTip(), QString::fromLatin1(c.hint ? c.hint : ""));
        }
        // "Open|": one word on the pop-up, nothing for the status line.
        QCOMPARE(p.control(QStringLiteral("OpenBtn"))->statusTip(), QString());
        QCOMPARE(p.control(QStringLiteral("COPY"))->statusTip(),
                 QStringLiteral("PLACE 'BARS' SLIDER ON ROW TO COPY"));

        // The bar sliders and BarNum show the pattern's bar count, which beatlink also plays.
        QCOMPARE(p.state.drums.DrumBars, int8_t{1});
        // A bar slider's value is the bar count × 100: one bar gives 100 and two bars give 200.
        QCOMPARE(p.slider("NumBars1")->value(), 100);
        QCOMPARE(p.slider("NumBars2")->value(), 100);
        // Showing the screen repainted it: velocity 96 for new hits, the sound's pan.
        QCOMPARE(p.slider("VolumeBar1")->value(), 96);
        QCOMPARE(p.slider("PanBar")->value(), 64);
        // Repainting on show also made tab 9 the edited drum.
        QCOMPARE(p.state.drums.EditDrum, 9);
    }

    void cellsLieInBarsAndDrumPanel0ClosesBarEight() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        // Each bar is a line of 32 cells, so cell 33 begins the line below cell 1.
        QVERIFY(p.cell(1)->geometry().top() < p.cell(33)->geometry().top());
        QCOMPARE(p.cell(255)->geometry().top(), p.cell(0)->geometry().top());
        // DrumPanel0 sits to the right of 255, on bar 8's line, at position 32. It has the same
        // left edge as cell 32, the last cell of bar 1.
        QVERIFY(p.cell(0)->geometry().left() > p.cell(255)->geometry().left());
        QCOMPARE(p.cell(0)->geometry().left(), p.cell(32)->geometry().left());
        // Tab cells are 17 pixels square, one less than the grid's.
        QCOMPARE(p.cell(0)->size(), QSize(17, 17));
        // The bar lights stand between the first and second, third and fourth beats.
        auto* left = p.control(QStringLiteral("tempo8"));
        auto* right = p.control(QStringLiteral("tempo8a"));
        // 232 is position 8 of bar 8 and 233 is position 9. The lights sit in the gaps at
        // positions 8|9 and 24|25 (248|249).
        QVERIFY(left->geometry().left() > p.cell(232)->geometry().right());
        QVERIFY(left->geometry().right() < p.cell(233)->geometry().left());
        QVERIFY(right->geometry().left() > p.cell(248)->geometry().right());
        QVERIFY(right->geometry().right() < p.cell(249)->geometry().left());
    }

    void aCellClickTogglesItsStepAndSendsTheWrite() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.clickCell(0);
        // Clicking an empty cell stores the starting velocity, 96.
        QCOMPARE(p.state.drums.DrumGrid[0][9], 96);
        // Unlike a grid edit, an edit on the tabs marks the pattern as unsaved.
        QVERIFY(p.state.shell.Modified);
        QCOMPARE(p.engine.calls.size(), size_t{1});
        // One write: Command 0, the step as Row, the edited drum as Column and the velocity as
        // Value.
        const EngineParams& sent = p.engine.calls[0].params;
        QCOMPARE(sent.Command, uint8_t{0});
        QCOMPARE(sent.Row, uint8_t{0});
        QCOMPARE(sent.Column, int8_t{9});
        QCOMPARE(sent.Value, int8_t{96});
        QCOMPARE(sent.Reserved, int8_t{0});
        QCOMPARE(p.cell(0)->colour(), ui::kRed);
        QCOMPARE(p.cell(255)->colour(), ui::kLime);

        // A second click on the same cell clears the step and sends Value 0.
        p.clickCell(0);
        QCOMPARE(p.state.drums.DrumGrid[0][9], 0);
        QCOMPARE(p.cell(0)->colour(), ui::kLime);
        QCOMPARE(p.engine.calls.back().params.Value, int8_t{0});
    }

    void theTimeSignatureTwiceAndWaltzCellsStillToggle() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        // A hit is put straight into the state at step 24, just before the rest positions.
        p.state.drums.DrumGrid[24][9] = 90;
        p.click("TimeSignature");
        QCOMPARE(p.caption("TimeSignature"), QStringLiteral("4 TIME"));
        // The library hears the new time, then the combo screen's refresh sends its five pans.
        QCOMPARE(p.commands(), (Commands{{255, 0}, {245, 64}, {245, 64}, {245, 64}, {245, 64},
                                         {245, 64}}));
        QCOMPARE(p.control<ui::LightPanel>(QStringLiteral("BeatFour"))->colour(), ui::kBlue);
        // In waltz time positions 25 to 32 of each bar turn blue: 25 to 32, 57 (bar 2), 249 to 255
        // and 0 (bar 8).
        for (int n : {25, 32, 57, 0, 249, 255}) QCOMPARE(p.cell(n)->colour(), ui::kBlue);
        // Position 24 keeps its hit and is shown red.
        QCOMPARE(p.cell(24)->colour(), ui::kRed);
        QCOMPARE(p.cell(33)->colour(), ui::kLime);

        // A blue cell still takes the hit, and stays blue.
        p.engine.clear();
        // The hit is stored and sent even though the cell stays blue.
        p.clickCell(25);
        QCOMPARE(p.state.drums.DrumGrid[25][9], 96);
        QCOMPARE(p.cell(25)->colour(), ui::kBlue);
        QCOMPARE(p.engine.calls.size(), size_t{1});

        p.engine.clear();
        p.click("TimeSignature");
        QCOMPARE(p.caption("TimeSignature"), QStringLiteral("WALTZ"));
        // Switching back sends Command 255 with Setting 1. The hit entered at step 25 now shows
        // red.
        QCOMPARE(p.commands(), (Commands{{255, 1}, {245, 64}, {245, 64}, {245, 64}, {245, 64},
                                         {245, 64}}));
        QCOMPARE(p.control<ui::LightPanel>(QStringLiteral("BeatFour"))->colour(), ui::kGreen);
        QCOMPARE(p.cell(25)->colour(), ui::kRed);
        QCOMPARE(p.cell(0)->colour(), ui::kLime);
    }

    void quantiseAndDrumChannelSwitches() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.click("Quantise");
        // Each click flips the caption between OFF and ON.
        QCOMPARE(p.caption("Quantise"), QStringLiteral("QUANTISE OFF "));
        p.click("Quantise");
        QCOMPARE(p.caption("Quantise"), QStringLiteral("QUANTISE ON "));
        // Setting still holds the last pan the start-up's combo refresh sent.
        QCOMPARE(p.commands(), (Commands{{250, 64}, {249, 64}}));

        p.engine.clear();
        p.click("DrumChan");
        QCOMPARE(p.caption("DrumChan"), QStringLiteral("16"));
        // The caption shows the channel counted from 1, but DrumChannel is sent counted from 0: 16
        // is sent as 15 and 10 as 9.
        QCOMPARE(p.engine.calls.back().params.DrumChannel, int8_t{15});
        p.click("DrumChan");
        QCOMPARE(p.caption("DrumChan"), QStringLiteral("10"));
        QCOMPARE(p.engine.calls.back().params.DrumChannel, int8_t{9});
        // Each channel switch is a Command 0 Params call.
        QCOMPARE(p.commands(), (Commands{{0, 64}, {0, 64}}));
        // Neither switch marks the pattern as unsaved.
        QVERIFY(!p.state.shell.Modified);
    }

    // A tab switch repaints the line, moves the pan and velocity sliders, and neither sends
    // anything nor marks the pattern as changed.
    void aTabSwitchNeverModifiesAndSendsNothing() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        // Drum 11 gets hits at steps 1 and 0 and pan 30, all set directly in the state.
        p.state.drums.DrumGrid[1][11] = 100;
        p.state.drums.DrumGrid[0][11] = 80;
        p.state.drums.DrumPan[11] = 30;
        p.clickTab(11);
        QCOMPARE(p.control<DrumTabSet>(QStringLiteral("DrumTabs"))->currentIndex(), 11);
        QCOMPARE(p.state.drums.EditDrum, 11);
        QCOMPARE(p.cell(1)->colour(), ui::kRed);
        QCOMPARE(p.cell(0)->colour(), ui::kRed);
        QCOMPARE(p.cell(2)->colour(), ui::kLime);
        // The program moves the pan slider to the sound's stored pan, and puts the velocity slider
        // back to 96.
        QCOMPARE(p.slider("PanBar")->value(), 30);
        QCOMPARE(p.slider("VolumeBar1")->value(), 96);

        // The keyboard moves along the tabs too.
        auto* tabs = p.control<DrumTabSet>(QStringLiteral("DrumTabs"));
        QTest::keyClick(tabs, Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), 12);
        // Drum 12 has no stored pan set, so its slider shows 64, the value every sound's pan
        // starts at.
        QCOMPARE(p.slider("PanBar")->value(), 64);
        QCOMPARE(p.cell(1)->colour(), ui::kLime);

        QVERIFY(p.engine.calls.empty());
        QVERIFY(!p.state.shell.Modified);

        // A click now edits the selected sound.
        p.clickCell(5);
        QCOMPARE(p.state.drums.DrumGrid[5][12], 96);
        // The write goes to the newly selected drum, 12.
        QCOMPARE(p.engine.calls.back().params.Column, int8_t{12});
    }

    // Sliders run their handlers when the user moves them, by keyboard or mouse, and never
    // when the program moves them.
    void slidersRunTheirHandlersOnlyForTheUser() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        QSlider* pan = p.slider("PanBar");
        QTest::keyClick(pan, Qt::Key_Right);
        // One arrow key moves the pan from 64 to 65, sends Command 254 for the edited drum, and
        // stores the new pan.
        QCOMPARE(p.commands(), (Commands{{254, 65}}));
        QCOMPARE(p.engine.calls.back().params.Column, int8_t{9});
        QCOMPARE(p.state.drums.DrumPan[9], 65);

        p.engine.clear();
        pan->triggerAction(QAbstractSlider::SliderPageStepSub);  // as a click on the groove
        // A page step down from 65 lands on 49, a page of 16.
        QCOMPARE(p.commands(), (Commands{{254, 49}}));

        p.engine.clear();
        // A click near the right end of the groove also counts as the user's move and sends a pan.
        QTest::mouseClick(pan, Qt::LeftButton, {}, QPoint(pan->width() - 2, pan->height() / 2));
        QVERIFY(!p.engine.calls.empty());
        QCOMPARE(p.engine.calls.back().params.Command, uint8_t{254});

        p.engine.clear();
        p.clickTab(20);
        p.clickTab(9);
        // Switching tabs away and back puts the slider on the stored pan without sending anything.
        QCOMPARE(pan->value(), p.state.drums.DrumPan[9]);
        QVERIFY(p.engine.calls.empty());

        QSlider* tempo = p.slider("TempoBar");
        QTest::keyClick(tempo, Qt::Key_Right);
        QCOMPARE(p.label("TempoPanel"), QStringLiteral("121"));
        // The tempo arrives as the Params Tempo field and is also kept in DrumTempo.
        QCOMPARE(p.engine.calls.back().params.Tempo, 121u);
        QCOMPARE(p.state.drums.DrumTempo, 121);
        p.engine.clear();
        QTest::mouseClick(p.control(QStringLiteral("BeatTwo")), Qt::LeftButton);
        QTest::mouseClick(p.control(QStringLiteral("BarNum")), Qt::LeftButton);
        // A click on BeatTwo or on BarNum each sends one Params call, carrying the tempo set
        // above.
        QCOMPARE(p.engine.summary(), (std::vector<std::string>{"Params 0", "Params 0"}));
        QCOMPARE(p.engine.calls.back().params.Tempo, 121u);

        QSlider* volume = p.slider("VolumeBar1");
        QTest::keyClick(volume, Qt::Key_End);
        QCOMPARE(volume->value(), 127);
        // End and Home give 127 and 0, shown as 100 and 0 per cent.
        QCOMPARE(p.label("VolumePanel"), QStringLiteral("100"));
        QTest::keyClick(volume, Qt::Key_Home);
        QCOMPARE(p.label("VolumePanel"), QStringLiteral("0"));
        p.engine.clear();
        // With the velocity at 0, a click writes 0, so the cell stays empty.
        p.clickCell(7);  // velocity 0 leaves the cell empty
        QCOMPARE(p.state.drums.DrumGrid[7][9], 0);
        QCOMPARE(p.engine.calls.back().params.Value, int8_t{0});

        // The bar sliders move together and beatlink loops the new bar count.
        p.engine.clear();
        // Reset first, so the check below shows that changing the bar count leaves the flag off.
        p.state.shell.Modified = false;
        QTest::keyClick(p.slider("NumBars1"), Qt::Key_Down);  // one row down the grid
        QCOMPARE(p.state.drums.DrumBars, int8_t{2});
        // One step down on NumBars1 gives two bars. NumBars2 follows to 200, and BarNum shows 2.
        QCOMPARE(p.slider("NumBars2")->value(), 200);
        QCOMPARE(p.label("BarNum"), QStringLiteral("2"));
        QCOMPARE(p.engine.summary(), std::vector<std::string>{"Params 2"});
        QVERIFY(!p.state.shell.Modified);
    }

    void barToolsThroughTheirButtons() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.click("PASTE");
        // Pasting with nothing copied beeps an error and shows a box, and sends nothing.
        QCOMPARE(p.dialogs.log, (std::vector<std::string>{
                                      "beep error", "box [Copy Buffer is Empty] [ERROR] !"}));
        QVERIFY(p.engine.calls.empty());

        // Bar 1 of the base drum: copy, clear, then undo from another bar.
        for (int n : {1, 9, 17}) p.clickCell(n);
        p.state.shell.Modified = false;
        p.dialogs.log.clear();
        p.click("COPY");
        // A successful copy gives the default beep.
        QCOMPARE(p.dialogs.log, std::vector<std::string>{"beep default"});
        p.click("CLEAR");
        QCOMPARE(p.cell(9)->colour(), ui::kLime);
        QCOMPARE(p.state.drums.DrumGrid[9][9], 0);
        // NumBars2 is moved to bar 8 so that the undo below runs with the slider on another bar.
        QTest::keyClick(p.slider("NumBars2"), Qt::Key_End);
        QCOMPARE(p.label("BarNum"), QStringLiteral("8"));
        p.engine.clear();
        p.click("UNDO");
        // Undo restores bar 1's hits and puts the bar count and both sliders back to one bar. Its
        // first engine call has Command 1.
        QCOMPARE(p.state.drums.DrumBars, int8_t{1});
        QCOMPARE(p.label("BarNum"), QStringLiteral("1"));
        QCOMPARE(p.slider("NumBars1")->value(), 100);
        QCOMPARE(p.slider("NumBars2")->value(), 100);
        QCOMPARE(p.engine.calls.front().params.Command, uint8_t{1});
        for (int n : {1, 9, 17}) QCOMPARE(p.cell(n)->colour(), ui::kRed);

        // Paste onto bar 8 of the copied sound while another tab is shown.
        QTest::keyClick(p.slider("NumBars1"), Qt::Key_End);
        p.clickTab(30);
        p.click("PASTE");
        // The paste keeps drum 9, the copied sound, even with tab 30 on show. Bar 1's steps 1, 9
        // and 17 land on 225, 233 and 241 (each + 224).
        for (int step : {225, 233, 241}) QCOMPARE(p.state.drums.DrumGrid[step][9], 96);
        QCOMPARE(p.state.drums.DrumGrid[225][30], 0);
        // The bar tools never mark the pattern as unsaved.
        QVERIFY(!p.state.shell.Modified);
    }

    void newClearsThePatternAndFileButtonsFollowTheMainScreen() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        // Both NEW buttons must act the same, so each run starts by making a hit and adding a bar.
        for (const char* button : {"NewDrums", "BitBtn1"}) {
            p.clickCell(3);
            QTest::keyClick(p.slider("NumBars1"), Qt::Key_Down);
            p.engine.clear();
            p.click(button);
            // NEW empties the step, repaints the cell and goes back to one bar, without marking a
            // change.
            QCOMPARE(p.state.drums.DrumGrid[3][9], 0);
            QCOMPARE(p.cell(3)->colour(), ui::kLime);
            QCOMPARE(p.label("BarNum"), QStringLiteral("1"));
            QVERIFY(!p.state.shell.Modified);
            // Setting still holds the last pan the start-up's combo refresh sent.
            QCOMPARE(p.commands(), (Commands{{1, 64}, {252, 64}}));
        }

        auto* main = qobject_cast<TTuneMateForm*>(p.windows.window(WindowId::kTuneMateForm));
        auto* open = p.control<QPushButton>(QStringLiteral("OpenBtn"));
        auto* save = p.control<QPushButton>(QStringLiteral("SaveBtn"));
        // The screen's Open and Save buttons follow the main form's actions: they are enabled
        // exactly when those actions are, and clicking them triggers them.
        QCOMPARE(open->isEnabled(), main->openAction()->isEnabled());
        QCOMPARE(save->isEnabled(), main->saveAction()->isEnabled());
        int opened = 0, saved = 0;
        // The test object is the connections' context. The counters are captured by reference and
        // outlive both clicks.
        connect(main->openAction(), &QAction::triggered, this, [&opened] { ++opened; });
        connect(main->saveAction(), &QAction::triggered, this, [&saved] { ++saved; });
        main->openAction()->setEnabled(true);
        main->saveAction()->setEnabled(true);
        QVERIFY(open->isEnabled());
        QVERIFY(save->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(saved, 1);
        // Disabling the main form's save action also disables SaveBtn.
        main->saveAction()->setEnabled(false);
        QVERIFY(!save->isEnabled());
    }
};

QTEST_MAIN(DrumTabTest)
#include "drum_tab_qtest.moc"
