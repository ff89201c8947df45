// The General MIDI instruments under the eight-character names the combo screen shows.
#pragma once

#include <array>
#include <string_view>

namespace tunemate {

inline constexpr int kGmProgramCount = 128;

// Program 0..127 in General MIDI order.
extern const std::array<std::string_view, kGmProgramCount> kGmShortNames;

// The short name of `program`, or an empty text for a number outside 0..127.
std::string_view GmShortName(int program);

}  // namespace tunemate
