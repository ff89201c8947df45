// The sequencer over FluidSynth's MIDI file player, timed by the system clock on a thread of
// its own. It plays into a built-in synthesiser of its own (output -1), made as beatlink
// makes its one, or into a MIDI output port opened by its name (ALSA through RtMidi, JACK through
// a client of our own). The output is opened with the file and let go with it, so the player
// must be given the output only after beatlink has released it.
#pragma once

#include <fluidsynth.h>
#include <rtmidi/RtMidi.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "beatlink/jack_output.h"
#include "player/midi_file_scan.h"
#include "player/sequencer.h"

namespace beatlink {
class SynthOutput;
}

namespace tunemate {

// All calls on the GUI thread; FluidSynth's player thread only runs onEvent while a file
// plays, and every call that touches what it touches first waits for it to end.
class FluidSequencer final : public Sequencer {
  public:
    FluidSequencer();
    ~FluidSequencer() override;
    FluidSequencer(const FluidSequencer&) = delete;
    FluidSequencer& operator=(const FluidSequencer&) = delete;

    bool open(const std::string& path, int device, std::string& error) override;
    bool play(std::string& error) override;
    void stop() override;
    void close() override;
    int64_t length() const override { return opened_ ? facts_.lengthTicks : 0; }
    int64_t position() override;
    bool playing() override;
    int64_t durationMs() const override { return opened_ ? facts_.durationMs : 0; }

  private:
    // FluidSynth's player thread: one message of the file, on its way out.
    static int onEvent(void* self, fluid_midi_event_t* event);
    // Opens output `device` for the file; false with `error` when it cannot.
    bool openOutput(int device, std::string& error);
    // Waits for the player thread to end and lets the player go, then ends every note the
    // file left sounding.
    void endPlayer();
    void releaseNotes();
    void sendToPort(const std::vector<unsigned char>& message);

    bool opened_ = false;
    std::vector<uint8_t> bytes_;  // the file, checked, as the player reads it
    MidiFileFacts facts_;
    int64_t lastTick_ = 0;

    // Output -1: the synthesiser the player plays into.
    std::unique_ptr<beatlink::SynthOutput> synth_;
    // A port: the player still needs a synthesiser to run over; this one never sounds.
    fluid_settings_t* quietSettings_ = nullptr;
    fluid_synth_t* quietSynth_ = nullptr;
    bool hasPort() const { return port_ || jackPort_; }
    std::unique_ptr<RtMidiOut> port_;  // an ALSA sequencer port
    // A JACK port, through a client of our own: RtMidi's JACK output frees its ring before it
    // closes its client, so its process thread can read freed memory as the port closes.
    std::unique_ptr<beatlink::JackOutput> jackPort_;

    fluid_player_t* player_ = nullptr;
    // Whether the file's messages still go out; cleared before the player is stopped.
    std::atomic<bool> passing_{false};
    // The keys sounding per channel, kept by the player thread while it plays.
    std::array<std::atomic<uint8_t>, 16 * 128> sounding_{};
};

}  // namespace tunemate
