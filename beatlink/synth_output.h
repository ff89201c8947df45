// The built-in General MIDI synthesiser: FluidSynth with the system's GM SoundFont, sounding
// on the system's audio output or rendering into a WAV file.
//
// The audio driver is the first of these that opens: PipeWire or PulseAudio (they share the
// sound card with other programs), JACK (its ports connected to the system's playback
// ports), ALSA. When the JACK server goes away the synthesiser is lost; it takes up audio
// again once a driver opens, tried about once a second.
#pragma once

#include <fluidsynth.h>

#include <memory>
#include <string>

#include "beatlink/jack_client.h"
#include "beatlink/output.h"

namespace beatlink {

class SynthOutput final : public Output {
  public:
    // Creates the synthesiser with `drumChannel` as a percussion channel. Sound goes to
    // `wavPath` when it is not empty, else to the system's audio; with none, the
    // synthesiser plays silently. Never fails.
    static std::unique_ptr<SynthOutput> open(const std::string& wavPath, int drumChannel);
    ~SynthOutput() override;

    void send(const MidiMessage& message, int64_t sentNs) override;
    void silence() override;
    // Channel 10 always plays percussion, as General MIDI has it; channel 16 does while the
    // drums are on it (the drum channel of the small sound cards of old).
    void setDrumChannel(int channel) override;
    bool lost() const override;
    void maintain() override;

    // The audio driver in use ("pulseaudio", "jack", "file", ...), or "" when silent.
    const std::string& driverName() const { return driverName_; }
    // The synthesiser itself, for a MIDI file player that plays into it; null when it did
    // not start. It lives as long as this output.
    fluid_synth_t* synth() const { return synth_; }

  private:
    SynthOutput() = default;
    // Opens the first system audio driver that will; false when none does.
    bool openSystemAudio();
    // Lets go of the audio driver: closed, or kept for good when its JACK server died.
    void dropDriver();

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    std::string driverName_;                       // of driver_, or of the driver lost
    bool onJack_ = false;                          // driverName_ is "jack"
    std::unique_ptr<jackclient::Watch> watch_;     // while driver_ plays on JACK
    bool keepSynth_ = false;  // a dead driver may still point at the synthesiser
    bool sixteenthDrums_ = false;
};

}  // namespace beatlink
