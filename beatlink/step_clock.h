// The step clock: one thread that plays the drum copy 8 steps a beat on absolute deadlines
// and posts StepTick for each step, and that sounds the notes it was asked to play later
// (humanised drum hits, the end of the test chord).
//
// The transport state (running, the notes the drums hold, the pending notes, the last pan
// sent per channel) sits behind one small mutex, with priority inheritance. The clock thread holds
// it while it queues one step's messages for the output thread, never while it sleeps; the
// GUI thread holds it for a few assignments. Neither waits on the device (output_switch.h).
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "beatlink/drum_copy.h"
#include "beatlink/midi_message.h"
#include "beatlink/output_switch.h"
#include "beatlink/pi_mutex.h"
#include "beatlink/settings.h"

namespace beatlink {

class StepClock {
  public:
    StepClock(const Settings& settings, const DrumCopy& drums, OutputSwitch& output);
    ~StepClock();
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

    // The calls below are for the GUI thread.

    // Plays from the first step, at once.
    void start();
    // No StepTick is posted once this returns; the drum notes still sounding are released.
    void stop();
    // Wakes the clock to follow a new tempo from the last step on.
    void tempoChanged();
    // Note-offs for the drum notes still sounding.
    void releaseDrumNotes();
    // A note-off for `key` on `channel` after `delayNs`, whether or not the drums play.
    void noteOffLater(int channel, int key, int64_t delayNs);
    // Sends pan (control 10) on `channel` and remembers it, so the drums send it again only
    // when a drum's pan differs.
    void sendPan(int channel, uint8_t pan);
    // A new device knows no pan: the next hit on each channel sends its pan.
    void forgetPans();

    // The program's messages for the step with `tag` (the tag its StepPrepare carried), to
    // go out right after that step's drum notes. When that step has sounded already, or the
    // drums are stopped, they go out at once.
    static constexpr size_t kMaxHeld = 256;
    void handOver(const MidiMessage* messages, size_t count, uint64_t tag);
    // What was handed over and has not gone out yet: sent now, or dropped.
    void sendHeldNow();
    void dropHeld();

  private:
    static constexpr int64_t kNever = INT64_MAX;
    static constexpr size_t kMaxPending = 512;

    struct Pending {
        int64_t at;
        MidiMessage message;
        bool drumHit;  // a humanised hit (note-on), else a plain message
    };

    void run();
    void begin(int64_t now);
    void followTempo(int64_t now);
    void advance(int64_t now);
    void playStep();
    void hit(int channel, int key, int velocity);
    void post(uint32_t message, uint8_t step, uint64_t tag);
    // The loop position the next step will play, after the loop and waltz skips.
    int upcomingIndex() const;
    int64_t prepareLead() const;
    void sendHeld();
    bool serveDue(int64_t now);
    int64_t earliestPending() const;
    uint32_t random();

    const Settings& settings_;
    const DrumCopy& drums_;
    OutputSwitch& output_;

    PiMutex mutex_;
    std::condition_variable_any wake_;
    // Guarded by mutex_:
    bool quit_ = false;
    bool running_ = false;
    bool startRequested_ = false;
    std::array<int8_t, 128> sounding_;  // per key: the channel its drum note sounds on, or -1
    std::array<int16_t, 16> lastPan_;   // per channel: the pan last sent, or -1
    std::array<Pending, kMaxPending> pending_{};
    size_t pendingCount_ = 0;
    uint64_t played_ = 0;  // steps played since the library started: the last step's tag
    std::array<MidiMessage, kMaxHeld> held_{};
    size_t heldCount_ = 0;
    uint64_t heldTag_ = 0;
    std::atomic<bool> heldWaiting_{false};  // read without the lock: anything to send first?

    // The clock thread's own:
    bool realtime_ = false;
    uint32_t tempo_ = 0;  // the tempo the deadlines are laid out for
    int64_t base_ = 0;    // deadline of step count 0
    int64_t count_ = 0;   // steps since base_
    int64_t nextStep_ = kNever;
    int64_t lastStep_ = 0;  // deadline of the step played last
    bool preparePosted_ = true;  // StepPrepare for the next step is out (or not wanted)
    int index_ = 0;         // position in the loop: bar * 32 + position - 1
    uint32_t random_ = 0x9E3779B9u;

    std::thread thread_;
};

}  // namespace beatlink
