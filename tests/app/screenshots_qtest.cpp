// Pictures of the screens as the player sees them. Under ctest each slot only checks that its
// screen comes up in the state the picture is meant to show; with TUNEMATE_SCREENSHOT_DIR set
// (scripts/screenshots.sh runs this under a virtual X server) each picture is also saved
// there as <name>.png.
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <memory>

#include "beatlink/beatlink.h"
#include "beatlink/midi_ports.h"
#include "core/step_numbering.h"
#include "screens/drum_tab_screen.h"
#include "screens/help_window.h"
#include "support/fake_device_list.h"
#include "support/screen_program.h"

using namespace tunemate;
using tunemate::testing::Program;

namespace {

// Saves `image` as <name>.png in the folder for pictures, when one is given. False when it
// could not be saved there.
bool SaveShot(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("TUNEMATE_SCREENSHOT_DIR");
    if (folder.isEmpty()) return true;
    QDir().mkpath(folder);
    return image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

// How many pixels of `area` are the screens' pure red.
int RedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++count;
        }
    }
    return count;
}

// How many pixels of `area` are the lights' and the keys' yellow.
int YellowPixels(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 60) ++count;
        }
    }
    return count;
}

// Where a control stands on the screen.
QRect OnScreen(const QWidget* control) {
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

bool OnXServer() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Waits until the windows are on screen and the window system has had its say (exposure,
// activation), so that what is painted next stays in the picture.
bool Settle(const std::vector<QWidget*>& windows) {
    for (QWidget* w : windows) {
        if (w->isVisible() && !QTest::qWaitForWindowExposed(w)) return false;
    }
    if (OnXServer()) QTest::qWait(300);
    return true;
}

// The whole screen as the player sees it: on a real X server the screen itself; elsewhere the
// windows given, bottom first, painted where they stand.
QImage ScreenPicture(const std::vector<QWidget*>& bottomFirst) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (OnXServer()) {
        for (QWidget* w : bottomFirst) w->repaint();
        QCoreApplication::processEvents();
        return screen->grabWindow(0).toImage();
    }
    QImage image(screen->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (QWidget* w : bottomFirst) {
        if (w->isVisible()) painter.drawPixmap(w->geometry().topLeft(), w->grab());
    }
    return image;
}

// A key from the keyboard on channel 2, through the input device's own delivery.
void Key(Program& p, int key, int velocity) {
    p.keyboard(0x91u | uint32_t(key) << 8 | uint32_t(velocity) << 16);
    QCoreApplication::sendPostedEvents();
}

}  // namespace

class ScreenshotsTest : public QObject {
    Q_OBJECT

  private slots:
    // "player_playing": the MIDI file player in auto play, its progress bar on the move.
    void playerPlayingAFile() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        QWidget* player = p.window(WindowId::kMidiForm);
        QVERIFY(p.visible(WindowId::kMidiForm));
        QTest::mouseClick(p.control<QPushButton>(WindowId::kMidiForm, "BitBtn1"), Qt::LeftButton);
        QVERIFY(player->windowTitle().startsWith(QStringLiteral("MIDI PLAYER - ")));
        auto* progress = p.control<QProgressBar>(WindowId::kMidiForm, "ProgressBar1");
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 5000);

        const QImage image = player->grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(SaveShot(image, "player_playing"));
        QCOMPARE(image.size() / image.devicePixelRatio(), player->size());
        QTest::mouseClick(p.control<QPushButton>(WindowId::kMidiForm, "BitBtn2"), Qt::LeftButton);
        QCOMPARE(progress->value(), 0);
    }

    // "help_drum_tabs": the help window on the drum tabs screen's topic, over that screen.
    void helpOnTheDrumTabsScreen() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.shell.MoveMainToDrumTabs();
        auto* help = dynamic_cast<THelpWindow*>(p.windows.helpViewer());
        QVERIFY(help != nullptr);
        help->lookUp("DRUM TABS SCREEN");
        QVERIFY(help->isVisible());
        QCOMPARE(help->topicFile(), QStringLiteral("drum_tabs_screen.html"));

        const QImage image = help->grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(SaveShot(image, "help_drum_tabs"));
        // The page's heading is navy on white, and the contents list the topics.
        auto* contents = help->findChild<QListWidget*>(QStringLiteral("HelpContents"));
        QVERIFY(contents != nullptr);
        QCOMPARE(contents->currentItem()->text(), QStringLiteral("Drum Tabs Screen"));
    }

    // "main_output_setup": the main screen with the output set-up open.
    void mainScreenWithTheOutputSetUp() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        QWidget* main = p.window(WindowId::kTuneMateForm);
        QTest::mouseClick(p.control<QPushButton>(WindowId::kTuneMateForm, "MidiOutBtn"),
                          Qt::LeftButton);
        auto* outBox = p.control<QComboBox>(WindowId::kTuneMateForm, "MidiOutBox");
        QVERIFY(outBox->isVisible());
        QCOMPARE(outBox->currentText(), QString::fromLatin1(midiports::kBuiltInSynthName));

        const QImage image = main->grab().toImage();

        QVERIFY(!image.isNull());
        QVERIFY(SaveShot(image, "main_output_setup"));
        QCOMPARE(image.size() / image.devicePixelRatio(), main->size());
        // The red caption of "SELECT MIDI OUT DEVICE " is in the picture, where the big
        // labels were.
        QWidget* label2 = p.control(WindowId::kTuneMateForm, "Label2");
        const QRect captionArea(label2->mapTo(main, QPoint(0, 0)), label2->size());
        QVERIFY(RedPixels(image, captionArea) > 100);
        QWidget* midiLabel1 = p.control(WindowId::kTuneMateForm, "MidiLabel1");
        QVERIFY(!midiLabel1->isVisible());
    }

    // "drum_tabs_waltz": the drum tabs screen in waltz, the base drum on the first beat of
    // every bar and a hit before the third.
    void drumTabsInWaltz() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.shell.MoveMainToDrumTabs();
        QWidget* tabs = p.window(WindowId::kDrumTab);
        QVERIFY(tabs && tabs->isVisible());
        // Four bars, a pattern clicked in, then waltz.
        auto* bars = p.control<QSlider>(WindowId::kDrumTab, "NumBars1");
        bars->setValue(400);
        for (int bar = 1; bar <= 8; ++bar) {
            for (int position : {1, 9, 16}) {
                const int step = ((bar - 1) * 32 + position) % 256;
                auto* cell = p.control(WindowId::kDrumTab,
                                       QStringLiteral("DrumPanel%1").arg(step).toLatin1().constData());
                QTest::mouseClick(cell, Qt::LeftButton);
            }
        }
        QTest::mouseClick(p.control<QPushButton>(WindowId::kDrumTab, "TimeSignature"),
                          Qt::LeftButton);
        QCOMPARE(p.control<QPushButton>(WindowId::kDrumTab, "TimeSignature")->text().trimmed(),
                 QStringLiteral("4 TIME"));

        const QImage image = tabs->grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(SaveShot(image, "drum_tabs_waltz"));
        // The hits are red, the waltz rests blue.
        QWidget* hit = p.control(WindowId::kDrumTab, "DrumPanel1");
        QVERIFY(RedPixels(image, QRect(hit->mapTo(tabs, QPoint(0, 0)), hit->size())) > 100);
        QWidget* rest = p.control(WindowId::kDrumTab, "DrumPanel25");
        const QPoint middle = rest->mapTo(tabs, QPoint(rest->width() / 2, rest->height() / 2));
        const QColor restColour = image.pixelColor(middle);
        QVERIFY(restColour.blue() > 150 && restColour.red() < 100);
    }

    // "combo_pattern" and "combo_test": the combo screen with a pattern written on its grid,
    // in normal mode (tool "C " chosen) and in test mode (the test captions, Start Test lit).
    void comboScreenWithAPattern() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.shell.MoveMainToCombo();
        QWidget* combo = p.window(WindowId::kOrchestraForm);
        QVERIFY(combo && combo->isVisible());
        const auto click = [&](const QString& name) {
            QTest::mouseClick(p.control<QPushButton>(WindowId::kOrchestraForm,
                                                     name.toLatin1().constData()),
                              Qt::LeftButton);
        };
        for (int bar = 1; bar <= 8; ++bar) {
            click(QStringLiteral("Note1Chord"));
            click(QStringLiteral("Inst%1Button1").arg(bar));
            click(QStringLiteral("Note3Chord"));
            click(QStringLiteral("Inst%1Button9").arg(bar));
            click(QStringLiteral("Octave1st"));
            click(QStringLiteral("Inst%1Button17").arg(bar));
            click(QStringLiteral("ChordNote2"));
            click(QStringLiteral("Inst%1Button25").arg(bar));
        }
        p.control<QComboBox>(WindowId::kOrchestraForm, "InstBox3")->setCurrentIndex(57);
        p.control<QComboBox>(WindowId::kOrchestraForm, "InstBox4")->setCurrentIndex(34);
        QCOMPARE(p.control<QPushButton>(WindowId::kOrchestraForm, "Inst3Button25")->text(),
                 QStringLiteral("C "));
        QImage image = combo->grab().toImage();
        QVERIFY(SaveShot(image, "combo_pattern"));
        // The chosen tool's caption is yellow, the others red.
        QWidget* chord = p.control(WindowId::kOrchestraForm, "ChordNote2");
        QCOMPARE(static_cast<QPushButton*>(chord)->palette().color(QPalette::ButtonText),
                 QColor(255, 255, 0));

        click(QStringLiteral("StartTest"));
        QCOMPARE(p.control<QPushButton>(WindowId::kOrchestraForm, "Note1Chord")->text(),
                 QStringLiteral("A "));
        image = combo->grab().toImage();
        QVERIFY(SaveShot(image, "combo_test"));
        click(QStringLiteral("StopTest"));
    }

    // "drum_grid_playing": the drum grid on bar 2 of a four-bar pattern of five sounds, with
    // the sequence running and the playhead on the second beat.
    void drumGridWhilePlaying() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.shell.MoveMainToDrumTabs();
        DrumEditor& drums = p.program.drumEditor();
        p.state.drums.DrumBars = 4;
        drums.ApplyBars();
        struct Line {
            int drum;
            std::vector<int> positions;
        };
        // Crash, hi-hat, snare, base drum and a cowbell, entered in no particular order.
        const Line lines[] = {{29, {13, 29}},
                              {15, {1, 5, 9, 13, 17, 21, 25, 29}},
                              {11, {9, 25}},
                              {9, {1, 7, 17, 23}},
                              {22, {1}}};
        for (int bar = 1; bar <= 4; ++bar) {
            for (const Line& line : lines) {
                for (int position : line.positions) {
                    if (line.drum == 22 && bar != 2) continue;
                    drums.ToggleDrumCell(StepOf(bar, position), line.drum, 96);
                }
            }
        }
        QTest::mouseClick(p.control<QPushButton>(WindowId::kDrumTab, "DRUMGRID1"), Qt::LeftButton);
        QWidget* grid = p.window(WindowId::kDrumsGrid);
        QVERIFY(grid->isVisible());
        auto* spin = p.control(WindowId::kDrumsGrid, "SpinButton1");
        QTest::mouseClick(spin->findChild<QWidget*>(QStringLiteral("UpButton")), Qt::LeftButton);
        QCOMPARE(p.control<QLabel>(WindowId::kDrumsGrid, "BarNum")->text(), QStringLiteral("2"));

        QVERIFY(Settle({grid}));
        p.program.sequence().StartSequence();
        void* window = p.windows.stepWindow();
        for (int step = 33; step <= 44; ++step) {
            TDrumTab::PostStepTick(window, BEATLINK_STEP_TICK, uintptr_t(step), 0);
        }
        QCoreApplication::sendPostedEvents();

        const QImage image = ScreenPicture({grid});
        QVERIFY(!image.isNull());
        QVERIFY(SaveShot(image, "drum_grid_playing"));
        // Five rows in drum-index order, the crash of bar 2 among them; the playhead on
        // position 12.
        QCOMPARE(p.control<QLabel>(WindowId::kDrumsGrid, "DrumType1")->text(),
                 QStringLiteral("Accoustic Bass Drum"));
        QCOMPARE(p.control<QLabel>(WindowId::kDrumsGrid, "DrumType5")->text(),
                 QStringLiteral("Cowbell"));
        QVERIFY(p.control(WindowId::kDrumsGrid, "TypePanel5")->isVisible());
        QVERIFY(!p.control(WindowId::kDrumsGrid, "TypePanel6")->isVisible());
        QVERIFY(RedPixels(image, OnScreen(p.control(WindowId::kDrumsGrid, "DrumPanel1"))) > 100);
        QVERIFY(YellowPixels(image, OnScreen(p.control(WindowId::kDrumsGrid, "DrumBeat12"))) > 100);
        QCOMPARE(YellowPixels(image, OnScreen(p.control(WindowId::kDrumsGrid, "DrumBeat11"))), 0);
    }

    // "key_form_held": the main screen after the input set-up and a visit to the drums, with
    // the keyboard display along the bottom while a chord and a melody key are held on
    // channel 2.
    void keyboardDisplayWithKeysHeld() {
        QTemporaryDir scratch;
        Program p(scratch.path(), std::make_unique<testing::FakeDeviceList>());
        QTest::mouseClick(p.control<QPushButton>(WindowId::kTuneMateForm, "MidiInBtn"),
                          Qt::LeftButton);
        QTest::mouseClick(p.control<QPushButton>(WindowId::kTuneMateForm, "OKInBtn"),
                          Qt::LeftButton);
        QWidget* keys = p.window(WindowId::kAccompanyForm);
        QVERIFY(keys->isVisible());
        // To the drums and back: the display comes back up over the main screen.
        p.shell.MoveMainToDrumTabs();
        p.shell.MoveDrumTabsToMain();
        Key(p, 48, 90);  // C and E below the split: the chord
        Key(p, 52, 90);
        Key(p, 70, 80);  // A# played and let go
        Key(p, 70, 0);
        Key(p, 103, 100);  // and a high G held

        const std::vector<QWidget*> shown{p.window(WindowId::kTuneMateForm),
                                          p.window(WindowId::kMidiForm), keys};
        QVERIFY(Settle(shown));
        const QImage image = ScreenPicture(shown);
        QVERIFY(!image.isNull());
        QVERIFY(SaveShot(image, "key_form_held"));
        QVERIFY(YellowPixels(image, OnScreen(p.control(WindowId::kAccompanyForm, "Cnote"))) > 20);
        QVERIFY(YellowPixels(image, OnScreen(p.control(WindowId::kAccompanyForm, "Gnote"))) > 20);
        QCOMPARE(YellowPixels(image, OnScreen(p.control(WindowId::kAccompanyForm, "Asnote"))), 0);
        QVERIFY(RedPixels(image, OnScreen(p.control(WindowId::kAccompanyForm, "Asnote"))) > 20);
        // The main screen's set-up buttons are in the picture, clear of the strip.
        for (const char* name : {"MidiInBtn", "MidiOutBtn"}) {
            QVERIFY2(
                !OnScreen(p.control(WindowId::kTuneMateForm, name)).intersects(keys->geometry()),
                name);
        }
    }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_qtest.moc"
