// Opening, starting, stopping, resetting and closing the player's MIDI input device, with
// the error boxes the player sees when the device refuses. All calls: GUI thread.
#pragma once

#include <memory>

#include "core/input_control.h"
#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "live/midi_input_device.h"

namespace tunemate {

inline constexpr const char* kInputErrorCaption = "ERROR";
inline constexpr const char* kInputOpenFailure = "Midi In Open Failure Check";
inline constexpr const char* kInputStartFailure = "Midi IN START Failure Check";
inline constexpr const char* kInputStopFailure = "Midi IN STOP Failure Check";
inline constexpr const char* kInputResetFailure = "Midi IN RESET Failure Check";
inline constexpr const char* kInputCloseFailure = "Midi IN CLOSE Failure Check";

class MidiInput final : public InputControl {
  public:
    // `device`: null for the real one on the machine's MIDI ports (ALSA, then JACK). `state`
    // and `dialogs` must outlive this object. Nothing is opened here.
    MidiInput(ProgramState& state, UserDialogs& dialogs,
              std::unique_ptr<MidiInputDevice> device = nullptr);
    ~MidiInput() override;
    MidiInput(const MidiInput&) = delete;
    MidiInput& operator=(const MidiInput&) = delete;

    // Where the device hands each message from the next open on: the input window's poster
    // (see MidiDeliver). Until one is given, messages are dropped.
    void setDeliver(MidiDeliver deliver);
    // For the input window that is going: closes the device without a word, clears
    // MidiInOpen and forgets the deliver function. Nothing is delivered after it returns.
    void disconnectWindow();

    // Reads the configuration file again, then, unless the device is already open, opens
    // MidiInDevice, resets and starts it. A failed open leaves MidiInOpen clear.
    void OpenInput() override;
    // Each only while MidiInOpen; a refusal shows its box and the program goes on.
    void StartInput() override;
    void StopInput() override;
    void ResetInput() override;
    // Closes the device while MidiInOpen; MidiInOpen is clear afterwards in every case.
    void CloseInput() override;

  private:
    void complain(const char* text);

    ProgramState& state_;
    UserDialogs& dialogs_;
    std::unique_ptr<MidiInputDevice> device_;
    MidiDeliver deliver_;
};

}  // namespace tunemate
