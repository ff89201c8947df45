// The MIDI ports of the machine as one numbered list per direction: the ALSA sequencer
// ports first, then, when a JACK server runs, the JACK MIDI ports. TuneMate's own ports are
// left out, so nothing can be routed into itself. Call from one thread at a time.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>
#include <string>
#include <vector>

namespace midiports {

// The client name under which TuneMate's own ports appear.
inline constexpr const char* kClientName = "TuneMate";
// The name under which the device lists show beatlink's built-in synthesiser, output -1,
// ahead of the ports.
inline constexpr const char* kBuiltInSynthName = "Built-in GM Synth (FluidSynth)";

struct Port {
    RtMidi::Api api;
    unsigned index;  // the port's number within its API
    std::string name;
};

// Whether a JACK server runs now; asks without starting one and without its complaints on
// stderr.
bool jackServerRunning();

std::vector<Port> listInputs();
std::vector<Port> listOutputs();

// Opens device `device` (a position in the list above). On failure returns null and says
// why in `error`.
std::unique_ptr<RtMidiIn> openInput(int device, std::string& error);
std::unique_ptr<RtMidiOut> openOutput(int device, std::string& error);

// The port that device number `device` names now; false and `error` when there is none.
bool outputPort(int device, Port& port, std::string& error);
// Opens `port`, found again by its name within its API. On failure returns null and says
// why in `error`.
std::unique_ptr<RtMidiOut> openOutput(const Port& port, std::string& error);

}  // namespace midiports
