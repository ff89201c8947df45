// The device that plays one standard MIDI file at a time to the chosen MIDI output: open,
// play, stop, close, and the file's length, position and mode. Length and position are in
// the file's own ticks and are only compared with each other.
#pragma once

#include <cstdint>
#include <string>

namespace tunemate {

// All calls on the GUI thread.
class Sequencer {
  public:
    virtual ~Sequencer() = default;

    // Closes any file open, then opens `path` to play on output `device` (-1: the built-in
    // synthesiser; 0..n-1: the MIDI output ports in list order). False, with a message for
    // the user in `error`, when the file cannot be read or is not a standard MIDI file, or
    // when the output cannot be opened; nothing is open then.
    virtual bool open(const std::string& path, int device, std::string& error) = 0;
    // Plays the open file from its start. False, with `error`, when nothing is open.
    virtual bool play(std::string& error) = 0;
    // Stops playing; every note the file started is ended on the output.
    virtual void stop() = 0;
    // Stops and lets go of the file and the output.
    virtual void close() = 0;

    // The open file's length and the tick played last; 0 with nothing open.
    virtual int64_t length() const = 0;
    virtual int64_t position() = 0;
    // Whether the file is playing now; false once it has played to its end.
    virtual bool playing() = 0;
    // How long the open file plays from start to end, in milliseconds.
    virtual int64_t durationMs() const = 0;
};

}  // namespace tunemate
