#include "player/fluid_sequencer.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "beatlink/midi_ports.h"
#include "beatlink/synth_output.h"

namespace tunemate {

namespace {

constexpr int kChannels = 16;
constexpr int kPercussionChannel = 9;
constexpr int kSustain = 64;
constexpr int kAllNotesOff = 123;
// FluidSynth's player runs on a timer of a few milliseconds and has no call that waits for a
// run in progress; after it is told to stop, this is long enough for such a run to end before
// the player is let go.
constexpr auto kPlayerSettles = std::chrono::milliseconds(25);

// How long opening a JACK port waits, at most, for its connection to carry messages.
constexpr int64_t kJackConnectsNs = 1'000'000'000;

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    // Larger files are refused by the scan; read only enough to know they are too large.
    const auto wanted = static_cast<size_t>(std::min<std::streamoff>(size, kMaxMidiFileBytes + 1));
    in.seekg(0, std::ios::beg);
    bytes.resize(wanted);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(wanted));
    return static_cast<size_t>(in.gcount()) == wanted;
}

}  // namespace

FluidSequencer::FluidSequencer() = default;

FluidSequencer::~FluidSequencer() {
    close();
}

bool FluidSequencer::open(const std::string& path, int device, std::string& error) {
    close();
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        error = "Cannot open the MIDI file\n" + path;
        return false;
    }
    MidiFileFacts facts;
    std::string why;
    if (!ScanMidiFile(bytes, facts, why)) {
        error = "Cannot play the MIDI file\n" + path + "\n" + why + ".";
        return false;
    }
    if (!openOutput(device, error)) return false;
    bytes_ = std::move(bytes);
    facts_ = facts;
    lastTick_ = 0;
    opened_ = true;
    return true;
}

bool FluidSequencer::openOutput(int device, std::string& error) {
    if (device < 0) {
        synth_ = beatlink::SynthOutput::open("", kPercussionChannel);
        if (synth_->synth()) return true;
        synth_.reset();
        error = "The built-in synthesiser did not start.";
        return false;
    }
    midiports::Port port;
    std::string why;
    if (midiports::outputPort(device, port, why)) {
        if (port.api == RtMidi::UNIX_JACK) {
            jackPort_ = beatlink::JackOutput::open(port.name, why);
        } else {
            port_ = midiports::openOutput(port, why);
        }
    }
    if (!hasPort()) {
        error = "Cannot open the MIDI output\n" + why;
        return false;
    }
    // A JACK connection is made in the server's next cycles: the first messages of a file
    // sent before it would be lost.
    if (jackPort_) jackPort_->waitUntilFlowing(kJackConnectsNs);
    quietSettings_ = new_fluid_settings();
    quietSynth_ = quietSettings_ ? new_fluid_synth(quietSettings_) : nullptr;
    if (quietSynth_) return true;
    close();
    error = "The MIDI file player did not start.";
    return false;
}

bool FluidSequencer::play(std::string& error) {
    if (!opened_) {
        error = "No MIDI file is open.";
        return false;
    }
    endPlayer();
    fluid_synth_t* synth = synth_ ? synth_->synth() : quietSynth_;
    // The system clock times the file, with or without audio running.
    fluid_settings_setstr(fluid_synth_get_settings(synth), "player.timing-source", "system");
    player_ = new_fluid_player(synth);
    if (!player_) {
        error = "The MIDI file player did not start.";
        return false;
    }
    fluid_player_set_playback_callback(player_, &FluidSequencer::onEvent, this);
    passing_.store(true, std::memory_order_release);
    if (fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        endPlayer();
        error = "The MIDI file player did not start.";
        return false;
    }
    lastTick_ = 0;
    return true;
}

void FluidSequencer::stop() {
    endPlayer();
}

void FluidSequencer::close() {
    endPlayer();
    port_.reset();
    jackPort_.reset();
    synth_.reset();
    if (quietSynth_) delete_fluid_synth(quietSynth_);
    if (quietSettings_) delete_fluid_settings(quietSettings_);
    quietSynth_ = nullptr;
    quietSettings_ = nullptr;
    bytes_.clear();
    facts_ = {};
    lastTick_ = 0;
    opened_ = false;
}

int64_t FluidSequencer::position() {
    if (player_) {
        lastTick_ = std::min<int64_t>(fluid_player_get_current_tick(player_), facts_.lengthTicks);
    }
    return lastTick_;
}

bool FluidSequencer::playing() {
    if (!player_) return false;
    // The file has played once every event is out; FluidSynth's player would go on a while
    // for the voices to fade, which a listener hears anyway.
    if (fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING &&
        position() < facts_.lengthTicks) {
        return true;
    }
    endPlayer();
    return false;
}

void FluidSequencer::endPlayer() {
    if (!player_) return;
    lastTick_ = std::min<int64_t>(fluid_player_get_current_tick(player_), facts_.lengthTicks);
    passing_.store(false, std::memory_order_release);
    fluid_player_stop(player_);
    std::this_thread::sleep_for(kPlayerSettles);
    delete_fluid_player(player_);
    player_ = nullptr;
    releaseNotes();
}

void FluidSequencer::releaseNotes() {
    for (int channel = 0; channel < kChannels; ++channel) {
        for (int key = 0; key < 128; ++key) {
            if (!sounding_[channel * 128 + key].exchange(0)) continue;
            const auto status = static_cast<unsigned char>(0x80 | channel);
            if (hasPort()) sendToPort({status, static_cast<unsigned char>(key), 0});
            if (synth_) fluid_synth_noteoff(synth_->synth(), channel, key);
        }
        const auto control = static_cast<unsigned char>(0xB0 | channel);
        if (hasPort()) {
            sendToPort({control, kSustain, 0});
            sendToPort({control, kAllNotesOff, 0});
        }
        if (synth_) {
            fluid_synth_cc(synth_->synth(), channel, kSustain, 0);
            fluid_synth_cc(synth_->synth(), channel, kAllNotesOff, 0);
        }
    }
}

void FluidSequencer::sendToPort(const std::vector<unsigned char>& message) {
    if (jackPort_) {
        beatlink::MidiMessage m;
        m.status = message[0];
        m.data1 = message.size() > 1 ? message[1] : 0;
        m.data2 = message.size() > 2 ? message[2] : 0;
        jackPort_->send(m, 0);
        return;
    }
    try {
        port_->sendMessage(&message);
    } catch (const RtMidiError&) {
        // A port that went away takes no more messages; nothing is left to end on it.
    }
}

int FluidSequencer::onEvent(void* data, fluid_midi_event_t* event) {
    auto* self = static_cast<FluidSequencer*>(data);
    if (!self->passing_.load(std::memory_order_acquire)) return FLUID_OK;
    const int type = fluid_midi_event_get_type(event);
    if (type < 0x80 || type >= 0xF0) {
        // Meta and system exclusive messages: FluidSynth's player reads the tempo itself.
        return self->synth_ ? fluid_synth_handle_midi_event(self->synth_->synth(), event)
                            : FLUID_OK;
    }
    const int channel = fluid_midi_event_get_channel(event) & 0x0F;
    const int first = fluid_midi_event_get_key(event);     // the first data word
    const int second = fluid_midi_event_get_value(event);  // the second
    if (type == 0x90 || type == 0x80) {
        auto& key = self->sounding_[channel * 128 + (first & 0x7F)];
        key.store(type == 0x90 && second > 0 ? 1 : 0, std::memory_order_relaxed);
    }
    if (self->synth_) return fluid_synth_handle_midi_event(self->synth_->synth(), event);
    const auto status = static_cast<unsigned char>(type | channel);
    if (type == 0xE0) {  // pitch bend: one 14-bit word, least significant seven bits first
        self->sendToPort({status, static_cast<unsigned char>(first & 0x7F),
                          static_cast<unsigned char>((first >> 7) & 0x7F)});
    } else if (type == 0xC0 || type == 0xD0) {
        self->sendToPort({status, static_cast<unsigned char>(first & 0x7F)});
    } else {
        self->sendToPort({status, static_cast<unsigned char>(first & 0x7F),
                          static_cast<unsigned char>(second & 0x7F)});
    }
    return FLUID_OK;
}

}  // namespace tunemate
