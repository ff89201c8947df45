// The output in use and the switch between outputs. Every message goes through send() under
// one short mutex, held for a single message or a pointer swap; devices are opened and
// closed outside it.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "beatlink/beatlink.h"
#include "beatlink/capture_output.h"
#include "beatlink/output.h"
#include "beatlink/pi_mutex.h"

namespace beatlink {

class OutputSwitch {
  public:
    ~OutputSwitch();

    // Sounds one message on the output in use; dropped when none is. Any thread.
    void send(const MidiMessage& message);
    // Output::silence on the output in use. Any thread.
    void silence();
    // Output::setDrumChannel on the output in use. GUI thread.
    void setDrumChannel(int channel);

    // Opens `device` (-1 the built-in synthesiser rendering to `wavPath` when not empty,
    // 0..n-1 a MIDI port) in place of whatever was open. While capturing, the device is
    // only noted and opened when capture ends. GUI thread.
    void take(int device, const std::string& wavPath, int drumChannel);
    // Closes the device; messages are dropped until the next take. GUI thread.
    void release();

    // On: every message is recorded instead of sounded, whatever device is taken. Off: the
    // taken device, if any, is opened again. GUI thread.
    void setCapture(bool on, const std::string& wavPath, int drumChannel);
    // Moves recorded messages out, oldest first. GUI thread.
    size_t takeCaptured(BeatlinkMessage* out, size_t max);

  private:
    // Puts `next` in use (null: none) and hands back the device it replaces.
    std::unique_ptr<Output> swap(std::unique_ptr<Output> next, bool capture);

    PiMutex mutex_;
    Output* active_ = nullptr;        // guarded by mutex_: the device or the capture
    std::unique_ptr<Output> device_;  // guarded by mutex_
    CaptureOutput capture_;           // guarded by mutex_

    // The GUI thread's own record of what was asked for.
    bool capturing_ = false;
    bool holding_ = false;
    int device_number_ = BEATLINK_BUILTIN_SYNTH;
};

}  // namespace beatlink
