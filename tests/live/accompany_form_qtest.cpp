// The real keyboard display over a recording engine, fed with keys through the input device's
// own delivery and driven by object name: its keys, fillers and labels, the colours of the
// keys held and let go, the channel and key number, the drum channel, and its place along the
// bottom of the screen, clear of the main screen's buttons.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "screens/accompany_form.h"
#include "support/fake_device_list.h"
#include "support/screen_program.h"
#include "ui/kit.h"

using namespace tunemate;

namespace {

constexpr WindowId kKeys = WindowId::kAccompanyForm;
constexpr WindowId kMain = WindowId::kTuneMateForm;

// The program as main builds it, with the device lists of two keyboards.
struct Program : testing::Program {
    explicit Program(const QString& scratch)
        : testing::Program(scratch, std::make_unique<testing::FakeDeviceList>()) {}

    // A key event from the keyboard: channel 0..15 as the message carries it.
    void key(int channel, int key, int velocity) {
        keyboard(0x90u | uint32_t(channel) | uint32_t(key) << 8 | uint32_t(velocity) << 16);
        QCoreApplication::sendPostedEvents();
    }
    QColor caption(const char* note) {
        return control<QPushButton>(kKeys, note)->palette().color(QPalette::ButtonText);
    }
    QString text(const char* name) { return control<QLabel>(kKeys, name)->text(); }
    void click(WindowId id, const char* name) {
        QTest::mouseClick(control<QPushButton>(id, name), Qt::LeftButton);
    }
    QRect onScreen(WindowId id, const char* name) {
        QWidget* w = control(id, name);
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
};

}  // namespace

class AccompanyFormTest : public QObject {
    Q_OBJECT

  private slots:
    void keysFillersAndLabelsStandWhereAPianoHasThem() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        QWidget* form = p.window(kKeys);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Accompaniment"));
        QCOMPARE(form->size(), QSize(804, 138));
        QWidget* panel = p.control(kKeys, "AccomPanel1");
        QCOMPARE(panel->geometry(), QRect(0, -7, 804, 145));

        struct Key {
            const char* name;
            const char* caption;
            const char* hint;
            QRect place;  // on the panel
            int font;     // pixels
        };
        const Key keys[] = {
            {"Cnote", "C", "", {56, 72, 95, 57}, 32},
            {"Csnote", "C#", "Db", {113, 16, 95, 55}, 32},
            {"Dnote", "D", "", {156, 72, 95, 57}, 32},
            {"Dsnote", "D#", "Eb", {210, 16, 95, 55}, 32},
            {"Enote", "E", "", {256, 72, 95, 57}, 32},
            {"Fnote", "F", "", {356, 72, 95, 57}, 32},
            {"Fsnote", "F#", "Gb", {405, 16, 95, 55}, 32},
            {"Gnote", "G", "", {456, 72, 95, 57}, 32},
            {"Gsnote", "G#", "Ab", {502, 16, 95, 55}, 32},
            {"Anote", "A", "", {556, 72, 95, 57}, 32},
            {"Asnote", "A#", "Bb", {599, 16, 95, 55}, 32},
            {"Bnote", "B", "", {656, 72, 95, 57}, 32},
            // Disabled: the fillers where a piano has no black key, and two labels.
            {"BitBtn1", "", "", {16, 16, 95, 55}, 27},
            {"BitBtn4", "", "", {307, 16, 95, 55}, 27},
            {"BitBtn8", "", "", {696, 16, 95, 55}, 27},
            {"InChannel", "Chan", "", {16, 72, 35, 25}, 13},
            {"BitBtn2", "Note", "", {756, 72, 35, 25}, 11},
        };
        for (const Key& k : keys) {
            auto* button = p.control<QPushButton>(kKeys, k.name);
            QVERIFY2(button != nullptr && button->parentWidget() == panel, k.name);
            QCOMPARE(button->geometry(), k.place);
            QCOMPARE(button->text(), QString::fromLatin1(k.caption));
            QCOMPARE(button->toolTip(), QString::fromLatin1(k.hint));
            QCOMPARE(button->isEnabled(), QByteArray(k.name).endsWith("note"));
            QCOMPARE(button->font().pixelSize(), k.font);
        }
        QCOMPARE(p.caption("Cnote"), ui::kRed);
        for (const char* name : {"ChannelNumber", "DisplayNote"}) {
            auto* label = p.control<QLabel>(kKeys, name);
            QCOMPARE(label->text(), QString());
            QCOMPARE(label->palette().color(QPalette::WindowText), ui::kYellow);
        }
        QCOMPARE(p.control(kKeys, "ChannelNumber")->geometry(), QRect(16, 97, 35, 32));
        QCOMPARE(p.control(kKeys, "DisplayNote")->geometry(), QRect(756, 97, 35, 32));

        // Along the bottom of the screen: at 434 on an 800 x 600 screen, as high above the
        // bottom on a taller one.
        QCOMPARE(TAccompanyForm::PlaceOn(QRect(0, 0, 800, 600)), QRect(-3, 434, 804, 138));
        QCOMPARE(TAccompanyForm::PlaceOn(QRect(0, 0, 1024, 768)), QRect(-3, 602, 804, 138));
    }

    void aKeyLightsItsNoteUntilItIsLetGo() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.key(1, 61, 90);
        QCOMPARE(p.caption("Csnote"), ui::kYellow);
        QCOMPARE(p.text("ChannelNumber"), QStringLiteral("2"));
        QCOMPARE(p.text("DisplayNote"), QStringLiteral("61"));
        QCOMPARE(p.state.input.DisplayVelocity, 90);
        QCOMPARE(p.state.link.params().Value, int8_t{90});
        p.key(1, 61, 0);
        QCOMPARE(p.caption("Csnote"), ui::kRed);

        // One button a pitch class: the last key of it wins.
        p.key(0, 60, 80);
        p.key(0, 72, 80);
        QCOMPARE(p.caption("Cnote"), ui::kYellow);
        p.key(0, 72, 0);
        QCOMPARE(p.caption("Cnote"), ui::kRed);
        QCOMPARE(p.text("ChannelNumber"), QStringLiteral("1"));
        QCOMPARE(p.text("DisplayNote"), QStringLiteral("72"));

        // A note button clicked takes the colour of the last velocity shown.
        p.key(15, 64, 70);
        QCOMPARE(p.text("ChannelNumber"), QStringLiteral("16"));
        p.click(kKeys, "Anote");
        QCOMPARE(p.caption("Anote"), ui::kYellow);
        p.key(15, 64, 0);
        p.click(kKeys, "Anote");
        QCOMPARE(p.caption("Anote"), ui::kRed);

        // Three digits fit the key number's panel.
        p.key(0, 127, 50);
        auto* note = p.control<QLabel>(kKeys, "DisplayNote");
        QCOMPARE(note->text(), QStringLiteral("127"));
        QVERIFY(QFontMetrics(note->font()).horizontalAdvance(note->text()) <=
                note->contentsRect().width());
    }

    void keysOnTheDrumChannelChangeNothing() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.key(2, 64, 100);
        p.key(2, 64, 0);
        for (int drumChannel : {9, 15}) {
            p.state.link.params().DrumChannel = int8_t(drumChannel);
            p.key(drumChannel, 64, 100);
            p.key(drumChannel, 66, 100);
            QCOMPARE(p.caption("Enote"), ui::kRed);
            QCOMPARE(p.caption("Fsnote"), ui::kRed);
            QCOMPARE(p.text("ChannelNumber"), QStringLiteral("3"));
            QCOMPARE(p.text("DisplayNote"), QStringLiteral("64"));
            QCOMPARE(p.state.input.DisplayVelocity, 0);
        }
    }

    void afterTheInputSetUpTheMainScreensButtonsStayInReach() {
        QTemporaryDir scratch;
        Program p(scratch.path());
        p.click(kMain, "MidiInBtn");
        QWidget* form = p.window(kKeys);
        QVERIFY(form->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(form->geometry(), TAccompanyForm::PlaceOn(screen));
        p.click(kMain, "OKInBtn");
        QVERIFY(form->isVisible());
        QVERIFY(p.visible(WindowId::kMidiForm));

        // Neither on this screen nor on an 800 x 600 one does the strip cover them.
        for (const char* name : {"MidiInBtn", "MidiOutBtn", "DRUMTAB", "ComboButton", "PanicBtn"}) {
            QVERIFY2(p.control(kMain, name)->isVisible(), name);
            QVERIFY2(!p.onScreen(kMain, name).intersects(form->geometry()), name);
            QVERIFY2(
                !p.onScreen(kMain, name).intersects(TAccompanyForm::PlaceOn(QRect(0, 0, 800, 600))),
                name);
        }
        p.click(kMain, "MidiOutBtn");
        QVERIFY(p.control(kMain, "MidiOutBox")->isVisible());
        p.click(kMain, "MidiInBtn");
        QVERIFY(p.control(kMain, "MidiInBox")->isVisible());

        // It stays up whatever screen is in front, until the program ends.
        p.click(kMain, "OKInBtn");
        p.shell.MoveMainToDrumTabs();
        p.shell.MoveDrumTabsToMain();
        QVERIFY(form->isVisible());
        p.shell.ExitItemClick();
        QVERIFY(!p.visible(kKeys));
    }
};

QTEST_MAIN(AccompanyFormTest)
#include "accompany_form_qtest.moc"
