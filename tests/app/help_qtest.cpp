// Help from the real screens: F1 on each screen asks for that screen's topic, the Help menu's
// items, the introduction at a first start, and the about box from the menu, the background
// and the big labels.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "screens/help_window.h"
#include "screens/tunemate_form.h"
#include "support/screen_program.h"

using namespace tunemate;
using tunemate::testing::Program;

namespace {

// Presses `key` with `w` as the active window, as the player does.
void PressKey(QWidget* w, Qt::Key key) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QTest::keyClick(w, key);
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

  private slots:
    void f1OnEachScreenOpensItsTopic() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        using W = WindowId;
        struct Case {
            const char* name;
            std::function<void(Program&)> moveThere;
            W front;  // the window that has the keyboard
            const char* keyword;
        };
        const Case cases[] = {
            {"main screen", [](Program&) {}, W::kTuneMateForm, "MAIN SCREEN"},
            {"player window", [](Program&) {}, W::kMidiForm, "MAIN SCREEN"},
            {"drum tabs from the main screen", [](Program& q) { q.shell.MoveMainToDrumTabs(); },
             W::kDrumTab, "DRUM TABS SCREEN"},
            {"drum grid", [](Program& q) { q.shell.MoveDrumTabsToGrid(); }, W::kDrumsGrid,
             "DRUM GRID SCREEN"},
            {"drum tabs from the grid", [](Program& q) { q.shell.MoveGridToDrumTabs(); },
             W::kDrumTab, "DRUM TABS SCREEN"},
            {"drum list", [](Program& q) { q.shell.MoveDrumTabsToDrumList(); }, W::kChangeDrum,
             "DRUM LIST SCREEN"},
            {"combo screen", [](Program& q) { q.shell.MoveDrumTabsToCombo(); }, W::kOrchestraForm,
             "COMBO SCREEN"},
            {"drum tabs from the combo screen", [](Program& q) { q.shell.MoveComboToDrumTabs(); },
             W::kDrumTab, "DRUM TABS SCREEN"},
            {"back on the main screen", [](Program& q) { q.shell.MoveDrumTabsToMain(); },
             W::kTuneMateForm, "MAIN SCREEN"},
        };
        for (const Case& c : cases) {
            c.moveThere(p);
            QWidget* front = p.window(c.front);
            QVERIFY2(front && front->isVisible(), c.name);
            p.help.requests.clear();
            PressKey(front, Qt::Key_F1);
            QCOMPARE(p.help.requests, std::vector<std::string>{std::string("lookUp ") + c.keyword});
        }
        // The drum tabs screen answers to either of its codes.
        QCOMPARE(p.state.shell.CurrentScreen, int8_t{kMainScreen});
    }

    void theHelpMenuItemsAskForTheirTopics() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        auto* main = p.window(WindowId::kTuneMateForm);
        struct Item {
            const char* name;
            const char* request;
        };
        for (const Item& item :
             {Item{"Topics1", "lookUp TUNEMATE"}, Item{"Search", "lookUp MAIN SCREEN"},
              Item{"HowtoUseHelp1", "helpOnHelp"}}) {
            auto* action = main->findChild<QAction*>(QString::fromLatin1(item.name));
            QVERIFY2(action != nullptr, item.name);
            QVERIFY2(action->isEnabled(), item.name);
            p.help.requests.clear();
            action->trigger();
            QCOMPARE(p.help.requests, std::vector<std::string>{item.request});
        }
        // With a screen code no screen has, Search opens the contents.
        p.state.shell.CurrentScreen = 0;
        p.help.requests.clear();
        main->findChild<QAction*>(QStringLiteral("Search"))->trigger();
        QCOMPARE(p.help.requests, std::vector<std::string>{"lookUp TUNEMATE"});
    }

    void aFirstStartOpensTheIntroduction() {
        for (const bool configured : {false, true}) {
            QTemporaryDir scratch;
            const std::filesystem::path home =
                std::filesystem::path(scratch.path().toStdString()) / "Home";
            if (configured) {
                std::filesystem::create_directories(home);
                std::ofstream(home / "TuneMate.cfg", std::ios::binary) << '\xff' << '\0' << '\0';
            }
            Program p(scratch.path());
            const std::vector<std::string> expected =
                configured ? std::vector<std::string>{}
                           : std::vector<std::string>{"lookUp INTRODUCTION"};
            QCOMPARE(p.help.requests, expected);
        }
    }

    // The program's own viewer: the window comes up on the topic.
    void theRealViewerShowsTheTopic() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        auto* viewer = dynamic_cast<THelpWindow*>(p.windows.helpViewer());
        QVERIFY(viewer != nullptr);
        QCOMPARE(p.windows.helpViewer(), static_cast<HelpViewer*>(viewer));
        viewer->lookUp("DRUM GRID SCREEN");
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->topicFile(), QStringLiteral("drum_grid_screen.html"));

        // A blank typed in its keyword box is a blank, not the panic of the space bar.
        viewer->lookUp("midi");
        auto* typed = viewer->findChild<QLineEdit*>(QStringLiteral("HelpKeyword"));
        QVERIFY(typed != nullptr);
        viewer->activateWindow();
        QApplication::setActiveWindow(viewer);
        p.engine.clear();
        QTest::keyClicks(typed, QStringLiteral(" out"));
        QCOMPARE(typed->text(), QStringLiteral("midi out"));
        QCOMPARE(p.engine.summary(), std::vector<std::string>{});
        // Elsewhere on the screens the space bar is still the panic.
        PressKey(p.window(WindowId::kTuneMateForm), Qt::Key_Space);
        QCOMPARE(p.engine.summary(), std::vector<std::string>{"Panic"});
    }

    void theMenuTheBackgroundAndTheBigLabelsOpenTheAboutBox() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        auto* main = p.window(WindowId::kTuneMateForm);
        for (const char* where : {"About1", "MainBackground", "MidiLabel1", "MidiLabel2"}) {
            QVERIFY2(!p.visible(WindowId::kAboutBox), where);
            if (auto* item = main->findChild<QAction*>(QString::fromLatin1(where))) {
                item->trigger();
            } else {
                QWidget* place = p.control(WindowId::kTuneMateForm, where);
                QVERIFY2(place != nullptr && place->isVisible(), where);
                // Near a corner as well as in the middle: anywhere on the label counts.
                QTest::mouseClick(place, Qt::LeftButton, {}, QPoint(3, 3));
            }
            QVERIFY2(p.visible(WindowId::kAboutBox), where);
            QCOMPARE(p.window(WindowId::kAboutBox)->windowTitle(),
                     QStringLiteral("About  Tune Mate"));
            p.windows.hide(WindowId::kMidiForm);
            QTest::mouseClick(p.control<QPushButton>(WindowId::kAboutBox, "BitBtn1"),
                              Qt::LeftButton);
            QVERIFY2(!p.visible(WindowId::kAboutBox), where);
            QVERIFY2(p.visible(WindowId::kMidiForm), where);
        }
    }
};

QTEST_MAIN(HelpTest)
#include "help_qtest.moc"
