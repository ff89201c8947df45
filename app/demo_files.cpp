#include "app/demo_files.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <tuple>

#include "app/midi_file_writer.h"
#include "core/step_numbering.h"
#include "files/mate_file.h"

namespace tunemate {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kTicksPerQuarter = 96;
constexpr int kPianoChannel = 0;
constexpr int kStringsChannel = 1;
constexpr int kBassChannel = 2;
constexpr int kDrumChannel = 9;

// White keys from C3 to C6.
std::vector<int> WhiteKeys() {
    static constexpr std::array<int, 7> kSteps{0, 2, 4, 5, 7, 9, 11};
    std::vector<int> keys;
    for (int octave = 48; octave < 84; octave += 12) {
        for (int step : kSteps) keys.push_back(octave + step);
    }
    keys.push_back(84);
    return keys;
}

// A run over the white keys, a sixty-fourth note apart, each key ringing on under the next.
std::vector<uint8_t> Glissando(bool upwards) {
    MidiFileTrack track;
    track.trackName(0, upwards ? "Glissando up" : "Glissando down");
    track.tempo(0, 500000);
    track.program(0, kPianoChannel, 0);
    std::vector<int> keys = WhiteKeys();
    if (!upwards) std::reverse(keys.begin(), keys.end());
    const uint32_t gap = kTicksPerQuarter / 16;
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool last = i + 1 == keys.size();
        const int velocity = 60 + static_cast<int>(i * 50 / keys.size());
        track.note(static_cast<uint32_t>(i) * gap, last ? kTicksPerQuarter * 2 : gap * 4,
                   kPianoChannel, keys[i], velocity);
    }
    return EncodeMidiFile(track, kTicksPerQuarter);
}

// A chord of a bar: root key (around middle C) and the tones above it.
struct Chord {
    int root;
    std::array<int, 3> tones;  // semitones above the root
};
constexpr std::array<int, 3> kMajor{0, 4, 7};
constexpr std::array<int, 3> kMinor{0, 3, 7};
constexpr std::array<int, 3> kSeventh{4, 7, 10};

struct SongPlan {
    const char* name;
    uint32_t microsecondsPerQuarter;
    int beatsPerBar;
    int pianoProgram, stringsProgram, bassProgram;
    std::vector<Chord> bars;
    bool swing;
};

// Bass on the first beat (and the fifth halfway), strings holding the chord, the piano
// breaking it up in eighths, and a light kit underneath.
std::vector<uint8_t> Song(const SongPlan& plan) {
    MidiFileTrack track;
    track.trackName(0, plan.name);
    track.tempo(0, plan.microsecondsPerQuarter);
    track.timeSignature(0, plan.beatsPerBar, 4);
    track.program(0, kPianoChannel, plan.pianoProgram);
    track.program(0, kStringsChannel, plan.stringsProgram);
    track.program(0, kBassChannel, plan.bassProgram);
    track.control(0, kStringsChannel, 7, 70);

    const uint32_t beat = kTicksPerQuarter;
    const uint32_t bar = beat * static_cast<uint32_t>(plan.beatsPerBar);
    uint32_t start = 0;
    for (const Chord& chord : plan.bars) {
        // Strings: the whole bar.
        for (int tone : chord.tones) {
            track.note(start, bar - 4, kStringsChannel, chord.root + tone, 58);
        }
        // Bass: root, and in four-four the fifth on beat three.
        track.note(start, beat * 2 - 8, kBassChannel, chord.root - 24, 96);
        if (plan.beatsPerBar == 4) {
            track.note(start + beat * 2, beat * 2 - 8, kBassChannel, chord.root - 17, 88);
        }
        // Piano: the chord broken up in eighths, the top tone an octave higher on the way back.
        const std::array<int, 4> broken{chord.tones[0], chord.tones[1], chord.tones[2],
                                        chord.tones[0] + 12};
        for (int eighth = 0; eighth < plan.beatsPerBar * 2; ++eighth) {
            const int index = eighth % 6 < 4 ? eighth % 6 : 6 - eighth % 6;
            uint32_t at = start + static_cast<uint32_t>(eighth) * beat / 2;
            if (plan.swing && eighth % 2 == 1) at += beat / 6;
            const int velocity = eighth % 2 == 0 ? 84 : 66;
            track.note(at, beat / 2 - 6, kPianoChannel, chord.root + 12 + broken[index], velocity);
        }
        // Drums: kick on one, snare on the back beats (the last beat in three-four), hi-hat on
        // every beat.
        for (int b = 0; b < plan.beatsPerBar; ++b) {
            const uint32_t at = start + static_cast<uint32_t>(b) * beat;
            track.note(at, beat / 4, kDrumChannel, 42, 60);
            if (b == 0) track.note(at, beat / 4, kDrumChannel, 36, 100);
            const bool backBeat = plan.beatsPerBar == 4 ? (b % 2 == 1) : b > 0;
            if (backBeat) track.note(at, beat / 4, kDrumChannel, 38, 80);
        }
        start += bar;
    }
    // The first chord again to close.
    const Chord& home = plan.bars.front();
    for (int tone : home.tones) {
        track.note(start, bar, kStringsChannel, home.root + tone, 64);
        track.note(start, bar, kPianoChannel, home.root + 12 + tone, 80);
    }
    track.note(start, bar, kBassChannel, home.root - 24, 96);
    track.note(start, beat, kDrumChannel, 49, 90);
    track.note(start, beat, kDrumChannel, 36, 100);
    return EncodeMidiFile(track, kTicksPerQuarter);
}

}  // namespace

std::vector<uint8_t> GlissandoUpFile() {
    return Glissando(true);
}
std::vector<uint8_t> GlissandoDownFile() {
    return Glissando(false);
}

std::vector<DemoSong> DemoSongs() {
    const Chord C{60, kMajor}, F{65, kMajor}, G{67, kMajor}, G7{55, kSeventh}, Am{57, kMinor},
        Dm{62, kMinor}, C7{60, kSeventh}, F7{53, kSeventh};
    std::vector<DemoSong> songs;
    songs.push_back({"DemoWaltz.mid", Song({"Demo waltz",
                                            450000,
                                            3,
                                            0,
                                            48,
                                            32,
                                            {C, C, F, C, G, G7, C, C, F, F, C, Am, Dm, G7, C, C},
                                            false})});
    songs.push_back({"DemoBoogie.mid", Song({"Demo boogie",
                                             400000,
                                             4,
                                             0,
                                             61,
                                             33,
                                             {C7, C7, C7, C7, F7, F7, C7, C7, G7, F7, C7, G7},
                                             true})});
    songs.push_back(
        {"DemoBallad.mid",
         Song({"Demo ballad", 750000, 4, 4, 49, 32, {C, Am, F, G, C, Am, Dm, G7}, false})});
    return songs;
}

namespace {

// An engine that hears nothing: the demo patterns are built in a program state of their own.
class SilentEngine final : public Engine {
  public:
    void MessagePost(void*) override {}
    void Params(const EngineParams&) override {}
    void ShortMidiMsg(int32_t, int32_t, int32_t) override {}
    void MidiPanic() override {}
    void MidiOutTest() override {}
};

// Drum indexes of the sounds the demos use (percussion key - 27).
constexpr int kKick = 36 - 27, kSnare = 38 - 27, kClosedHat = 42 - 27, kOpenHat = 46 - 27,
              kRide = 51 - 27, kSideStick = 37 - 27;

struct DemoPattern {
    const char* fileName;
    bool waltz;
    int tempo;
    int bars;
    // Per position 1..32 of every bar: drum hits (index, velocity) and combo cells, one cell
    // a step for all four parts.
    std::vector<std::tuple<int, int, int>> hits;   // position, drum, velocity
    std::vector<std::tuple<int, int, int>> cells;  // position, value, volume
    std::array<int32_t, 5> programs;               // instrument box items of parts 1..4
};

std::vector<uint8_t> DemoMateFile(const DemoPattern& demo) {
    SilentEngine engine;
    ProgramState state(engine);
    state.drums.TimeSig = demo.waltz ? 1 : -1;
    state.drums.WaltzFlag = demo.waltz ? 1 : 0;
    state.drums.DrumBars = static_cast<int8_t>(demo.bars);
    state.drums.DrumTempo = demo.tempo;
    state.link.params().Tempo = static_cast<uint32_t>(demo.tempo);
    for (int bar = 1; bar <= demo.bars; ++bar) {
        for (const auto& [position, drum, velocity] : demo.hits) {
            state.drums
                .DrumGrid[static_cast<size_t>(StepOf(bar, position))][static_cast<size_t>(drum)] =
                velocity;
        }
    }
    for (int bar = 1; bar <= kBars; ++bar) {
        for (const auto& [position, value, volume] : demo.cells) {
            state.combo.WriteCell(StepOf(bar, position), value, volume);
        }
    }
    for (int part = 1; part <= kComboParts; ++part) {
        state.combo.ComboPrograms[static_cast<size_t>(part)] =
            demo.programs[static_cast<size_t>(part)];
    }
    state.input.ThroughChannel = 5;
    state.combo.ComboChannels[0] = 5;
    state.input.ThroughProgram = 0;
    return WriteMateFile(state).bytes;
}

std::vector<DemoPattern> DemoPatterns() {
    std::vector<std::tuple<int, int, int>> rockHits{
        {1, kKick, 110}, {17, kKick, 100}, {9, kSnare, 105}, {25, kSnare, 105}};
    for (int position = 1; position <= 32; position += 4)
        rockHits.push_back({position, kClosedHat, 80});
    return {
        // Four-four rock: the chord on one and three, its root and fifth between.
        {"Rock.TMT",
         false,
         112,
         2,
         rockHits,
         {{1, 5, 90}, {9, 1, 80}, {17, 5, 90}, {25, 3, 80}},
         {0, 1, 49, 0, 34}},
        // A waltz: the kick on one, the open hat on two and three; the bass on one, the piano
        // chord on two and three.
        {"Waltz.TMT",
         true,
         132,
         1,
         {{1, kKick, 105}, {9, kOpenHat, 70}, {17, kOpenHat, 70}},
         {{1, 1, 100}, {9, 5, 75}, {17, 5, 75}},
         {0, 1, 0, 0, 33}},
        // A ballad on the ride, a side stick on two and four, strings and a walking bass.
        {"Ballad.TMT",
         false,
         72,
         1,
         {{1, kKick, 90},
          {1, kRide, 70},
          {9, kRide, 60},
          {9, kSideStick, 80},
          {17, kRide, 70},
          {25, kRide, 60},
          {25, kSideStick, 80}},
         {{1, 5, 70}, {9, 3, 80}, {17, 2, 85}, {25, 3, 80}},
         {0, 5, 49, 0, 33}},
    };
}

}  // namespace

std::vector<DemoSong> DemoMateFiles() {
    std::vector<DemoSong> files;
    for (const DemoPattern& demo : DemoPatterns())
        files.push_back({demo.fileName, DemoMateFile(demo)});
    return files;
}

DemoFilesResult MakeDemoFiles(const fs::path& home) {
    DemoFilesResult result;
    std::error_code ec;
    for (const fs::path& folder : {home, home / "MidiFile", home / "MateFile"}) {
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            result.ok = false;
            result.error = "cannot make the folder " + folder.string();
            return result;
        }
    }

    auto put = [&](const fs::path& path, const std::vector<uint8_t>& bytes) {
        if (fs::exists(path, ec)) return;
        if (WriteBinaryFile(path, bytes)) {
            result.written.push_back(path);
        } else if (result.ok) {
            result.ok = false;
            result.error = "cannot write " + path.string();
        }
    };
    put(home / kGlissandoUpFile, GlissandoUpFile());
    put(home / kGlissandoDownFile, GlissandoDownFile());
    for (const DemoSong& song : DemoSongs()) put(home / "MidiFile" / song.fileName, song.bytes);
    for (const DemoSong& demo : DemoMateFiles()) put(home / "MateFile" / demo.fileName, demo.bytes);
    return result;
}

}  // namespace tunemate
