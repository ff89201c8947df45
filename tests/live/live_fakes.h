// Fakes for the live input tests: a scripted input device, recording dialogs and recording
// plugs for the input handler.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/user_dialogs.h"
#include "live/handle_input.h"
#include "live/midi_input_device.h"
#include "support/recording_dialogs.h"

namespace tunemate::testing {

// Records every call; each call can be told to fail.
class FakeInputDevice final : public MidiInputDevice {
  public:
    // Logs the device number first, so even a failed open shows up in the log. A non-empty
    // openError is returned as the failure, and the callback is then not kept, so `deliver` still
    // holds whatever an earlier successful open stored. On success the callback is stored and an
    // empty string is returned.
    std::string open(int device, MidiDeliver deliver) override {
        log.push_back("open " + std::to_string(device));
        if (!openError.empty()) return openError;
        this->deliver = std::move(deliver);
        return {};
    }
    // Each of these four calls adds its name to the log and then returns its own flag. A test can
    // set one flag false to make just that call refuse.
    bool start() override { return record("start", startOk); }
    bool stop() override { return record("stop", stopOk); }
    bool reset() override { return record("reset", resetOk); }
    bool close() override { return record("close", closeOk); }

    std::vector<std::string> log;
    // The callback kept by the last successful open. Tests call it directly to act as the device
    // sending a message, and they may do so from any thread.
    MidiDeliver deliver;
    std::string openError;  // not empty: open fails with it
    bool startOk = true, stopOk = true, resetOk = true, closeOk = true;

  private:
    bool record(const char* call, bool ok) {
        log.emplace_back(call);
        return ok;
    }
};

// Turns each chord call into a string such as "chord 0 100", so tests can compare the whole call
// history as one vector.
class RecordingChordInput final : public ChordInputPlug {
  public:
    void ChordInput(int pitchClass, int velocity) override {
        calls.push_back("chord " + std::to_string(pitchClass) + " " + std::to_string(velocity));
    }
    std::vector<std::string> calls;
};

// Left open to derivation so a test can add checks on top of the recorded calls while keeping the
// same strings.
class RecordingKeyboard : public KeyboardView {
  public:
    void DisplayNote(int key) override { calls.push_back("note " + std::to_string(key)); }
    void ShowKey(int pitchClass, int velocity, int channel) override {
        calls.push_back("key " + std::to_string(pitchClass) + " " + std::to_string(velocity) + " " +
                        std::to_string(channel));
    }
    std::vector<std::string> calls;
};

class RecordingInstrument final : public InstrumentView {
  public:
    // emplace_back builds an owned std::string from the view, so the recorded name stays valid
    // after the caller's buffer goes away.
    void ShowCurrentInstrument(std::string_view shortName) override {
        names.emplace_back(shortName);
    }
    std::vector<std::string> names;
};

}  // namespace tunemate::testing
