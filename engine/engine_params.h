// The record the program sends to beatlink with every Params call, and its command codes.
#pragma once

#include <cstdint>

namespace tunemate {

enum EngineCommand : uint8_t {
    kUpdate = 0,  // writes the cell at Row, Column: a cell write, or a plain update of tempo,
                  // channels and devices carrying the cell's stored value
    // 1..8: number of bars
    kChannelPan = 245,
    kStop = 246,
    kReleaseOutput = 247,
    kTakeOutput = 248,
    kQuantiseOn = 249,
    kQuantiseOff = 250,
    kThroughConflict = 251,
    kClearPattern = 252,
    kStart = 253,
    kDrumPan = 254,
    kTimeSignature = 255,
};

// Field names and order as they travel in a Params call. Every call sends all of them.
struct EngineParams {
    int8_t Channel = 0;         // output set-up channel 0..15; the channel whose pan 245 sets
    int8_t DrumChannel = 9;     // 9 or 15
    int8_t Value = 0;           // velocity of a cell write; also the combo volume and each live key
    int8_t MidiInDevice = 0;
    int8_t MidiOutDevice = -1;  // -1: the built-in synthesiser
    int8_t Setting = 0;         // pan 0..127 for 245 and 254; 1 four-four, 0 waltz for 255
    uint32_t Tempo = 120;       // beats per minute
    int8_t Reserved = 0;        // never set
    uint8_t Row = 0;            // drum step 0..255
    int8_t Column = 0;          // drum index = General MIDI key - 27
    uint8_t Command = kUpdate;  // set just before a call, 0 after

    bool operator==(const EngineParams&) const = default;
};

// The first argument of ShortMidiMsg: the MIDI status byte less 0x80, that is one of these
// kinds plus the channel 0..15.
inline constexpr int32_t kNoteOffKind = 0x00;
inline constexpr int32_t kNoteOnKind = 0x10;
inline constexpr int32_t kKeyPressureKind = 0x20;
inline constexpr int32_t kControlChangeKind = 0x30;
inline constexpr int32_t kProgramChangeKind = 0x40;
inline constexpr int32_t kChannelPressureKind = 0x50;
inline constexpr int32_t kPitchBendKind = 0x60;

// A velocity or volume slider position 0..127 as the percent its panel shows.
inline constexpr int VolumePercent(int32_t position) {
    return position * 100 / 127;
}

}  // namespace tunemate
