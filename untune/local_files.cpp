/*
 * Implements the file side of Platform with std::filesystem, always through the error_code
 * overloads, so failures come back as false, nullopt or the unchanged path instead of exceptions.
 * Paths are examined with symlink_status, so a link is handled as the link itself and never as its
 * target.
 */
#include "untune/local_files.h"

#include <filesystem>
#include <system_error>

namespace untune {

namespace fs = std::filesystem;

char LocalFiles::separator() const {
    return static_cast<char>(fs::path::preferred_separator);
}

// Paths count as case-sensitive exactly when the native separator is '/', i.e. on POSIX systems.
bool LocalFiles::caseSensitivePaths() const {
    return fs::path::preferred_separator == '/';
}

bool LocalFiles::directoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool LocalFiles::fileExists(const std::string& path) {
    std::error_code ec;
    // True for a dangling link too, since the link itself is checked.
    return fs::exists(fs::symlink_status(path, ec));
}

bool LocalFiles::isLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

std::string LocalFiles::fullPath(const std::string& path) {
    std::error_code ec;
    auto full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // weakly_canonical resolves the part of the path that exists. On any error the input comes
    // back as it was given.
    return ec ? path : full.string();
}

bool LocalFiles::deleteFile(const std::string& path) {
    std::error_code ec;
    const auto st = fs::symlink_status(path, ec);
    // Refuses folders, and refuses when the status cannot be read. A link is removed itself, never
    // its target.
    if (ec || fs::is_directory(st)) return false;
    return fs::remove(path, ec) && !ec;
}

void LocalFiles::makeFileNormal(const std::string& path) {
    std::error_code ec;
    // Links are skipped, so a link's target never gains permissions; errors are ignored.
    if (fs::is_symlink(fs::symlink_status(path, ec))) return;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    ec);
}

bool LocalFiles::removeLink(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return false;
    return fs::remove(path, ec) && !ec;
}

bool LocalFiles::removeDirectory(const std::string& path) {
    std::error_code ec;
    const auto st = fs::symlink_status(path, ec);
    if (ec || !fs::is_directory(st)) return false;
    return fs::remove(path, ec) && !ec;  // only an empty folder goes
}

// Any error while iterating discards the whole listing and returns nullopt.
std::optional<std::vector<DirEntry>> LocalFiles::listDirectory(const std::string& path) {
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return std::nullopt;
    std::vector<DirEntry> entries;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return std::nullopt;
        const auto st = it->symlink_status(ec);
        if (ec) return std::nullopt;
        DirEntry e{it->path().filename().string(), DirEntry::Kind::File};
        // Links are tested before folders, so a link to a folder is listed as Link.
        if (fs::is_symlink(st)) {
            e.kind = DirEntry::Kind::Link;
        } else if (fs::is_directory(st)) {
            e.kind = DirEntry::Kind::Directory;
        }
        entries.push_back(std::move(e));
    }
    if (ec) return std::nullopt;
    return entries;
}

}  // namespace untune
