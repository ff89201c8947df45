// Names of the 61 percussion sounds, in drum-index order (drum index d is General MIDI key
// 27 + d).
#pragma once

#include <array>
#include <string_view>

#include "core/drum_pattern.h"

namespace tunemate {

// The sounds' names, as the drum grid's rows show them.
extern const std::array<std::string_view, kDrumCount> DrumNames;
// The captions of the drum tabs: the same names, except that tab 9 reads "Accoustic Base Drum".
extern const std::array<std::string_view, kDrumCount> DrumTabCaptions;

// The caption of an empty drum grid row.
inline constexpr std::string_view kNoDrumName = "NONE";

}  // namespace tunemate
