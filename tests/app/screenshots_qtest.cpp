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

    // More screens go here, one slot each, saved through SaveShot() under the name that
    // scripts/screenshots.sh lists:
    //  - "drum_tabs_waltz": the drum tabs screen with a pattern in waltz.
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_qtest.moc"
