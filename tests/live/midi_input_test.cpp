/*
 * GoogleTest checks of MidiInput against the scripted fake device, plus one check against the real
 * RtMidi device. Each test gets its own home folder, named after the process id and the test,
 * which is emptied before the test and removed after it, so the configuration file read by
 * OpenInput belongs to that test alone. MidiInput owns the fake through a unique_ptr, while the
 * fixture keeps a reference to it to script failures and read its call log. The tests cover: open
 * reading the configuration and then opening, resetting and starting the device; every refused
 * call giving a beep and its own error box; calls after a failed open reaching nothing; and
 * disconnectWindow closing the device and dropping the delivery target.
 */
#include "live/midi_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "live_fakes.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

namespace fs = std::filesystem;
using testing::FakeInputDevice;
using testing::RecordingDialogs;
using testing::RecordingEngine;
using Lines = std::vector<std::string>;

// Builds the entry RecordingDialogs logs for an error box, for example Box("X") gives "box [X]
// [ERROR] !". In the tests each box is preceded by a "beep error" entry.
std::string Box(const char* text) {
    return std::string("box [") + text + "] [ERROR] !";
}

// Each test runs in a home folder of its own, so the configuration file is its own.
class MidiInputTest : public ::testing::Test {
  protected:
    MidiInputTest() {
        saved_ = fs::current_path();
        // The process id and test name in the folder name keep concurrent runs and separate tests
        // apart. remove_all first clears anything left by an earlier run that was cut short.
        home_ = fs::temp_directory_path() /
                ("tunemate-live-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
        state.shell.HomeFolder = home_;
    }
    ~MidiInputTest() override {
        // Restores the working directory first, then deletes the home folder.
        fs::current_path(saved_);
        fs::remove_all(home_);
    }

    // Writes the bytes in binary mode, exactly as given. Because this helper returns void,
    // ASSERT_NE only leaves the helper on failure, not the test.
    void writeConfig(std::vector<unsigned char> bytes) {
        std::FILE* f = std::fopen((home_ / "TuneMate.cfg").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (unsigned char b : bytes) std::fputc(b, f);
        std::fclose(f);
    }

    RecordingEngine engine;
    // Declared after `engine`, which it takes in its constructor, so the engine exists first.
    ProgramState state{engine};
    RecordingDialogs dialogs;
    // Ownership passes to `input` on the next line. The `device` reference stays valid for as long
    // as `input` lives.
    FakeInputDevice* fake = new FakeInputDevice;
    FakeInputDevice& device = *fake;
    MidiInput input{state, dialogs, std::unique_ptr<MidiInputDevice>(fake)};

  private:
    fs::path saved_, home_;
};

TEST_F(MidiInputTest, OpenReadsTheConfigurationThenOpensResetsAndStarts) {
    std::vector<uint32_t> delivered;
    input.setDeliver([&](uint32_t m) { delivered.push_back(m); });
    // As this test and the next show, the second byte becomes the device number given to open, and
    // the third becomes the through channel.
    writeConfig({255, 3, 2});
    input.OpenInput();
    EXPECT_EQ(device.log, (Lines{"open 3", "reset", "start"}));
    EXPECT_TRUE(state.input.MidiInOpen);
    EXPECT_EQ(state.input.ThroughChannel, 2);
    EXPECT_TRUE(state.shell.ConfigFound);
    EXPECT_TRUE(dialogs.log.empty());

    // The device delivers where the input was told to.
    ASSERT_TRUE(device.deliver);
    device.deliver(0x643C90);
    EXPECT_EQ(delivered, std::vector<uint32_t>{0x643C90});
}

// A second open while already open re-reads the configuration (device 5, channel 7), but the
// device log shows no second open, reset or start.
TEST_F(MidiInputTest, OpenWhileOpenOnlyReadsTheConfiguration) {
    input.OpenInput();
    writeConfig({255, 5, 7});
    input.OpenInput();
    EXPECT_EQ(device.log, (Lines{"open 0", "reset", "start"}));
    EXPECT_EQ(state.link.params().MidiInDevice, 5);
    EXPECT_EQ(state.input.ThroughChannel, 7);
}

TEST_F(MidiInputTest, FailedOpenComplainsAndLeavesEverythingElseSilent) {
    device.openError = "no such port";
    state.link.params().MidiInDevice = 4;
    input.OpenInput();
    EXPECT_FALSE(state.input.MidiInOpen);
    EXPECT_EQ(dialogs.log, (Lines{"beep error", Box("Midi In Open Failure Check")}));

    // After the failed open, none of these calls reaches the device, and none adds a box: the log
    // keeps only "open 4" and the dialog log keeps its two entries.
    input.StartInput();
    input.StopInput();
    input.ResetInput();
    input.CloseInput();
    EXPECT_EQ(device.log, Lines{"open 4"});
    EXPECT_EQ(dialogs.log.size(), 2u);
    EXPECT_FALSE(state.input.MidiInOpen);

    // A later open that succeeds brings everything back.
    device.openError.clear();
    // The retry opens device 4 again, since the stored number was kept through the failure.
    input.OpenInput();
    input.StopInput();
    EXPECT_EQ(device.log, (Lines{"open 4", "open 4", "reset", "start", "stop"}));
    EXPECT_TRUE(state.input.MidiInOpen);
}

struct RefusalCase {
    const char* name;
    // Member pointers let one loop run each MidiInput call and switch off the matching fake flag.
    void (MidiInput::*call)();
    bool FakeInputDevice::*ok;
    const char* call_log;
    const char* box;
};

TEST_F(MidiInputTest, EachRefusalShowsItsOwnBox) {
    const std::vector<RefusalCase> cases = {
        {"start", &MidiInput::StartInput, &FakeInputDevice::startOk, "start",
         "Midi IN START Failure Check"},
        {"stop", &MidiInput::StopInput, &FakeInputDevice::stopOk, "stop",
         "Midi IN STOP Failure Check"},
        {"reset", &MidiInput::ResetInput, &FakeInputDevice::resetOk, "reset",
         "Midi IN RESET Failure Check"},
        {"close", &MidiInput::CloseInput, &FakeInputDevice::closeOk, "close",
         "Midi IN CLOSE Failure Check"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new dialogs and a new device, but `state` is shared, so MidiInOpen is
        // cleared first. Otherwise OpenInput would only re-read the configuration.
        RecordingDialogs boxes;
        auto* fakeDevice = new FakeInputDevice;
        FakeInputDevice& dev = *fakeDevice;
        MidiInput in(state, boxes, std::unique_ptr<MidiInputDevice>(fakeDevice));
        state.input.MidiInOpen = false;
        in.OpenInput();
        ASSERT_TRUE(boxes.log.empty());
        // The refusal is armed only after a clean open, and the log is cleared, so the only entry
        // left is the refused call.
        dev.*(c.ok) = false;
        dev.log.clear();
        (in.*(c.call))();
        EXPECT_EQ(dev.log, Lines{c.call_log});
        EXPECT_EQ(boxes.log, (Lines{"beep error", Box(c.box)}));
        EXPECT_EQ(state.input.MidiInOpen, c.call != &MidiInput::CloseInput)
            << "only the close clears MidiInOpen, and it does even when refused";
    }
}

TEST_F(MidiInputTest, RefusedStartOrResetDuringOpenStillLeavesItOpen) {
    // Both refusals happen inside the open. The two boxes appear in the open's own order, reset
    // then start, yet the input still counts as open.
    device.resetOk = false;
    device.startOk = false;
    input.OpenInput();
    EXPECT_TRUE(state.input.MidiInOpen);
    EXPECT_EQ(dialogs.log, (Lines{"beep error", Box("Midi IN RESET Failure Check"), "beep error",
                                  Box("Midi IN START Failure Check")}));
    input.CloseInput();
    EXPECT_FALSE(state.input.MidiInOpen);
    EXPECT_EQ(device.log.back(), "close");
}

TEST_F(MidiInputTest, ADepartingWindowTakesItsDeliveryAlong) {
    std::vector<uint32_t> delivered;
    input.setDeliver([&](uint32_t m) { delivered.push_back(m); });
    input.OpenInput();
    // Disconnecting closes the device without any box and forgets the delivery callback set above.
    input.disconnectWindow();
    EXPECT_FALSE(state.input.MidiInOpen);
    EXPECT_EQ(device.log.back(), "close");
    EXPECT_TRUE(dialogs.log.empty());
    input.OpenInput();  // a later open delivers nowhere
    device.deliver(0x643C90);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(MidiInputTest, TheStartUpAndExitSequencesReachTheDevice) {
    // Start-up: open (which resets and starts), start, reset.
    input.OpenInput();
    input.StartInput();
    input.ResetInput();
    // Exit: reset, stop, close.
    input.ResetInput();
    input.StopInput();
    input.CloseInput();
    EXPECT_EQ(device.log,
              (Lines{"open 0", "reset", "start", "start", "reset", "reset", "stop", "close"}));
    EXPECT_FALSE(state.input.MidiInOpen);
    EXPECT_TRUE(dialogs.log.empty());
    // The second close adds nothing to the log, whose size stays 8, so no device call is made.
    input.CloseInput();  // closing twice is harmless
    EXPECT_EQ(device.log.back(), "close");
    EXPECT_EQ(device.log.size(), 8u);
}

TEST_F(MidiInputTest, AStoredDeviceNumberWithNoDeviceFailsOnTheRealPorts) {
    // Both numbers are stored into an int8_t parameter, and the real ports are expected to reject
    // each one. The open fails with one box, and the calls after it add no boxes.
    for (int number : {-1, 120}) {
        SCOPED_TRACE(number);
        RecordingDialogs boxes;
        MidiInput in(state, boxes);  // the real device
        state.link.params().MidiInDevice = static_cast<int8_t>(number);
        in.OpenInput();
        EXPECT_FALSE(state.input.MidiInOpen);
        EXPECT_EQ(boxes.log, (Lines{"beep error", Box("Midi In Open Failure Check")}));
        in.StartInput();
        in.CloseInput();
        EXPECT_EQ(boxes.log.size(), 2u);
    }
    // The real device refuses start, stop and reset while nothing is open.
    auto real = MakeRtMidiInputDevice();
    EXPECT_FALSE(real->start());
    EXPECT_FALSE(real->stop());
    EXPECT_FALSE(real->reset());
    EXPECT_TRUE(real->close());
}

}  // namespace
}  // namespace tunemate
