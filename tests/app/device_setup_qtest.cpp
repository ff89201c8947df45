// The device set-up on the real main screen, driven by object name: the buttons and menu
// items that open it, the lists, the channel box, the configuration file the choices
// write, and the machine's own lists with a JACK server running.
#include <jack/jack.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "screens/tunemate_form.h"
#include "beatlink/midi_ports.h"
#include "support/screen_program.h"
#include "shell_fakes.h"
#include "support/jack_server.h"

using namespace tunemate;
using tunemate::testing::FakeDeviceList;
using tunemate::testing::Program;

namespace {

using Bytes = std::vector<uint8_t>;
// Every control lookup below goes through the main screen, where the set-up's buttons, boxes and
// labels live.
constexpr WindowId kMain = WindowId::kTuneMateForm;

// Reads the whole configuration file as raw bytes; a file that does not exist gives an empty
// vector, so a comparison against stored bytes fails instead of crashing.
Bytes ConfigBytes(const Program& p) {
    std::ifstream in(p.home / "TuneMate.cfg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A null box gives an empty list, so a control that is not found shows up as a failed comparison
// instead of a crash.
QStringList Entries(QComboBox* box) {
    QStringList out;
    for (int i = 0; box && i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// The player's own choice of the next entry, as the arrow key makes it.
void ChooseNext(QComboBox* box) {
    // Each press moves the current entry down by one, so two presses from "Channel: 1" land on
    // "Channel: 3".
    QTest::keyClick(box, Qt::Key_Down);
}

// Which of the set-up's controls and big labels show.
QStringList Showing(Program& p) {
    // Controls are checked in the fixed order of the list below, so the result compares directly
    // with kIdle, kInputSetUp and kOutputSetUp, which keep that order; a control that is not found
    // counts as hidden.
    QStringList out;
    for (const char* name : {"MidiLabel1", "MidiLabel2", "Label1", "MidiInBox", "OKInBtn", "Label2",
                             "MidiOutBox", "ChannelBox", "OutTestBtn", "OKOutBtn"}) {
        QWidget* control = p.control(kMain, name);
        if (control && control->isVisible()) out << QString::fromLatin1(name);
    }
    return out;
}

// With no set-up open only the two big labels show; each set-up hides them and shows just its own
// controls.
const QStringList kIdle{"MidiLabel1", "MidiLabel2"};
const QStringList kInputSetUp{"Label1", "MidiInBox", "OKInBtn"};
const QStringList kOutputSetUp{"Label2", "MidiOutBox", "ChannelBox", "OutTestBtn", "OKOutBtn"};

// A JACK client with one port each way: "keys" plays into the program, "sound" takes its
// output.
class PortsClient {
  public:
    // JackNoStartServer makes the open fail when no server is running instead of starting one;
    // false comes back if the client, either port or the activation fails.
    bool open() {
        jack_status_t status;
        client_ = jack_client_open("DeviceSetupTest", JackNoStartServer, &status);
        if (!client_) return false;
        keys_ = jack_port_register(client_, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        sound_ = jack_port_register(client_, "sound", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        return keys_ && sound_ && jack_activate(client_) == 0;
    }
    // Closing the client also removes both its ports, so they leave the program's lists once the
    // test ends.
    ~PortsClient() {
        if (client_) jack_client_close(client_);
    }
    // jack_port_name gives the full "client:port" name, the form the program's boxes list, so the
    // contains checks below can match it.
    QString keys() const { return QString::fromLatin1(jack_port_name(keys_)); }
    QString sound() const { return QString::fromLatin1(jack_port_name(sound_)); }

  private:
    jack_client_t* client_ = nullptr;
    jack_port_t* keys_ = nullptr;
    jack_port_t* sound_ = nullptr;
};

}  // namespace

class DeviceSetupTest : public QObject {
    Q_OBJECT

  private slots:
    void theOutputSetUpListsTheBuiltInSynthesiserFirstAndChannelOne() {
        QTemporaryDir scratch;
        Program p(scratch.path());  // the machine's own lists
        // A channel other than the first shows that the box still opens on "Channel: 1" while the
        // stored channel stays 6.
        p.state.link.params().Channel = 6;

        QTest::mouseClick(p.control<QPushButton>(kMain, "MidiOutBtn"), Qt::LeftButton);

        QCOMPARE(Showing(p), kOutputSetUp);
        // While a set-up is open the player window is hidden.
        QVERIFY(!p.visible(WindowId::kMidiForm));
        auto* outBox = p.control<QComboBox>(kMain, "MidiOutBox");
        QVERIFY(outBox->count() >= 1);
        QCOMPARE(outBox->itemText(0), QString::fromLatin1(midiports::kBuiltInSynthName));
        QCOMPARE(outBox->currentIndex(), 0);  // the default: the built-in synthesiser
        auto* channelBox = p.control<QComboBox>(kMain, "ChannelBox");
        QStringList channels;
        for (int c = 1; c <= 16; ++c) channels << QStringLiteral("Channel: %1").arg(c);
        QCOMPARE(Entries(channelBox), channels);
        QCOMPARE(channelBox->currentText(), QStringLiteral("Channel: 1"));
        // Showing "Channel: 1" does not change the channel itself, and the file stores the
        // untouched output device -1 as the byte 255.
        QCOMPARE(p.state.link.params().Channel, int8_t{6});
        QCOMPARE(ConfigBytes(p), (Bytes{255, 0, 0}));

        // OK closes the set-up, leaving only the labels, and brings the player window back.
        QTest::mouseClick(p.control<QPushButton>(kMain, "OKOutBtn"), Qt::LeftButton);
        QCOMPARE(Showing(p), kIdle);
        QVERIFY(p.visible(WindowId::kMidiForm));
    }

    void choicesAreStoredInTheHomeFolder() {
        QTemporaryDir scratch;
        // Program owns the fake list through the unique_ptr; its entries Synth, Port A and Port B
        // make the boxes' contents known in advance.
        auto* devices = new FakeDeviceList;
        Program p(scratch.path(), std::unique_ptr<MidiDeviceList>(devices));

        // Output: the second entry is the first MIDI port, device 0.
        QTest::mouseClick(p.control<QPushButton>(kMain, "MidiOutBtn"), Qt::LeftButton);
        auto* outBox = p.control<QComboBox>(kMain, "MidiOutBox");
        QCOMPARE(Entries(outBox), (QStringList{"Synth", "Port A", "Port B"}));
        // Moving from the synthesiser at index 0 to index 1 chooses device 0, which the file
        // stores as its first byte.
        ChooseNext(outBox);
        QCOMPARE(outBox->currentIndex(), 1);
        QCOMPARE(ConfigBytes(p), (Bytes{0, 0, 0}));

        // A channel goes to the library but not into the file.
        std::filesystem::remove(p.home / "TuneMate.cfg");
        // With the file removed and the engine's record cleared, what follows shows only what the
        // channel choice sends and writes.
        p.engine.clear();
        auto* channelBox = p.control<QComboBox>(kMain, "ChannelBox");
        ChooseNext(channelBox);
        ChooseNext(channelBox);
        QCOMPARE(channelBox->currentText(), QStringLiteral("Channel: 3"));
        // Each key press sends one Params call; "Channel: 3" is sent as channel 2, the box's
        // zero-based position.
        QCOMPARE(p.engine.summary(), (std::vector<std::string>{"Params 0", "Params 0"}));
        QCOMPARE(p.engine.calls.back().params.Channel, int8_t{2});
        QVERIFY(!std::filesystem::exists(p.home / "TuneMate.cfg"));

        // The test chord, then the file again.
        p.engine.clear();
        // The test button resends the parameters before playing, and writes the file back with the
        // same bytes.
        QTest::mouseClick(p.control<QPushButton>(kMain, "OutTestBtn"), Qt::LeftButton);
        QCOMPARE(p.engine.summary(), (std::vector<std::string>{"Params 0", "Test"}));
        QCOMPARE(ConfigBytes(p), (Bytes{0, 0, 0}));

        // Input, from the menu: the output set-up closes, the keyboard display comes up.
        auto* main = qobject_cast<TTuneMateForm*>(p.window(kMain));
        // The menu actions are found by object name on the main form and triggered as the player's
        // menu would.
        auto* setupIn = main->findChild<QAction*>(QStringLiteral("SetupMidiIn"));
        QVERIFY(setupIn && setupIn->isVisible());
        setupIn->trigger();
        QCOMPARE(Showing(p), kInputSetUp);
        // The input set-up brings up the keyboard display and suspends chord input while it is
        // open.
        QVERIFY(p.visible(WindowId::kAccompanyForm));
        QVERIFY(p.state.input.ChordInputSuspended);
        auto* inBox = p.control<QComboBox>(kMain, "MidiInBox");
        // The input box has no synthesiser entry, so position 0 is device 0 and the next key press
        // chooses device 1, stored as the file's second byte.
        QCOMPARE(Entries(inBox), (QStringList{"Keys A", "Keys B"}));
        QCOMPARE(inBox->currentIndex(), 0);
        ChooseNext(inBox);
        QCOMPARE(ConfigBytes(p), (Bytes{0, 1, 0}));
        QCOMPARE(p.state.link.params().MidiInDevice, int8_t{1});

        // Opening the output set-up from the menu closes the input set-up.
        auto* setupOut = main->findChild<QAction*>(QStringLiteral("SetupMidiOut"));
        QVERIFY(setupOut && setupOut->isVisible());
        setupOut->trigger();
        QCOMPARE(Showing(p), kOutputSetUp);
        QCOMPARE(outBox->currentIndex(), 1);  // the stored port
        // Opening the output set-up lifts the suspension the input set-up set.
        QVERIFY(!p.state.input.ChordInputSuspended);

        // Panic closes it.
        main->panicAction()->trigger();
        QCOMPARE(Showing(p), kIdle);
        QVERIFY(p.visible(WindowId::kMidiForm));
        // Closing leaves the file as the last choice wrote it.
        QCOMPARE(ConfigBytes(p), (Bytes{0, 1, 0}));
    }

    void noInputDevicesLeaveTheScreenIdle() {
        QTemporaryDir scratch;
        auto* devices = new FakeDeviceList;
        // The fake's inputs are emptied before Program takes it, so the input button finds nothing
        // to list.
        devices->inputs.clear();
        Program p(scratch.path(), std::unique_ptr<MidiDeviceList>(devices));
        // Clearing the message record keeps only what the button adds.
        p.dialogs.messages.clear();

        QTest::mouseClick(p.control<QPushButton>(kMain, "MidiInBtn"), Qt::LeftButton);

        QCOMPARE(p.dialogs.messages, std::vector<std::string>{"No MIDI input devices!"});
        QCOMPARE(Showing(p), kIdle);
        // The set-up never opened, so chord input is not suspended.
        QVERIFY(!p.state.input.ChordInputSuspended);
    }

    void theListsShowTheJackPorts() {
        // A real JACK server is started for this test; if it does not come up the test fails with
        // the message given.
        testing::JackServer server("tunemate-setup");
        QVERIFY2(server.ready(), "jackd with the dummy driver did not come up");
        PortsClient client;
        // The client needs the server, so it opens only after ready() holds.
        QVERIFY(client.open());
        // A port of the program's own, which must never be offered.
        const std::vector<midiports::Port> ports = midiports::listInputs();
        // The position of the client's keys port in listInputs is the number openInput takes; -1
        // stays if the port is not listed.
        int keysNumber = -1;
        for (size_t i = 0; i < ports.size(); ++i) {
            if (QString::fromStdString(ports[i].name) == client.keys()) keysNumber = int(i);
        }
        QVERIFY(keysNumber >= 0);
        std::string error;
        // Opening it creates an input port of the program's own, which stays open through the
        // checks below while own lives.
        const std::unique_ptr<RtMidiIn> own = midiports::openInput(keysNumber, error);
        QVERIFY2(own != nullptr, error.c_str());
        QTemporaryDir scratch;
        Program p(scratch.path());  // the machine's own lists

        QTest::mouseClick(p.control<QPushButton>(kMain, "MidiInBtn"), Qt::LeftButton);
        const QStringList inputs = Entries(p.control<QComboBox>(kMain, "MidiInBox"));
        // The client's keys port sends, so it appears among the program's inputs; its sound port
        // receives, so it must not.
        QVERIFY2(inputs.contains(client.keys()), qPrintable(inputs.join(", ")));
        QVERIFY(!inputs.contains(client.sound()));

        QTest::mouseClick(p.control<QPushButton>(kMain, "MidiOutBtn"), Qt::LeftButton);
        const QStringList outputs = Entries(p.control<QComboBox>(kMain, "MidiOutBox"));
        // The built-in synthesiser still heads the output list, ahead of the JACK ports.
        QCOMPARE(outputs.value(0), QString::fromLatin1(midiports::kBuiltInSynthName));
        QVERIFY2(outputs.contains(client.sound()), qPrintable(outputs.join(", ")));
        QVERIFY(!outputs.contains(client.keys()));
        // Joining both lists lets one filter check them together for entries containing "TuneMate
        // input".
        const QStringList jackPorts = inputs + outputs;
        QCOMPARE(jackPorts.filter(QStringLiteral("TuneMate input")), QStringList());
    }
};

QTEST_MAIN(DeviceSetupTest)
#include "device_setup_qtest.moc"
