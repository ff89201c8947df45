// The output in use, the switch between outputs, and the output thread: the one thread that
// calls a device.
//
// The GUI thread and the clock thread hand their messages to the output thread through a
// lock-free queue, so neither ever waits on a device: a device that blocks (a JACK server
// that went away, an ALSA port nobody reads) holds up only the output thread, and messages
// beyond the queue's room are dropped and counted. The output thread sends them in the
// order the calls were made, keeps track of the notes sounding, notices when the device is
// lost and takes it back by its name once it returns.
//
// Taking, releasing and capture are asked of the output thread too; the GUI thread waits
// for each at most a few seconds.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "beatlink/beatlink.h"
#include "beatlink/capture_output.h"
#include "beatlink/midi_queue.h"
#include "beatlink/null_output.h"
#include "beatlink/output.h"
#include "beatlink/settings.h"

namespace beatlink {

class SynthOutput;

class OutputSwitch {
  public:
    // Starts the output thread. `settings` gives the poster that state changes are posted
    // through.
    explicit OutputSwitch(const Settings& settings);
    // Releases the notes still sounding, closes the device and ends the output thread.
    ~OutputSwitch();
    OutputSwitch(const OutputSwitch&) = delete;
    OutputSwitch& operator=(const OutputSwitch&) = delete;

    // Any thread, never waiting: queued behind everything sent before.

    // Sounds one message on the output in use.
    void send(const MidiMessage& message);
    // Output::silence on the output in use.
    void silence();
    // A note-off for every note that went out through the output and is still sounding.
    void releaseSounding();
    // Output::setDrumChannel on the device, before any message sent after this call.
    void setDrumChannel(int channel);

    // GUI thread; each waits for the output thread, a few seconds at most.

    // Opens `device` (-1 the built-in synthesiser rendering to `wavPath` when not empty,
    // 0..n-1 a MIDI port, found by its name from then on) in place of whatever was open.
    // While capturing, the device is only noted and opened when capture ends.
    void take(int device, const std::string& wavPath, int drumChannel);
    // Closes the device: "no output" until the next take.
    void release();
    // On: every message is recorded instead of sounded, whatever device is taken. Off: the
    // taken device, if any, is opened again.
    void setCapture(bool on, const std::string& wavPath, int drumChannel);
    // Moves recorded messages out, oldest first, once everything sent before is recorded.
    size_t takeCaptured(BeatlinkMessage* out, size_t max);

    // Any thread.

    // BEATLINK_OUTPUT_OK, or BEATLINK_OUTPUT_LOST while the device is gone or a call into it
    // has not returned for a second.
    int state() const;
    // Messages dropped because the queue was full.
    uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }
    // The built-in synthesiser's audio driver, "" when it plays silently or is not in use.
    std::string audioDriver() const;

  private:
    struct Outgoing {
        enum Kind : uint8_t { kMessage, kSilence, kReleaseSounding };
        int64_t sentNs = 0;
        MidiMessage message;
        Kind kind = kMessage;
    };
    struct Request {
        enum Kind { kTake, kRelease, kCaptureOn, kCaptureOff, kQuit } kind;
        int device = BEATLINK_BUILTIN_SYNTH;
        std::string wavPath;
        int drumChannel = 9;
        size_t ticket = 0;  // served once every message queued before it is out
        uint64_t id = 0;
    };

    void queue(const Outgoing& item);
    uint64_t ask(Request request);
    // Waits until `done()` or the bound; false after the bound.
    template <typename Done>
    bool waitFor(Done done);

    // The output thread's own.
    void run();
    bool serveRequests();  // true once asked to quit
    void perform(const Request& request);
    void deliver(const Outgoing& item);
    void releaseSoundingOn(Output& output);
    void use(Output& output);
    void openDevice();
    void closeDevice();
    void watchHealth();
    void maintain();
    void noteDone(uint64_t id);

    const Settings& settings_;
    MpscQueue<Outgoing> queue_{8192};
    Wakeup wakeup_;
    std::atomic<uint64_t> dropped_{0};
    std::atomic<int> drumChannel_{9};

    std::mutex requestMutex_;
    std::deque<Request> requests_;  // guarded by requestMutex_
    uint64_t lastId_ = 0;           // guarded by requestMutex_
    std::atomic<uint64_t> asked_{0};

    mutable std::mutex doneMutex_;
    std::condition_variable doneChanged_;
    uint64_t done_ = 0;         // guarded by doneMutex_: the last request served
    size_t delivered_ = 0;      // guarded by doneMutex_: items handed to the output
    std::string audioDriver_;   // guarded by doneMutex_

    std::atomic<bool> lost_{false};
    std::atomic<int64_t> busySince_{0};  // when the call into the device began, 0: none

    // The output thread's own.
    NullOutput none_;
    CaptureOutput capture_;
    std::unique_ptr<Output> device_;
    SynthOutput* synth_ = nullptr;  // device_, when it is the built-in synthesiser
    Output* active_ = &none_;
    bool capturing_ = false;
    bool holding_ = false;
    int deviceNumber_ = BEATLINK_BUILTIN_SYNTH;
    std::string wavPath_;
    int appliedDrumChannel_ = 9;
    uint64_t served_ = 0;
    bool reportedLost_ = false;
    bool maintaining_ = false;
    std::array<std::bitset<128>, 16> sounding_;  // per channel: the keys sounding

    std::thread thread_;  // last: started once everything above is ready
};

}  // namespace beatlink
