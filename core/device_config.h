// The program's folders and the three-byte device configuration "TuneMate.cfg".
#pragma once

#include <string_view>

#include "core/program_state.h"

namespace tunemate {

inline constexpr std::string_view kHomeFolderKey = "TuneMate";
inline constexpr std::string_view kMidiFolderKey = "MidiFile";
inline constexpr std::string_view kMateFolderKey = "MateFile";
inline constexpr const char* kConfigFileName = "TuneMate.cfg";

// Makes the home folder current, then its "MidiFile" or "MateFile" sub-folder for those
// keys. A home folder that is itself one of the two sub-folders stands for its parent.
// Failures are ignored.
void GoToFolder(const ProgramState& state, std::string_view key);

// Reads MidiOutDevice, MidiInDevice and ThroughChannel from "TuneMate.cfg" in the home
// folder. A missing file changes nothing; a short one leaves the missing values at their
// defaults. Sets ConfigFound when the file was read. Anything but a regular file at that
// name (a folder, a FIFO, a device) counts as no file and is never opened.
void ReadConfiguration(ProgramState& state);

// Writes the three bytes; a file that cannot be written is ignored, and so is a name taken by
// anything but a regular file, which is left as it is.
void WriteConfiguration(ProgramState& state);

}  // namespace tunemate
