// Pictures of the screens as the player sees them. Under ctest each slot only checks that its
// screen comes up in the state the picture is meant to show; with TUNEMATE_SCREENSHOT_DIR set
// (scripts/screenshots.sh runs this under a virtual X server) each picture is also saved
// there as <name>.png.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QTest>

#include "beatlink/midi_ports.h"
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

}  // namespace

class ScreenshotsTest : public QObject {
    Q_OBJECT

  private slots:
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
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_qtest.moc"
