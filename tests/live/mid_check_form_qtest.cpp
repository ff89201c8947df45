/*
 * Qt tests for TMidCheckForm, the small PLAY/TEST window, built on a TuneMate program that uses a
 * recording engine, recording dialogs and a fake input device. The Fixture creates these in
 * declaration order: it keeps a raw pointer to the device, hands ownership to the program, builds
 * the form on the program, counts "waiting" callbacks and points the home folder at a temporary
 * directory. Some tests click the buttons and check the resulting PlayMode, the form's visibility
 * and the waiting count. Others push messages through the device callback from another thread, and
 * check that the engine and keyboard see them only once the GUI thread runs its events. One test
 * checks that destroying the form closes the input and drops any messages still queued.
 */
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <thread>

#include "live_fakes.h"
#include "screens/mid_check_form.h"
#include "support/null_views.h"
#include "support/recording_engine.h"

using namespace tunemate;
using tunemate::testing::FakeInputDevice;
using tunemate::testing::NullWindows;
using tunemate::testing::RecordingDialogs;
using tunemate::testing::RecordingEngine;
using tunemate::testing::RecordingKeyboard;

namespace {

// Notes the thread each key was shown on.
class ThreadNotingKeyboard final : public RecordingKeyboard {
  public:
    // The flag is ANDed on every call, so a single call made off the GUI thread leaves it false
    // for the rest of the test. qApp->thread() is the thread that owns the application object.
    void DisplayNote(int key) override {
        onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
        RecordingKeyboard::DisplayNote(key);
    }
    bool onGuiThread = true;
};

}  // namespace

class MidCheckFormTest : public QObject {
    Q_OBJECT

  private:
    struct Fixture {
        RecordingEngine engine;
        RecordingDialogs dialogs;
        NullWindows windows;
        // A raw pointer kept so the test can inspect the fake. Ownership passes to the program
        // below, so the fixture must never delete it, and it stays valid as long as `program`
        // does. It is declared before `program` so that it already exists when the program is
        // built.
        FakeInputDevice* device = new FakeInputDevice;
        TuneMate program{engine, dialogs, windows,
                         ProgramSeams{.inputDevice = std::unique_ptr<MidiInputDevice>(device)}};
        // These references, and the form, are declared after `program`, so they bind to a program
        // that is already constructed.
        ProgramState& state = program.state();
        MidiInput& input = program.midiInput();
        TMidCheckForm form{program};
        int waitingShown = 0;
        QString cwd = QDir::currentPath();
        QTemporaryDir home;  // the configuration file read by OpenInput is this test's own
        // The home folder is set in the constructor body, so it is in place before any test calls
        // OpenInput.
        Fixture() {
            form.setShowWaiting([this] { ++waitingShown; });
            state.shell.HomeFolder = home.path().toStdString();
        }
        // Puts back the working directory saved at construction, so a change made during one test
        // does not reach later tests.
        ~Fixture() { QDir::setCurrent(cwd); }
        // findChild returns null when no button has that object name. The first test checks for
        // that before using the buttons.
        QPushButton* button(const char* name) {
            return form.findChild<QPushButton*>(QString::fromLatin1(name));
        }
    };

  private slots:
    void looksLikeThePlayTestWindow() {
        Fixture f;
        QCOMPARE(f.form.objectName(), QStringLiteral("MidCheckForm"));
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.form.size(), QSize(280, 146));
        QVERIFY(f.form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(f.form.palette().color(QPalette::Window), QColor(0, 0, 128));
        QPushButton* play = f.button("PLAYBTN");
        QPushButton* test = f.button("TESTBTN");
        QVERIFY(play && test);
        QCOMPARE(play->text(), QStringLiteral("PLAY"));
        QCOMPARE(test->text(), QStringLiteral("TEST"));
        // PLAY must lie wholly above TEST: its bottom edge comes before TEST's top edge.
        QVERIFY(play->geometry().bottom() < test->geometry().top());
        QVERIFY(play->height() > test->height());
        QVERIFY(play->font().pixelSize() > test->font().pixelSize());
        QVERIFY(play->font().bold() && test->font().bold());
        QCOMPARE(play->font().families().value(0), QStringLiteral("Comic Sans MS"));
        QCOMPARE(play->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QCOMPARE(test->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QVERIFY(QRect(QPoint(0, 0), f.form.size()).contains(test->geometry()));
    }

    // In the first half the sequence is idle, so PLAY sets PlayMode 1, hides the form and shows
    // the waiting window once. In the second half SequenceRunning is true: PLAY still sets
    // PlayMode and hides the form, but the waiting count stays at 1.
    void playWaitsForTheFirstChordOnlyWhileTheSequenceIsIdle() {
        Fixture f;
        f.form.show();
        QTest::mouseClick(f.button("PLAYBTN"), Qt::LeftButton);
        QCOMPARE(f.state.sequence.PlayMode, 1);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.waitingShown, 1);

        f.state.sequence.SequenceRunning = true;
        f.form.show();
        QTest::mouseClick(f.button("PLAYBTN"), Qt::LeftButton);
        QCOMPARE(f.state.sequence.PlayMode, 1);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.waitingShown, 1);
    }

    // Opening a file stops the drums, which silences the keyboard; PLAY asks for the first
    // chord, so the chord must be heard and start the song. TEST leaves the keyboard silent
    // until a start button.
    void afterAFileOpenPlayLetsTheFirstChordStartTheSong() {
        // Each button gets a fresh Fixture, so what PLAY does cannot leak into the TEST run.
        for (const char* button : {"PLAYBTN", "TESTBTN"}) {
            Fixture f;
            f.program.sequence().StopSequence();
            QVERIFY(f.state.sequence.SequenceStopped);
            f.form.show();
            QTest::mouseClick(f.button(button), Qt::LeftButton);
            // Each key is packed as a note-on: status 0x90 in the low byte, the key in the next
            // byte and velocity 0x64 (100) on top. For example, key 36 gives 0x640090 | 0x2400 =
            // 0x642490. Keys 36, 40 and 43 are C, E and G.
            for (const uint32_t key : {36u, 40u, 43u}) f.program.OnMidiInput(0x640090u | key << 8);
            const bool play = std::string_view(button) == "PLAYBTN";
            QVERIFY2(f.state.sequence.SequenceRunning == play, button);
            QVERIFY2(f.state.sequence.SequenceStopped == !play, button);
        }
    }

    void testTriesTheSongOut() {
        Fixture f;
        // PlayMode is set to 1 first, so that the click's change back to 0 can be seen.
        f.state.sequence.PlayMode = 1;
        f.form.show();
        QTest::mouseClick(f.button("TESTBTN"), Qt::LeftButton);
        QCOMPARE(f.state.sequence.PlayMode, 0);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.waitingShown, 0);
    }

    // No setShowWaiting callback is installed here, and PLAYBTNClick is called directly. This
    // shows PLAY still sets the mode and hides the form when there is no waiting window.
    void playWithoutAWaitingWindowStillPlays() {
        RecordingEngine engine;
        RecordingDialogs dialogs;
        NullWindows windows;
        TuneMate program(engine, dialogs, windows,
                         ProgramSeams{.inputDevice = std::make_unique<FakeInputDevice>()});
        ProgramState& state = program.state();
        TMidCheckForm form(program);
        form.show();
        form.PLAYBTNClick();
        QCOMPARE(state.sequence.PlayMode, 1);
        QVERIFY(!form.isVisible());
    }

    void messagesFromTheDeviceThreadAreHandledOnTheGuiThread() {
        Fixture f;
        ThreadNotingKeyboard keyboard;
        f.program.inputHandler().addKeyboardView(&keyboard);
        // With a transpose of 12, key 60 reaches the engine as 72, while the keyboard view still
        // shows the key as played (60) and its pitch class 60 % 12 = 0.
        f.state.live.ThroughTranspose = 12;
        f.state.input.ThroughChannel = 2;
        f.input.OpenInput();
        QVERIFY(f.state.input.MidiInOpen);
        QVERIFY(f.device->deliver);
        // With no configuration file in the fresh home folder, the open uses device 0, then resets
        // it, then starts it.
        QCOMPARE(f.device->log, (std::vector<std::string>{"open 0", "reset", "start"}));

        // The callback is copied into the thread, so it runs off the GUI thread, as a real device
        // callback would.
        std::thread deviceThread([deliver = f.device->deliver] {
            deliver(0x643C92);  // key 60, velocity 100, channel 3
            deliver(0x403C82);  // its note-off
        });
        deviceThread.join();
        // Checked straight after join: delivery only queues the message for the GUI thread, so
        // nothing has reached the engine yet.
        QVERIFY(f.engine.calls.empty());  // nothing runs until the GUI thread takes it
        // QTRY_COMPARE keeps running the event loop until both messages have arrived or its
        // timeout runs out.
        QTRY_COMPARE(f.engine.summary().size(), size_t(2));
        QCOMPARE(f.engine.summary(),
                 (std::vector<std::string>{"Short 18 72 100", "Short 18 72 0"}));
        QCOMPARE(keyboard.calls,
                 (std::vector<std::string>{"note 60", "key 0 100 2", "note 60", "key 0 0 2"}));
        QVERIFY(keyboard.onGuiThread);

        f.input.CloseInput();
        QVERIFY(!f.state.input.MidiInOpen);
        QCOMPARE(f.device->log.back(), std::string("close"));
    }

    // Builds everything by hand so the form can be destroyed in an inner block while the program
    // and device live on.
    void closingTheWindowLetsGoOfTheDevice() {
        RecordingEngine engine;
        RecordingDialogs dialogs;
        NullWindows windows;
        auto* device = new FakeInputDevice;
        TuneMate program(engine, dialogs, windows,
                         ProgramSeams{.inputDevice = std::unique_ptr<MidiInputDevice>(device)});
        ProgramState& state = program.state();
        MidiInput& input = program.midiInput();
        const QString cwd = QDir::currentPath();
        QTemporaryDir home;
        state.shell.HomeFolder = home.path().toStdString();
        {
            TMidCheckForm form(program);
            input.OpenInput();
            QVERIFY(state.input.MidiInOpen);
            device->deliver(0x643C90);  // still queued when the window goes
        }
        // Leaving the block destroyed the form, and that closed the input.
        QVERIFY(!state.input.MidiInOpen);
        QCOMPARE(device->log.back(), std::string("close"));
        // Runs the event loop after the form is gone: the message queued before the window left
        // must not reach the engine.
        QCoreApplication::processEvents();
        QVERIFY(engine.calls.empty());
        // No fixture here, so the working directory is put back by hand.
        QDir::setCurrent(cwd);
    }
};

// QTEST_MAIN creates the application object that qApp refers to. The moc include is needed because
// the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(MidCheckFormTest)
#include "mid_check_form_qtest.moc"
