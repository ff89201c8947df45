#include "beatlink/synth_output.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "beatlink/midi_ports.h"

namespace beatlink {

namespace {

constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// Audio is handed over in periods of 64 frames (1.45 ms at 44.1 kHz): a note sent between
// two periods starts at the next one, so notes snap to that grid. Eight periods of latency.
constexpr int kPeriodSize = 64;
constexpr int kPeriods = 8;

// The system drivers, best first. FluidSynth's JACK driver starts a JACK server when none
// runs, which takes seconds and may fail: JACK is only tried when a server is already there.
constexpr const char* kSystemDrivers[] = {"pipewire", "pulseaudio", "jack", "alsa"};

bool driverBuiltIn(fluid_settings_t* settings, const char* name) {
    struct Search {
        const char* name;
        bool found = false;
    } search{name};
    fluid_settings_foreach_option(settings, "audio.driver", &search,
                                  [](void* data, const char*, const char* option) {
                                      auto* s = static_cast<Search*>(data);
                                      s->found = s->found || std::string(option) == s->name;
                                  });
    return search.found;
}

fluid_audio_driver_t* openDriver(fluid_settings_t* settings, fluid_synth_t* synth,
                                 const char* name) {
    if (!driverBuiltIn(settings, name)) return nullptr;
    if (std::string(name) == "jack" && !midiports::jackServerRunning()) return nullptr;
    fluid_settings_setstr(settings, "audio.driver", name);
    return new_fluid_audio_driver(settings, synth);
}

// Keeps a FluidSynth object that must never be freed.
template <typename T>
void keepForGood(T* object) {
    jackclient::keepForGood(std::shared_ptr<void>(object, [](void*) {}));
}

}  // namespace

std::unique_ptr<SynthOutput> SynthOutput::open(const std::string& wavPath, int drumChannel) {
    std::unique_ptr<SynthOutput> out(new SynthOutput);
    out->settings_ = new_fluid_settings();
    fluid_settings_setint(out->settings_, "audio.period-size", kPeriodSize);
    fluid_settings_setint(out->settings_, "audio.periods", kPeriods);
    // On JACK, play into the system's speakers at once rather than into nothing.
    fluid_settings_setint(out->settings_, "audio.jack.autoconnect", 1);
    fluid_settings_setstr(out->settings_, "audio.jack.id", "TuneMate synth");
    out->synth_ = new_fluid_synth(out->settings_);
    if (!out->synth_) {
        std::fprintf(stderr, "beatlink: the built-in synthesiser did not start\n");
        return out;
    }
    bool loaded = false;
    for (const char* path : kSoundFonts) {
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        if (fluid_synth_sfload(out->synth_, path, 1) != FLUID_FAILED) {
            loaded = true;
            break;
        }
    }
    if (!loaded) std::fprintf(stderr, "beatlink: no General MIDI SoundFont found\n");
    out->setDrumChannel(drumChannel);

    if (!wavPath.empty()) {
        fluid_settings_setstr(out->settings_, "audio.file.name", wavPath.c_str());
        fluid_settings_setstr(out->settings_, "audio.file.type", "wav");
        out->driver_ = openDriver(out->settings_, out->synth_, "file");
        if (out->driver_) out->driverName_ = "file";
    } else {
        out->openSystemAudio();
    }
    if (!out->driver_) std::fprintf(stderr, "beatlink: no audio output; playing silently\n");
    return out;
}

SynthOutput::~SynthOutput() {
    dropDriver();
    if (keepSynth_) {
        keepForGood(synth_);
        keepForGood(settings_);
        return;
    }
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

bool SynthOutput::openSystemAudio() {
    for (const char* name : kSystemDrivers) {
        // The watch first: a server that goes away while the driver opens is noticed.
        std::unique_ptr<jackclient::Watch> watch;
        if (std::string(name) == "jack") {
            watch = jackclient::Watch::open();
            if (!watch) continue;
        }
        if (fluid_audio_driver_t* driver = openDriver(settings_, synth_, name)) {
            driver_ = driver;
            driverName_ = name;
            onJack_ = driverName_ == "jack";
            watch_ = std::move(watch);
            return true;
        }
    }
    return false;
}

void SynthOutput::dropDriver() {
    if (!driver_) return;
    if (watch_ && watch_->serverGone()) {
        // JACK frees the driver's client itself; closing it would free it twice.
        keepForGood(driver_);
        keepSynth_ = true;
    } else {
        delete_fluid_audio_driver(driver_);
    }
    driver_ = nullptr;
    watch_.reset();
}

bool SynthOutput::lost() const {
    return onJack_ && (!driver_ || !watch_ || watch_->serverGone());
}

void SynthOutput::maintain() {
    if (!lost()) return;
    if (driver_) {
        dropDriver();
        std::fprintf(stderr, "beatlink: the JACK server went away; the synthesiser waits for it\n");
    }
    // Tried every second: the drivers that cannot open say so quietly.
    for (int level : {FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, nullptr, nullptr);
    const bool opened = openSystemAudio();
    for (int level : {FLUID_ERR, FLUID_WARN}) {
        fluid_set_log_function(level, fluid_default_log_function, nullptr);
    }
    if (opened) {
        std::fprintf(stderr, "beatlink: the synthesiser sounds again through %s\n",
                     driverName_.c_str());
    }
}

void SynthOutput::send(const MidiMessage& m, int64_t) {
    if (!synth_) return;
    const int channel = m.status & 0x0F;
    switch (m.status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth_, channel, m.data1);
            break;
        case 0x90:
            // With no audio driver running, nothing renders and no voice ever ends: notes
            // wait for the audio to come back. Everything else still sets the channel up.
            if (lost()) break;
            fluid_synth_noteon(synth_, channel, m.data1, m.data2);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth_, channel, m.data1, m.data2);
            break;
        case 0xB0:
            fluid_synth_cc(synth_, channel, m.data1, m.data2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth_, channel, m.data1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth_, channel, m.data1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth_, channel, m.data1 | (m.data2 << 7));
            break;
        default:
            break;
    }
}

void SynthOutput::silence() {
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

void SynthOutput::setDrumChannel(int channel) {
    constexpr int kSixteenth = 15;
    const bool drums = channel == kSixteenth;
    if (!synth_ || drums == sixteenthDrums_) return;
    sixteenthDrums_ = drums;
    fluid_synth_set_channel_type(synth_, kSixteenth,
                                 drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    fluid_synth_program_change(synth_, kSixteenth, 0);
}

}  // namespace beatlink
