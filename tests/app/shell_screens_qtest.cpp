// The real windows over a recording engine and a fake input device: start-up, the moves
// between the screens clicked by object name, the step lights, hints, the about box and Exit.
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "app/demo_files.h"
#include "screens/tunemate_form.h"
#include "ui/kit.h"
#include "beatlink/beatlink.h"
#include "screens/drum_tab_screen.h"
#include "support/screen_program.h"

using namespace tunemate;
using tunemate::testing::Program;

// Each slot builds its own Program over a fresh QTemporaryDir declared first, so the Program is
// destroyed before the folder is removed and no state carries from one test to the next.
class ShellScreensTest : public QObject {
    Q_OBJECT

  private slots:
    void startUpBuildsEveryWindowWithItsName() {
        QTemporaryDir scratch;
        Program p(scratch.path());

        // The screen-size message, once, unless the screen is 800 x 600.
        const QScreen* screen = QGuiApplication::primaryScreen();
        // The size warning depends on the machine running the test: a 1920 x 1080 primary screen
        // expects exactly one message box, and only an exact 800 x 600 screen expects none.
        const size_t warnings = screen->size() == QSize(800, 600) ? 0 : 1;
        QCOMPARE(p.dialogs.messages.size(), warnings);
        if (warnings) QCOMPARE(p.dialogs.messages.front(), std::string(kScreenSizeMessage));
        // The MIDI splash is expected not to exist after start-up, while every window in the
        // creation order must exist and carry its object name.
        QVERIFY(p.window(WindowId::kMidiSplash) == nullptr);
        for (WindowId id : kCreationOrder) {
            QWidget* w = p.window(id);
            QVERIFY2(w != nullptr, WindowObjectName(id).data());
            QCOMPARE(w->objectName().toStdString(), std::string(WindowObjectName(id)));
        }
        for (WindowId id : kCreationOrder) {
            // Only the main form and the player form may be visible; any other window found
            // visible fails, and the failure message names it.
            const bool expected = id == WindowId::kTuneMateForm || id == WindowId::kMidiForm;
            QVERIFY2(p.visible(id) == expected, WindowObjectName(id).data());
        }
        QCOMPARE(p.state.shell.CurrentScreen, int8_t{kMainScreen});
        // availableGeometry leaves out the space the desktop reserves, such as panels, so the main
        // form is expected to fill the usable area rather than the whole screen.
        QCOMPARE(p.window(WindowId::kTuneMateForm)->geometry(), screen->availableGeometry());
        QCOMPARE(p.window(WindowId::kOrchestraForm)->size(), QSize(804, 585));
        QCOMPARE(p.window(WindowId::kChangeDrum)->size(), QSize(177, 144));
        QCOMPARE(p.window(WindowId::kWaitingForm)->size(), QSize(443, 127));
        QCOMPARE(p.window(WindowId::kEndSplash)->size(), QSize(685, 176));

        // The library was cleared first, and took the built-in synthesiser when the combo
        // screen was made.
        QVERIFY(p.engine.calls.size() >= 2);
        // The size check above guarantees front() exists; the first engine call must be the
        // pattern-clearing command.
        QCOMPARE(p.engine.calls.front().params.Command, uint8_t{kClearPattern});
        // Every take-output command in the whole call list must name device -1, and at least one
        // must occur, so a later take of another device fails the test too.
        bool took = false;
        for (const auto& call : p.engine.calls) {
            if (call.kind == testing::EngineCall::kParams && call.params.Command == kTakeOutput) {
                took = true;
                QCOMPARE(call.params.MidiOutDevice, int8_t{-1});
            }
        }
        QVERIFY(took);

        // The player lists the demo songs of the home folder.
        auto* files = p.control<QListWidget>(WindowId::kMidiForm, "MidiFileListBox");
        QVERIFY(files != nullptr);
        // QListWidget::count returns int, hence the cast of the demo-song count.
        QCOMPARE(files->count(), static_cast<int>(DemoSongs().size()));

        // The set-up controls wait hidden; the big labels fill the main screen, and the
        // buttons that open the set-ups stand with the others along the top.
        for (const char* name : {"Label1", "Label2", "MidiInBox", "MidiOutBox", "ChannelBox",
                                 "OutTestBtn", "OKInBtn", "OKOutBtn"}) {
            // isVisible is true only when the widget and all its ancestors are shown, and the main
            // form is visible here, so false means the control itself is hidden.
            QWidget* control = p.control(WindowId::kTuneMateForm, name);
            QVERIFY2(control != nullptr, name);
            QVERIFY2(!control->isVisible(), name);
        }
        for (const char* name : {"MidiInBtn", "MidiOutBtn"}) {
            QWidget* control = p.control(WindowId::kTuneMateForm, name);
            QVERIFY2(control != nullptr && control->isVisible(), name);
        }
        // The surrounding spaces are part of the expected text.
        QCOMPARE(p.control<QLabel>(WindowId::kTuneMateForm, "MidiLabel1")->text(),
                 QStringLiteral(" MIDI "));
        QCOMPARE(p.control<QLabel>(WindowId::kTuneMateForm, "MidiLabel2")->text(),
                 QStringLiteral(" MATE "));
        QVERIFY(p.control(WindowId::kTuneMateForm, "MidiLabel1")->isVisible());
    }

    void movesByClickingTheControls() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        using W = WindowId;
        // One row of the walk: the window and object name of the button to click, the screen code
        // expected afterwards, and exactly the windows expected visible then.
        struct Click {
            W window;
            const char* control;
            int8_t screen;
            std::vector<W> shown;
        };
        // Rows run in order, each starting where the previous one left off. The drum tabs screen
        // has two codes depending on whence it was entered, CANCEL on the drum list leaves both
        // windows up, and the combo screen keeps the drum tabs or grid shown behind it only when
        // reached from them.
        const Click clicks[] = {
            {W::kTuneMateForm, "DRUMTAB", kDrumTabsFromMain, {W::kDrumTab}},
            {W::kDrumTab, "DRUMGRID1", kDrumGridScreen, {W::kDrumsGrid}},
            {W::kDrumsGrid, "TabDrumBack", kDrumTabsFromOther, {W::kDrumTab}},
            {W::kDrumTab, "ChngDrm", kDrumListScreen, {W::kDrumTab, W::kChangeDrum}},
            {W::kChangeDrum, "CANCEL", kDrumListScreen, {W::kDrumTab, W::kChangeDrum}},
            {W::kChangeDrum, "DrumTabs", kDrumTabsFromOther, {W::kDrumTab}},
            {W::kDrumTab, "ChngDrm", kDrumListScreen, {W::kDrumTab, W::kChangeDrum}},
            {W::kChangeDrum, "CHANGE", kDrumTabsFromOther, {W::kDrumTab}},
            {W::kDrumTab, "ComboButton", kComboScreen, {W::kDrumTab, W::kOrchestraForm}},
            {W::kOrchestraForm, "DRUMTAB", kDrumTabsFromOther, {W::kDrumTab}},
            {W::kDrumTab, "MainScreenBtn", kMainScreen, {W::kTuneMateForm, W::kMidiForm}},
            {W::kTuneMateForm, "ComboButton", kComboScreen, {W::kOrchestraForm}},
            {W::kOrchestraForm, "MainButton", kMainScreen, {W::kTuneMateForm, W::kMidiForm}},
            {W::kTuneMateForm, "DRUMTAB", kDrumTabsFromMain, {W::kDrumTab}},
            {W::kDrumTab, "DRUMGRID1", kDrumGridScreen, {W::kDrumsGrid}},
            {W::kDrumsGrid, "ComboButton6", kComboScreen, {W::kDrumsGrid, W::kOrchestraForm}},
            {W::kOrchestraForm, "DRUMTAB", kDrumTabsFromOther, {W::kDrumsGrid, W::kDrumTab}},
            {W::kDrumTab, "DRUMGRID1", kDrumGridScreen, {W::kDrumsGrid}},
            {W::kDrumsGrid, "MainScreenBtn", kMainScreen, {W::kTuneMateForm, W::kMidiForm}},
        };
        int step = 0;
        for (const Click& c : clicks) {
            // A label such as "3 <window name>.TabDrumBack" so a failing check names the row and
            // the control.
            const QByteArray where = QByteArray::number(++step) + " " +
                                     QByteArray(WindowObjectName(c.window).data()) + "." +
                                     c.control;
            auto* button = p.control<QPushButton>(c.window, c.control);
            QVERIFY2(button != nullptr, where.constData());
            // The button must be on screen before the click, so a row cannot pass by clicking a
            // control the user could not reach.
            QVERIFY2(button->isVisible(), where.constData());
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(p.state.shell.CurrentScreen == c.screen, where.constData());
            // Every window absent from the row's list must be hidden, so a window left showing
            // from an earlier screen fails the row.
            for (WindowId id : kCreationOrder) {
                const bool expected =
                    std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
                QVERIFY2(p.visible(id) == expected,
                         (where + " " + WindowObjectName(id).data()).constData());
            }
        }
    }

    void stepsPostedToTheDrumTabsWindowMoveTheLights() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        void* window = p.windows.stepWindow();
        // The comparison goes through QObject*, so it expects stepWindow to hand out the drum tabs
        // window's QObject address.
        QCOMPARE(window, static_cast<void*>(static_cast<QObject*>(p.window(WindowId::kDrumTab))));

        // Step 8 lights position 8 of the bar the grid shows (bar 1).
        TDrumTab::PostStepTick(window, BEATLINK_STEP_TICK, 8, 0);
        // PostStepTick only queues the message; the lights and labels change once the posted
        // events are delivered here.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(p.light(WindowId::kDrumsGrid, "DrumBeat8"), ui::kYellow);
        QCOMPARE(p.control<QLabel>(WindowId::kDrumsGrid, "WhichBar")->text(), QStringLiteral("1"));

        // Step 40: second beat of bar 2; a message other than the step is not one.
        TDrumTab::PostStepTick(window, BEATLINK_STEP_TICK, 40, 0);
        // Both messages are queued before delivery; the one with another message code is expected
        // to be ignored, so the lights reflect step 40 alone.
        TDrumTab::PostStepTick(window, BEATLINK_STEP_TICK + 1, 200, 0);
        QCoreApplication::sendPostedEvents();

        QCOMPARE(p.light(WindowId::kDrumTab, "BeatTwo"), ui::kYellow);
        // The lights of the beat before go back to green while the current beat's lights turn
        // yellow.
        QCOMPARE(p.light(WindowId::kDrumTab, "BeatOne"), ui::kGreen);
        QCOMPARE(p.light(WindowId::kDrumTab, "tempo2"), ui::kYellow);
        QCOMPARE(p.light(WindowId::kDrumTab, "tempo2a"), ui::kYellow);
        QCOMPARE(p.light(WindowId::kDrumTab, "tempo1"), ui::kGreen);
        // The bar label changes on both the grid and the combo screen from the same step.
        QCOMPARE(p.control<QLabel>(WindowId::kDrumsGrid, "WhichBar")->text(), QStringLiteral("2"));
        QCOMPARE(p.control<QLabel>(WindowId::kOrchestraForm, "WhichBar")->text(),
                 QStringLiteral("2"));

        // Leaving the drum tabs screen puts the beat lights back.
        p.shell.MoveMainToDrumTabs();
        QCOMPARE(p.light(WindowId::kDrumTab, "BeatTwo"), ui::kGreen);
    }

    void hintsGoToTheStatusBarAndTheLabelsOpenTheAboutBox() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        auto* main = qobject_cast<TTuneMateForm*>(p.window(WindowId::kTuneMateForm));
        QVERIFY(main != nullptr);

        struct Hint {
            const char* control;
            const char* tooltip;
            const char* status;
        };
        for (const Hint& h : {Hint{"PanicBtn", "All notes off", "All notes off"},
                              Hint{"DRUMTAB", "Drum Page", "Drum Page"},
                              Hint{"OpenBtn", "Open", ""}, Hint{"ExitBtn", "Exit", ""}}) {
            QWidget* control = p.control(WindowId::kTuneMateForm, h.control);
            QVERIFY2(control != nullptr, h.control);
            QCOMPARE(control->toolTip(), QString::fromLatin1(h.tooltip));
            // The status bar is primed with "before" so each check sees what the enter event
            // wrote, not the previous control's hint.
            main->statusBar()->showMessage(QStringLiteral("before"));
            // A synthetic enter event sent straight to the control stands in for moving the mouse
            // over it; for OpenBtn and ExitBtn the status is expected to be cleared to empty.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(control, &enter);
            QCOMPARE(main->statusBar()->currentMessage(), QString::fromLatin1(h.status));
        }

        QTest::mouseClick(p.control(WindowId::kTuneMateForm, "MidiLabel2"), Qt::LeftButton);
        QVERIFY(p.visible(WindowId::kAboutBox));
        // The player is hidden by hand, and closing the about box is expected to show it again.
        p.windows.hide(WindowId::kMidiForm);
        QTest::mouseClick(p.control<QPushButton>(WindowId::kAboutBox, "BitBtn1"), Qt::LeftButton);
        QVERIFY(!p.visible(WindowId::kAboutBox));
        QVERIFY(p.visible(WindowId::kMidiForm));
    }

    void panicMenuItemAndExitButton() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        auto* main = qobject_cast<TTuneMateForm*>(p.window(WindowId::kTuneMateForm));
        QCOMPARE(main->panicAction()->shortcut(), QKeySequence(Qt::Key_Space));
        QCOMPARE(main->searchAction()->shortcut(), QKeySequence(Qt::Key_F1));
        // The big screens answer the same keys.
        QVERIFY(p.window(WindowId::kDrumTab)->actions().contains(main->panicAction()));
        QVERIFY(p.window(WindowId::kOrchestraForm)->actions().contains(main->searchAction()));

        // Clearing the engine log before each action leaves only that action's calls in the
        // summary.
        p.engine.clear();
        main->panicAction()->trigger();
        QCOMPARE(p.engine.summary(), std::vector<std::string>{"Panic"});

        p.engine.clear();
        QTest::mouseClick(p.control<QToolButton>(WindowId::kTuneMateForm, "ExitBtn"),
                          Qt::LeftButton);
        QVERIFY(p.quit);
        QVERIFY(p.state.shell.Exiting);
        QCOMPARE(p.engine.summary(), std::vector<std::string>{"Params 246"});
        // After Exit the test's clock is expected to read exactly 3000 ms.
        QCOMPARE(p.clock.now, uint64_t{3000});
        for (WindowId id : kCreationOrder) {
            // Every other window must be released by Exit.
            if (id == WindowId::kAboutBox) continue;  // it lives as long as the program
            QVERIFY2(p.window(id) == nullptr, WindowObjectName(id).data());
        }
        // Exit writes the configuration file into the home folder.
        QVERIFY(std::filesystem::exists(p.home / "TuneMate.cfg"));
    }

    void theWindowSystemClosesNoScreenButTheMainOneWhichIsExit() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.shell.MoveMainToDrumTabs();
        p.shell.MoveDrumTabsToDrumList();
        for (WindowId id : {WindowId::kDrumTab, WindowId::kChangeDrum}) {
            // close() returning false means the window refused to close; it stays visible and the
            // program does not quit.
            QVERIFY(!p.window(id)->close());
            QVERIFY(p.visible(id));
        }
        QVERIFY(!p.quit);

        p.shell.MoveDrumTabsToMain();
        // Closing the main form acts as Exit: the program quits, marks itself exiting and releases
        // the main window.
        p.window(WindowId::kTuneMateForm)->close();
        QVERIFY(p.quit);
        QVERIFY(p.state.shell.Exiting);
        QVERIFY(p.window(WindowId::kTuneMateForm) == nullptr);
    }
};

// QTEST_MAIN creates the Qt application object and runs each private slot as a test; the moc
// include supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(ShellScreensTest)
#include "shell_screens_qtest.moc"
