// The disk as Mate files see it: free space, reading a whole file, and replacing a file
// safely. The functions here are the real disk; tests override what they need to fake.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tunemate {

// Writes `bytes` to a new file beside `target` and renames it over `target`, so `target` is
// either the old file or the whole new one, never a part of either: a save that fails half
// way (full disk, lost device, a kill) leaves the old file as it was. The new file keeps the
// old one's permissions. Returns an empty string on success, otherwise why it failed (nothing
// is then left behind).
std::string ReplaceFileSafely(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// Up to `limit` bytes of a regular file; nothing when it cannot be opened or read (missing,
// a folder, no permission).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file,
                                                  std::size_t limit);

class MateDisk {
  public:
    virtual ~MateDisk() = default;
    // Bytes free for this program on the drive that holds `folder`; nothing when the system
    // cannot say.
    virtual std::optional<std::uintmax_t> freeBytes(const std::filesystem::path& folder);
    // The file's bytes, up to the longest Mate file the program reads.
    virtual std::optional<std::vector<uint8_t>> read(const std::filesystem::path& file);
    // ReplaceFileSafely.
    virtual std::string replace(const std::filesystem::path& file, std::span<const uint8_t> bytes);
};

}  // namespace tunemate
