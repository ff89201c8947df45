// Reads a standard MIDI file through once, trusting nothing, before the file player is given
// it: whether it is a file the player can play, how many ticks it lasts and how long it
// plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunemate {

// Files larger than this are not taken: no song for this player comes near it.
inline constexpr size_t kMaxMidiFileBytes = 16u << 20;
// FluidSynth's player plays at most this many tracks.
inline constexpr int kMaxMidiFileTracks = 128;

struct MidiFileFacts {
    int format = 0;  // 0 or 1
    int tracks = 0;
    int ticksPerQuarter = 0;
    int64_t lengthTicks = 0;  // the end of the longest track
    int64_t durationMs = 0;   // from the start to that end, with the file's tempo changes
};

// True for a format 0 or 1 file with ticks per quarter note whose every chunk and event lies
// within the bytes; else false with the reason, in the user's words, in `why`.
bool ScanMidiFile(const std::vector<uint8_t>& bytes, MidiFileFacts& facts, std::string& why);

}  // namespace tunemate
