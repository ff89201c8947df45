// What the combo screen's boxes and grid buttons show, and how the octave boxes map to the
// parts' octave bases.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tunemate {

inline constexpr int kInstrumentCount = 128;
inline constexpr int kCellValues = 11;  // 0 rest, 1..4 tones, 5 chord, 6..10 an octave up
inline constexpr int kOctaveItems = 5;
inline constexpr int32_t kMiddleC = 60;
inline constexpr int32_t kHighestOctaveBase = 84;  // octave box item 0, "2"

// The General MIDI instruments as the instrument boxes list them after their blank first
// item: item n (1..128) is InstrumentNames[n - 1], program n - 1.
extern const std::array<std::string_view, kInstrumentCount> InstrumentNames;

// The grid button captions of the cell values 0..10, trailing blanks included.
extern const std::array<std::string_view, kCellValues> CellCaptions;
// The caption of any stored cell value.
std::string_view CellCaption(int32_t value);

// The octave boxes' items "2", "1", "0", "-1", "-2".
extern const std::array<std::string_view, kOctaveItems> OctaveItems;
// Item 0..4 to the part's octave base: 84, 72, 60, 48, 36 (middle C for anything else).
int32_t OctaveBaseOfItem(int item);
// An octave base back to its item 0..4, or -1 when no item shows it.
int OctaveItemOfBase(int32_t base);

}  // namespace tunemate
