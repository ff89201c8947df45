// The built-in General MIDI synthesiser: FluidSynth with the system's GM SoundFont, sounding
// on the system's audio output or rendering into a WAV file.
#pragma once

#include <fluidsynth.h>

#include <memory>
#include <string>

#include "beatlink/output.h"

namespace beatlink {

class SynthOutput final : public Output {
  public:
    // Creates the synthesiser with `drumChannel` as a percussion channel. Sound goes to
    // `wavPath` when it is not empty, else to the first audio driver that opens; with none,
    // the synthesiser plays silently. Never fails. GUI thread; may take a while, so never
    // under a lock.
    static std::unique_ptr<SynthOutput> open(const std::string& wavPath, int drumChannel);
    ~SynthOutput() override;

    void send(const MidiMessage& message) override;
    void silence() override;
    // Channel 10 always plays percussion, as General MIDI has it; channel 16 does while the
    // drums are on it (the drum channel of the small sound cards of old).
    void setDrumChannel(int channel) override;

  private:
    SynthOutput() = default;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    bool sixteenthDrums_ = false;
};

}  // namespace beatlink
