// The main screen's device set-up over fake device lists: what each handler shows, sends,
// opens and stores, read as one timeline with the engine's calls.
#include "devices/device_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "live/live_fakes.h"
#include "live/midi_input.h"
#include "shell_fakes.h"

namespace tunemate::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;
using W = WindowId;

// Every opening of the output set-up sends these engine calls after closing any set-up and before
// filling the list, even when no output device exists.
const Lines kResetSequence{"Panic", "Short 121 0 0", "Short 255 0 0", "Short 127 0 0",
                           "Short 125 0 0"};

// A rig on the main screen with the player window over it, as the program runs there.
struct SetupRig : ShellRig {
    // started() runs first, then the main screen and the player window are put on screen, so the
    // set-ups' hiding of MidiForm can be seen.
    explicit SetupRig(const std::string& name) : ShellRig(name) {
        started();
        windows.onScreen({W::kTuneMateForm, W::kMidiForm});
    }
    DeviceSetup& setup() { return shell.deviceSetup(); }
    const RecordingSetupView& view() const { return windows.setupView; }
    // The last Params call.
    EngineParams lastParams() const {
        for (auto it = engine.calls.rbegin(); it != engine.calls.rend(); ++it) {
            if (it->kind == EngineCall::kParams) return it->params;
        }
        ADD_FAILURE() << "no Params call";
        return {};
    }
};

// ---------------------------------------------------------------------------------------
// Opening the set-ups.

TEST(OutputSetUp, OpensWithTheResetSequenceTheStoredDeviceAndChannelOne) {
    SetupRig rig("out_open");
    rig.state.link.params().MidiOutDevice = 0;  // "Port A", the second entry
    rig.state.link.params().Channel = 7;
    // Suspension set beforehand shows that opening the output set-up lifts it, through the input
    // set-up's OK that runs first.
    rig.state.input.ChordInputSuspended = true;

    rig.setup().MidiOutBtnClick();

    // The list is first emptied with -1 selected, then filled with stored device 0 at position 1:
    // the position is the device number plus one because the synthesiser leads.
    EXPECT_EQ(rig.timeline.entries(),
              Join({{"closeSetup", "show MidiForm"},  // the input set-up's OK
                    kResetSequence,
                    {"outList [] -1", "hide MidiForm", "outList [Synth|Port A|Port B] 1",
                     "Params 0",  // the box's change handler
                     "channel 0", "panel output"}}));
    EXPECT_EQ(rig.setup().panel(), SetupPanel::kOutput);
    EXPECT_FALSE(rig.state.input.ChordInputSuspended);
    EXPECT_FALSE(rig.windows.isVisible(W::kMidiForm));
    // "Channel: 1" shows whatever the channel is; the channel itself stays.
    EXPECT_EQ(rig.lastParams().Channel, 7);
    EXPECT_EQ(rig.state.link.params().Channel, 7);
    EXPECT_EQ(rig.lastParams().MidiOutDevice, 0);
    EXPECT_EQ(rig.configBytes(), (Bytes{0, 0, 0}));
}

TEST(InputSetUp, OpensWithTheStoredDeviceAndTheKeysHeardThrough) {
    SetupRig rig("in_open");
    // Input positions equal device numbers, since the input list has no synthesiser entry, so
    // device 1 shows at position 1.
    rig.state.link.params().MidiInDevice = 1;

    rig.setup().MidiInBtnClick();

    // The input set-up sends no reset sequence; it reopens the stored input and brings up the
    // keyboard display.
    EXPECT_EQ(rig.timeline.entries(),
              (Lines{"closeSetup", "show MidiForm",  // the output set-up's OK
                     "inList [] -1", "hide MidiForm", "inList [Keys A|Keys B] 1", "panel input",
                     "CloseInput", "OpenInput", "show AccompanyForm"}));
    EXPECT_EQ(rig.setup().panel(), SetupPanel::kInput);
    EXPECT_TRUE(rig.state.input.ChordInputSuspended);
    EXPECT_FALSE(rig.windows.isVisible(W::kMidiForm));
    // The output device, never set here, is written as 255 next to input device 1.
    EXPECT_EQ(rig.configBytes(), (Bytes{255, 1, 0}));
}

// Each case opens one set-up, clears the timeline, then opens the other.
TEST(SetUps, OpeningOneClosesTheOther) {
    struct Case {
        const char* name;
        void (DeviceSetup::*first)();
        void (DeviceSetup::*second)();
        SetupPanel open;
        bool suspended;
    };
    for (const Case& c : {Case{"in then out", &DeviceSetup::MidiInBtnClick,
                               &DeviceSetup::MidiOutBtnClick, SetupPanel::kOutput, false},
                          Case{"out then in", &DeviceSetup::MidiOutBtnClick,
                               &DeviceSetup::MidiInBtnClick, SetupPanel::kInput, true}}) {
        SetupRig rig("one_at_a_time");
        (rig.setup().*c.first)();
        // Clearing here leaves only the second opening in the timeline.
        rig.timeline.clear();

        (rig.setup().*c.second)();

        const Lines& entries = rig.timeline.entries();
        ASSERT_FALSE(entries.empty()) << c.name;
        // The first thing the second opening does is close the set-up already open.
        EXPECT_EQ(entries.front(), "closeSetup") << c.name;
        EXPECT_EQ(rig.setup().panel(), c.open) << c.name;
        EXPECT_EQ(rig.view().panel, c.open) << c.name;
        EXPECT_EQ(rig.state.input.ChordInputSuspended, c.suspended) << c.name;
    }
}

// Each case empties both fake lists so either set-up finds nothing.
TEST(SetUps, NoDevicesGiveTheirBoxAndTheScreenStaysIdle) {
    struct Case {
        const char* name;
        void (DeviceSetup::*open)();
        Lines expected;
    };
    // Only the output opening sends the reset sequence; both hide the player window before the
    // beep and box, and it stays hidden.
    const std::vector<Case> cases = {
        {"input",
         &DeviceSetup::MidiInBtnClick,
         {"closeSetup", "show MidiForm", "inList [] -1", "hide MidiForm", "beep",
          "box [No MIDI input devices!] [NO MIDI IN FOUND]"}},
        {"output", &DeviceSetup::MidiOutBtnClick,
         Join({{"closeSetup", "show MidiForm"},
               kResetSequence,
               {"outList [] -1", "hide MidiForm", "beep",
                "box [No MIDI output devices!] [NO MIDI OUT FOUND]"}})},
    };
    for (const Case& c : cases) {
        SetupRig rig("no_devices");
        rig.devices->inputs.clear();
        rig.devices->outputs.clear();

        (rig.setup().*c.open)();

        EXPECT_EQ(rig.timeline.entries(), c.expected) << c.name;
        // An empty list gives an error beep and an exclamation icon.
        EXPECT_EQ(rig.dialogs.beeps, std::vector<BeepKind>{BeepKind::kError}) << c.name;
        EXPECT_EQ(rig.dialogs.icons, std::vector<BoxIcon>{BoxIcon::kExclamation}) << c.name;
        EXPECT_EQ(rig.setup().panel(), SetupPanel::kIdle) << c.name;
        EXPECT_FALSE(rig.state.input.ChordInputSuspended) << c.name;
        EXPECT_FALSE(rig.windows.isVisible(W::kMidiForm)) << c.name;
    }
}

TEST(SetUps, ADeviceThatCannotBeReadIsReportedAndLeftOut) {
    struct Case {
        const char* name;
        void (DeviceSetup::*open)();
        void (DeviceSetup::*choose)(int);
        int8_t EngineParams::*device;
        Lines expected;  // from the box on
        int position;    // of the stored device 2, behind the unreadable one
    };
    const std::vector<Case> cases = {
        {"input",
         &DeviceSetup::MidiInBtnClick,
         &DeviceSetup::MidiInBoxChange,
         &EngineParams::MidiInDevice,
         {"beep", "box [device unplugged] []", "inList [Keys A|Keys C] 1"},
         1},
        {"output",
         &DeviceSetup::MidiOutBtnClick,
         &DeviceSetup::MidiOutBoxChange,
         &EngineParams::MidiOutDevice,
         {"beep", "box [device unplugged] []", "outList [Synth|Port A|Port C] 2"},
         2},
    };
    for (const Case& c : cases) {
        SetupRig rig("unreadable");
        // An entry with an empty name and error text stands for a device that cannot be read;
        // numbers keep counting across it, so Keys C is input 2 and, after the synthesiser at -1,
        // Port C is output 2.
        rig.devices->inputs = {{"Keys A", {}}, {{}, "device unplugged"}, {"Keys C", {}}};
        rig.devices->outputs = {
            {"Synth", {}}, {"Port A", {}}, {{}, "device unplugged"}, {"Port C", {}}};
        // Device 2 is stored, so the filled list must select it at the position just after the
        // left-out entry.
        rig.state.link.params().*c.device = 2;

        (rig.setup().*c.open)();

        const Lines& entries = rig.timeline.entries();
        // The checked run starts at the beep; at least three entries must remain from there before
        // they are compared.
        const auto box = std::find(entries.begin(), entries.end(), c.expected.front());
        ASSERT_GE(entries.end() - box, 3) << c.name;
        EXPECT_EQ(Lines(box, box + 3), c.expected) << c.name;
        // An unreadable device gives a default beep and a box with no icon, unlike the error for
        // an empty list.
        EXPECT_EQ(rig.dialogs.beeps, std::vector<BeepKind>{BeepKind::kDefault}) << c.name;
        EXPECT_EQ(rig.dialogs.icons, std::vector<BoxIcon>{BoxIcon::kNone}) << c.name;

        // Choosing the entry behind the unreadable device stores that device's own number.
        rig.state.link.params().*c.device = 0;
        (rig.setup().*c.choose)(c.position);
        // The value read back is 2 although the position chosen was 1 or 2 and the stored value
        // was reset to 0 beforehand.
        EXPECT_EQ(rig.state.link.params().*c.device, 2) << c.name;
    }
}

TEST(SetUps, OnlyDevicesThatAByteCanNameAreListed) {
    SetupRig rig("many_devices");
    // 200 entries each are more than a signed byte can number.
    rig.devices->inputs.assign(200, DeviceEntry{"Keys", {}});
    rig.devices->outputs.assign(200, DeviceEntry{"Port", {}});

    rig.setup().MidiInBtnClick();
    rig.setup().MidiOutBtnClick();

    EXPECT_EQ(rig.view().inputNames.size(), 128u);   // 0..127
    EXPECT_EQ(rig.view().outputNames.size(), 129u);  // -1..127
    // Leaving the extra devices out raises no beep.
    EXPECT_TRUE(rig.dialogs.beeps.empty());
}

// ---------------------------------------------------------------------------------------
// Choices in the set-ups.

TEST(OutputSetUp, TheChosenEntryIsStoredAsItsDeviceNumber) {
    struct Case {
        int position;
        int8_t device;
        uint8_t firstByte;
    };
    // Position 0 is the synthesiser, device -1, which the file stores as byte 255; every later
    // position is its device number plus one.
    for (const Case& c : {Case{0, -1, 255}, Case{1, 0, 0}, Case{2, 1, 1}}) {
        SetupRig rig("out_choice");
        // The stored device starts at 1, so the opening itself selects position 2.
        rig.state.link.params().MidiOutDevice = 1;
        rig.setup().MidiOutBtnClick();
        // Only the calls from the choice remain.
        rig.timeline.clear();

        rig.setup().MidiOutBoxChange(c.position);

        EXPECT_EQ(rig.state.link.params().MidiOutDevice, c.device) << c.position;
        EXPECT_EQ(rig.lastParams().MidiOutDevice, c.device) << c.position;
        EXPECT_EQ(rig.configBytes(), (Bytes{c.firstByte, 0, 0})) << c.position;
    }
}

TEST(OutputSetUp, ANewDeviceReplacesTheOneTheLibraryHolds) {
    struct Case {
        const char* name;
        bool holds;
        int position;
        Lines expected;
    };
    // Only a held output changed to another device gives two more calls after the Params call; the
    // same device, or an output not held, gives the one Params call.
    const std::vector<Case> cases = {
        {"held, another device", true, 2, {"Params 0", "Params 247", "Params 248"}},
        {"held, the same device", true, 0, {"Params 0"}},
        {"not held", false, 2, {"Params 0"}},
    };
    for (const Case& c : cases) {
        SetupRig rig("out_retake");
        rig.setup().MidiOutBtnClick();  // the built-in synthesiser is chosen
        // takeOutput makes the link hold the output before the choice.
        if (c.holds) rig.state.link.takeOutput();
        rig.engine.clear();

        rig.setup().MidiOutBoxChange(c.position);

        EXPECT_EQ(rig.engine.summary(), c.expected) << c.name;
        // The hold outlasts the change either way.
        EXPECT_EQ(rig.state.link.holdsOutput(), c.holds) << c.name;
        // Position minus one is the device, so position 2 sends device 1 and position 0 sends -1.
        EXPECT_EQ(rig.lastParams().MidiOutDevice, c.position - 1) << c.name;
    }
}

TEST(OutputSetUp, AChannelIsSentButNotStored) {
    // Positions 0, 9 and 15 cover the first, a middle and the last channel; each is sent as the
    // same number with the kUpdate command.
    for (int position : {0, 9, 15}) {
        SetupRig rig("channel");
        rig.setup().MidiOutBtnClick();
        // With the file removed, its absence afterwards shows that a channel choice does not write
        // it.
        fs::remove(rig.folder.path() / kConfigFileName);
        rig.timeline.clear();

        rig.setup().ChannelBoxChange(position);

        EXPECT_EQ(rig.timeline.entries(), Lines{"Params 0"}) << position;
        EXPECT_EQ(rig.lastParams().Channel, position) << position;
        EXPECT_EQ(rig.lastParams().Command, kUpdate) << position;
        EXPECT_FALSE(fs::exists(rig.folder.path() / kConfigFileName)) << position;
    }
    // What the box cannot hold changes nothing.
    SetupRig rig("channel_outside");
    // This rig never opens the output set-up; positions -1 and 16 lie outside the sixteen channels
    // and produce no call.
    for (int position : {-1, 16}) rig.setup().ChannelBoxChange(position);
    EXPECT_TRUE(rig.timeline.entries().empty());
}

TEST(OutputSetUp, TheTestSendsTheChoiceThenPlaysAndStores) {
    SetupRig rig("out_test");
    rig.setup().MidiOutBtnClick();
    rig.setup().MidiOutBoxChange(1);
    // Device 0 and channel 4 are chosen before the file is removed, so the test must send them
    // from the stored parameters.
    rig.setup().ChannelBoxChange(4);
    fs::remove(rig.folder.path() / kConfigFileName);
    rig.timeline.clear();

    rig.setup().OutTestBtnClick();

    // The test resends the parameters, plays, and rewrites the file with device 0.
    EXPECT_EQ(rig.timeline.entries(), (Lines{"Params 0", "Test"}));
    EXPECT_EQ(rig.lastParams().Channel, 4);
    EXPECT_EQ(rig.lastParams().MidiOutDevice, 0);
    EXPECT_EQ(rig.configBytes(), (Bytes{0, 0, 0}));
}

TEST(InputSetUp, AChosenDeviceIsStoredBeforeItIsOpened) {
    SetupRig rig("in_choice");
    rig.setup().MidiInBtnClick();
    rig.timeline.clear();

    rig.setup().MidiInBoxChange(1);

    // The input is closed, the choice sent, then the new device opened and the keyboard display
    // shown again; the set-up stays open, so chord input stays suspended.
    EXPECT_EQ(rig.timeline.entries(),
              (Lines{"CloseInput", "Params 0", "OpenInput", "show AccompanyForm"}));
    EXPECT_EQ(rig.lastParams().MidiInDevice, 1);
    EXPECT_EQ(rig.configBytes(), (Bytes{255, 1, 0}));
    EXPECT_TRUE(rig.state.input.ChordInputSuspended);
}

// ---------------------------------------------------------------------------------------
// Closing the set-ups.

TEST(SetUps, PanicAndTheOkButtonsCloseWhateverIsOpen) {
    // Each case opens a set-up, then closes it through a shell handler.
    struct Case {
        const char* name;
        void (DeviceSetup::*open)();
        void (Shell::*close)();
        bool suspendedAfter;
    };
    const std::vector<Case> cases = {
        {"panic, input", &DeviceSetup::MidiInBtnClick, &Shell::PanicBtnClick, false},
        {"panic, output", &DeviceSetup::MidiOutBtnClick, &Shell::PanicBtnClick, false},
        {"OK, input", &DeviceSetup::MidiInBtnClick, &Shell::OKInBtnClick, false},
        {"OK, output", &DeviceSetup::MidiOutBtnClick, &Shell::OKOutBtnClick, false},
        // The output's OK leaves the suspension alone, and the input set-up set it.
        {"output OK, input open", &DeviceSetup::MidiInBtnClick, &Shell::OKOutBtnClick, true},
    };
    // Every case ends idle in both the set-up and its view, with the player window back on screen.
    for (const Case& c : cases) {
        SetupRig rig("close");
        (rig.setup().*c.open)();

        (rig.shell.*c.close)();

        EXPECT_EQ(rig.setup().panel(), SetupPanel::kIdle) << c.name;
        EXPECT_EQ(rig.view().panel, SetupPanel::kIdle) << c.name;
        EXPECT_EQ(rig.state.input.ChordInputSuspended, c.suspendedAfter) << c.name;
        EXPECT_TRUE(rig.windows.isVisible(W::kMidiForm)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------
// Stored devices that are gone.

TEST(StoredDevices, AnInputThatIsGoneFailsToOpenAndNoOtherIsTaken) {
    // Built by hand rather than with SetupRig, so MidiInput gets a fake device whose open fails
    // with the given error.
    ScratchFolder folder("gone_input");
    RecordingEngine engine;
    Timeline timeline(engine);
    ProgramState state(engine);
    state.shell.HomeFolder = folder.path();
    RecordingWindows windows(timeline);
    // All windows count as created.
    windows.created.fill(true);
    RecordingDialogs dialogs;
    auto* device = new FakeInputDevice;
    device->openError = "no MIDI device number 5";
    MidiInput input(state, dialogs, std::unique_ptr<MidiInputDevice>(device));
    auto* devices = new FakeDeviceList;
    DeviceSetup setup(state, windows, input, dialogs, std::unique_ptr<MidiDeviceList>(devices));
    state.link.params().MidiInDevice = 5;
    // The stored device 5 is written to the file before the set-up opens.
    WriteConfiguration(state);

    setup.MidiInBtnClick();

    // Device 5 is not among the fake's inputs, so nothing is selected; the set-up still tries to
    // open 5 and reports the failure with an error beep and box.
    EXPECT_EQ(windows.setupView.inputNames, (Lines{"Keys A", "Keys B"}));
    EXPECT_EQ(windows.setupView.inputSelected, -1);
    EXPECT_EQ(device->log, Lines{"open 5"});
    EXPECT_EQ(dialogs.log, (Lines{"beep error", "box [Midi In Open Failure Check] [ERROR] !"}));
    EXPECT_FALSE(state.input.MidiInOpen);
    // The stored number is kept, no other device is opened, and the input panel stays open.
    EXPECT_EQ(state.link.params().MidiInDevice, 5);
    EXPECT_EQ(setup.panel(), SetupPanel::kInput);
}

TEST(StoredDevices, AnOutputThatIsGoneIsKeptWithNoEntryChosen) {
    SetupRig rig("gone_output");
    // Device 9 lies past the fake's outputs.
    rig.state.link.params().MidiOutDevice = 9;

    rig.setup().MidiOutBtnClick();

    // The list shows with no entry selected, yet device 9 is still sent and written as the file's
    // first byte, with no beep.
    EXPECT_EQ(rig.view().outputNames, (Lines{"Synth", "Port A", "Port B"}));
    EXPECT_EQ(rig.view().outputSelected, -1);
    EXPECT_EQ(rig.lastParams().MidiOutDevice, 9);
    EXPECT_EQ(rig.configBytes(), (Bytes{9, 0, 0}));
    EXPECT_TRUE(rig.dialogs.beeps.empty());
}

}  // namespace
}  // namespace tunemate::testing
