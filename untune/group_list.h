// The task-bar group list of the dialog: "TuneMate", then the shell's own groups, then
// "TuneMate" once more.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace untune {

inline constexpr std::size_t kGroupBufferSize = 4096;

// The names in the shell's answer to "groups": text split at carriage returns and line
// feeds, empty names dropped. Only what fits the 4096-byte buffer (with its closing zero) is
// read, and a name cut off there is dropped;
// the text stops early at a zero byte.
std::vector<std::string> parseGroups(const char* data, std::size_t size);

// The whole list the dialog shows; the first entry is the one selected.
std::vector<std::string> groupList(const std::optional<std::string>& shellAnswer);

}  // namespace untune
