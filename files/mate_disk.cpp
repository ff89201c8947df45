/*
 * ReplaceFileSafely writes the bytes to a new hidden file beside the target and flushes it, with
 * fsync where available. It gives the file the old file's permissions, renames it over the target,
 * then syncs the folder. ReadWholeFile reads in 16384-byte chunks up to a limit. MateDisk's
 * virtual members wrap these with the Mate file cap, and freeBytes asks std::filesystem::space.
 */
#include "files/mate_disk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "files/mate_file.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
// Defined only on Unix-like systems. Elsewhere, writes go no further than fflush.
#define TUNEMATE_HAVE_FSYNC 1
#endif

namespace tunemate {

namespace fs = std::filesystem;

namespace {

// A name beside `target` that nothing else uses: hidden, and marked as a save in progress.
fs::path TemporaryNameFor(const fs::path& target, unsigned attempt) {
    // The atomic counter gives concurrent saves different ids, the salt differs per process, and
    // attempt is XORed in so the retries of one call differ too.
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    const unsigned id = salt ^ (counter.fetch_add(1) * 2654435761u) ^ attempt;
    char suffix[32];
    // For "song.mate" the name is ".song.mate." followed by eight hex digits and ".saving".
    std::snprintf(suffix, sizeof suffix, ".%08x.saving", id);
    return target.parent_path() / ("." + target.filename().string() + suffix);
}

// Reads errno when called, so it must come right after the call that failed.
std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Writes and closes `file`; flushes it to the disk where the system allows.
std::string WriteAndClose(std::FILE* file, std::span<const uint8_t> bytes) {
    std::string error;
    // With no bytes the write is skipped and the file stays empty.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = ErrnoText("write");
    }
    if (error.empty() && std::fflush(file) != 0) error = ErrnoText("write");
#ifdef TUNEMATE_HAVE_FSYNC
    if (error.empty() && ::fsync(::fileno(file)) != 0) error = ErrnoText("flush to disk");
#endif
    // fclose runs even after an earlier error, so the handle is always closed. Its own error is
    // kept only if nothing failed before it.
    if (std::fclose(file) != 0 && error.empty()) error = ErrnoText("close");
    return error;
}

// After the rename, make the folder's new entry last too.
void SyncFolder([[maybe_unused]] const fs::path& folder) {
#ifdef TUNEMATE_HAVE_FSYNC
    // An empty parent path means the current folder. Failure is ignored because the rename has
    // already taken effect.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

}  // namespace

std::string ReplaceFileSafely(const fs::path& target, std::span<const uint8_t> bytes) {
    if (target.filename().empty()) return "no file name";
    std::error_code ec;
    if (fs::is_directory(target, ec)) return "a folder of that name is there";

    // "x" opens only a file that is not there yet, so no other file is ever overwritten.
    fs::path temporary;
    std::FILE* file = nullptr;
    // Up to 16 names are tried. Only EEXIST leads to another try; any other open error stops at
    // once.
    for (unsigned attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = TemporaryNameFor(target, attempt);
        file = std::fopen(temporary.string().c_str(), "wbx");
        if (!file && errno != EEXIST) break;
    }
    if (!file) return ErrnoText("create");

    std::string error = WriteAndClose(file, bytes);
    if (error.empty()) {
        // Permissions are copied only when a target already exists; otherwise the new file keeps
        // those fopen gave it.
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old)) fs::permissions(temporary, old.permissions(), ec);
        fs::rename(temporary, target, ec);
        if (ec) error = "replace: " + ec.message();
    }
    // On any failure the temporary is removed, so the target is untouched.
    if (!error.empty()) {
        fs::remove(temporary, ec);
        return error;
    }
    SyncFolder(target.parent_path());
    return {};
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path, std::size_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    bool failed = false;
    // Stops at the limit or at the first short read. A short read with ferror gives nothing; end
    // of file gives the bytes so far. With a limit of 40000 the reads are 16384, 16384 and 7232
    // bytes, and any longer file is cut there.
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const std::size_t got = std::fread(buffer, 1, want, file);
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < want) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

std::optional<std::uintmax_t> MateDisk::freeBytes(const fs::path& folder) {
    std::error_code ec;
    const fs::space_info space = fs::space(folder.empty() ? fs::current_path(ec) : folder, ec);
    // std::filesystem reports an unknown amount as the all-ones value, which is treated here as no
    // answer.
    if (ec || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
    return space.available;
}

std::optional<std::vector<uint8_t>> MateDisk::read(const fs::path& file) {
    // The cap is kMaxMateFileBytes, the same length ByteCursor stops at.
    return ReadWholeFile(file, kMaxMateFileBytes);
}

std::string MateDisk::replace(const fs::path& file, std::span<const uint8_t> bytes) {
    return ReplaceFileSafely(file, bytes);
}

}  // namespace tunemate
