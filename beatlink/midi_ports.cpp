/*
 * Collects MIDI ports over the compiled RtMidi APIs in a fixed order: ALSA, JACK, Windows MM, then
 * Core MIDI. JACK is included only while a server answers, and TuneMate's own ports are left out.
 * A device number is a position in that combined list, which is rebuilt on every call. Opening
 * finds the port again by its name inside its API, so a list that changed in between still opens
 * the named port or reports it gone.
 */
#include "beatlink/midi_ports.h"

#include <jack/jack.h>

#include <cstring>

namespace midiports {

namespace {

void quietJack(const char*) {}

void ignoreWarnings(RtMidiError::Type, const std::string&, void*) {}

// The order comes from this loop, not from the order RtMidi reports the compiled APIs in.
std::vector<RtMidi::Api> availableApis() {
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    std::vector<RtMidi::Api> apis;
    for (RtMidi::Api api : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK, RtMidi::WINDOWS_MM,
                            RtMidi::MACOSX_CORE}) {
        bool present = false;
        for (RtMidi::Api c : compiled) present = present || c == api;
        if (!present) continue;
        // Each listing probes the JACK server anew by opening and closing a client.
        if (api == RtMidi::UNIX_JACK && !jackServerRunning()) continue;
        apis.push_back(api);
    }
    return apis;
}

bool isOwnPort(const std::string& name) {
    // This is a prefix test: names beginning with "TuneMate" count as own, except those beginning
    // with "TuneMateProbe".
    return name.rfind(kClientName, 0) == 0 && name.rfind("TuneMateProbe", 0) != 0;
}

template <typename Midi>
std::vector<Port> listPorts() {
    std::vector<Port> ports;
    for (RtMidi::Api api : availableApis()) {
        // Errors are caught per API, so a failing API only leaves its own ports out of the list.
        try {
            Midi midi(api, "TuneMate lister");
            midi.setErrorCallback(ignoreWarnings, nullptr);
            const unsigned count = midi.getPortCount();
            for (unsigned i = 0; i < count; ++i) {
                std::string name = midi.getPortName(i);
                if (name.empty() || isOwnPort(name)) continue;
                // `index` is the port's number within its API; after skipped entries it may differ
                // from the list position.
                ports.push_back({api, i, std::move(name)});
            }
        } catch (const RtMidiError&) {
            // An API without a running server or a device node lists nothing.
        }
    }
    return ports;
}

template <typename Midi>
std::unique_ptr<Midi> openNamed(const Port& port, const char* portName, std::string& error) {
    try {
        auto midi = std::make_unique<Midi>(port.api, kClientName);
        midi->setErrorCallback(ignoreWarnings, nullptr);
        // The list may have moved since it was read: find the port again by its name.
        const unsigned count = midi->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            // With two ports of the same name, the first one found is opened.
            if (midi->getPortName(i) == port.name) {
                midi->openPort(i, portName);
                // A port that matched but did not open falls through to the "gone" error.
                if (!midi->isPortOpen()) break;
                return midi;
            }
        }
        error = "MIDI device \"" + port.name + "\" is gone";
    } catch (const RtMidiError& e) {
        error = e.getMessage();
    }
    return nullptr;
}

template <typename Midi>
std::unique_ptr<Midi> openPort(const std::vector<Port>& ports, int device, const char* portName,
                               std::string& error) {
    // Any number outside the list is refused here, including -1, which the device lists give to
    // the built-in synthesiser.
    if (device < 0 || device >= static_cast<int>(ports.size())) {
        error = "no MIDI device number " + std::to_string(device);
        return nullptr;
    }
    return openNamed<Midi>(ports[static_cast<size_t>(device)], portName, error);
}

constexpr const char* kOutputPortName = "TuneMate output";

}  // namespace

bool jackServerRunning() {
    // These handlers are installed for the whole process, not just for this probe.
    jack_set_error_function(quietJack);
    jack_set_info_function(quietJack);
    jack_status_t status;
    // JackNoStartServer makes the probe fail rather than launch a server; a client that opens is
    // closed at once.
    jack_client_t* client = jack_client_open("TuneMateProbe", JackNoStartServer, &status);
    if (!client) return false;
    jack_client_close(client);
    return true;
}

std::vector<Port> listInputs() { return listPorts<RtMidiIn>(); }
std::vector<Port> listOutputs() { return listPorts<RtMidiOut>(); }

std::unique_ptr<RtMidiIn> openInput(int device, std::string& error) {
    return openPort<RtMidiIn>(listInputs(), device, "TuneMate input", error);
}

std::unique_ptr<RtMidiOut> openOutput(int device, std::string& error) {
    return openPort<RtMidiOut>(listOutputs(), device, kOutputPortName, error);
}

// Gives the caller the port as it is now, so it can be opened later by name with the `Port`
// overload.
bool outputPort(int device, Port& port, std::string& error) {
    const std::vector<Port> ports = listOutputs();
    if (device < 0 || device >= static_cast<int>(ports.size())) {
        error = "no MIDI device number " + std::to_string(device);
        return false;
    }
    port = ports[static_cast<size_t>(device)];
    return true;
}

std::unique_ptr<RtMidiOut> openOutput(const Port& port, std::string& error) {
    return openNamed<RtMidiOut>(port, kOutputPortName, error);
}

}  // namespace midiports
