// The one object behind the C calls: settings, the drum copy, the outputs and the step
// clock. Created on first use and kept until the process ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "beatlink/drum_copy.h"
#include "beatlink/output_switch.h"
#include "beatlink/settings.h"
#include "beatlink/step_clock.h"

namespace beatlink {

// The C calls map one to one onto these; all are made by the GUI thread, but for the three
// that read the output's state, which any thread may call.
class Library {
  public:
    static Library& instance();

    void messagePost(void* window) { settings_.window.store(window); }
    void setPoster(BeatlinkPoster poster) { settings_.poster.store(poster); }
    void params(int8_t channel, int8_t drumChannel, int8_t value, int8_t midiOutDevice,
                int8_t setting, uint32_t tempo, int8_t row, int8_t column, int8_t command);
    void shortMessage(int32_t kind, int32_t data1, int32_t data2);
    void panic();
    void outputTest();
    void setCapture(bool on);
    void prepareSteps(bool on) { settings_.prepareSteps.store(on); }
    void holdForStep(uint64_t tag);
    void endHold();
    size_t takeCaptured(BeatlinkMessage* out, size_t max) { return output_.takeCaptured(out, max); }
    void setAudioFile(const char* wavPath) { wavPath_ = wavPath ? wavPath : ""; }
    int outputState() const { return output_.state(); }
    uint64_t droppedMessages() const { return output_.dropped(); }
    std::string audioDriver() const { return output_.audioDriver(); }

  private:
    Library() = default;
    void update(int8_t channel, int8_t drumChannel, uint32_t tempo);
    void command(uint8_t command, int8_t channel, int8_t setting, int8_t midiOutDevice,
                 uint8_t column);
    void reset(ResetCode code);
    void controlAll(uint8_t controller);
    // Before anything else goes out: what is held for a step goes first, so the output keeps
    // the order of the calls. `keep` false: a stop or panic comes, and the held messages go
    // unsent (what they would have started, nothing will end; what they would have ended,
    // the stop releases).
    void sendHeldFirst(bool keep = true);

    Settings settings_;
    DrumCopy drums_;
    OutputSwitch output_{settings_};
    std::string wavPath_;
    // The messages being held for a step, while a hold is open (GUI thread only).
    bool holding_ = false;
    uint64_t holdTag_ = 0;
    std::vector<MidiMessage> held_;
    StepClock clock_{settings_, drums_, output_};  // last: its thread stops first
};

}  // namespace beatlink
