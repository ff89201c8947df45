/*
 * Finds the installed program's data folder, prepares the user's TuneMate folder and turns the
 * command line into one Mate file path. PrepareHomeFolder rejects an empty home or a home that is
 * not a folder, then makes the folder and its two subfolders. Only when the folder was absent does
 * it call CopyMissing to fill it from the data folder. Problems never throw: they come back as
 * text for the user in the result's error, and an empty result folder tells the caller to stay
 * where it started.
 */
#include "app/home_folder.h"

#include <system_error>

#include "core/device_config.h"

namespace tunemate {

namespace fs = std::filesystem;

namespace {

std::string CannotMake(const fs::path& folder, const std::error_code& ec) {
    return "TuneMate cannot make its folder\n" + folder.string() + "\n(" + ec.message() +
           ").\nIt works in the folder it was started in.";
}

// Copies the files of `from` into `to`, folder by folder, leaving every file already in `to`
// as it is. The first failure is kept in `error`; the copy goes on with the other files.
void CopyMissing(const fs::path& from, const fs::path& to, HomeFolderResult& result) {
    std::error_code ec;
    // The error_code form turns a missing or unreadable data folder into a message rather than an
    // exception.
    fs::recursive_directory_iterator it(from, ec);
    if (ec) {
        result.error = "TuneMate cannot read its demo files in\n" + from.string() + "\n(" +
                       ec.message() + ").";
        return;
    }
    // increment(ec) rather than ++ lets a failure partway through end the walk with ec set, so it
    // can be reported after the loop.
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        // Keeping the path relative keeps the subfolders: data/MidiFile/x.mid lands at
        // home/MidiFile/x.mid.
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = to / relative;
        std::error_code step;
        if (it->is_directory(step)) {
            fs::create_directories(target, step);
        } else if (it->is_regular_file(step) && relative != kInstallRecordName) {
            // skip_existing makes copy_file return false for a target that is already there, so
            // only newly written files reach copied.
            if (fs::copy_file(it->path(), target, fs::copy_options::skip_existing, step)) {
                result.copied.push_back(target);
            }
        }
        // Each entry has its own error code, so one failed file does not stop the rest; only the
        // first failure is kept.
        if (step && result.error.empty()) {
            result.error = "TuneMate cannot put the demo file\n" + target.string() +
                           "\nin place (" + step.message() + ").";
        }
    }
    if (ec && result.error.empty()) {
        result.error = "TuneMate cannot read all its demo files in\n" + from.string() + "\n(" +
                       ec.message() + ").";
    }
}

}  // namespace

std::optional<fs::path> InstalledDataFolder(const fs::path& programFile) {
    if (programFile.empty()) return std::nullopt;
    // lexically_normal folds the ".." away: /usr/bin/tunemate gives /usr/share/tunemate.
    const fs::path data = (programFile.parent_path() / kInstalledDataFolder).lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(data, ec)) return std::nullopt;
    return data;
}

HomeFolderResult PrepareHomeFolder(const fs::path& userHome, const fs::path& dataFolder) {
    HomeFolderResult result;
    if (userHome.empty()) {
        result.error =
            "TuneMate finds no home folder (HOME is not set).\nIt works in the folder it was "
            "started in.";
        return result;
    }
    const fs::path home = userHome / kUserFolderName;
    std::error_code ec;
    // A path that does not exist gives a not-found status, so exists(status) is false and the
    // folder is simply made.
    const fs::file_status status = fs::status(home, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        result.error = home.string() +
                       "\nis not a folder, so TuneMate cannot work in it.\nIt works in the "
                       "folder it was started in.";
        return result;
    }
    // This is decided before any folder is made, so data files are copied only on the first start.
    result.made = !fs::exists(status);
    // The empty view stands for the home itself; an existing folder is not an error.
    for (const std::string_view folder : {std::string_view(), kMidiFolderKey, kMateFolderKey}) {
        const fs::path path = folder.empty() ? home : home / folder;
        fs::create_directories(path, ec);
        // A failed subfolder does not stop the start; a later failure replaces this message, and
        // the folder is still used.
        if (ec) {
            result.error = CannotMake(path, ec);
            // The home itself is the one folder the program cannot do without.
            if (path == home) return result;
        }
    }
    result.folder = home;
    if (result.made) CopyMissing(dataFolder, home, result);
    return result;
}

CommandLineFile MateFileArgument(const std::vector<std::string>& arguments,
                                 const fs::path& startFolder) {
    CommandLineFile result;
    // With no arguments, path stays empty and nothing is opened.
    if (arguments.empty()) return result;
    const fs::path given(arguments.front());
    // A relative name is resolved from startFolder: "song.TMT" started in /tmp gives
    // /tmp/song.TMT.
    result.path = (given.is_absolute() ? given : startFolder / given).lexically_normal().string();
    for (size_t i = 1; i < arguments.size(); ++i) {
        result.leftOut += (result.leftOut.empty() ? "" : "\n") + arguments[i];
    }
    if (!result.leftOut.empty()) {
        result.leftOut = "TuneMate opens one Mate file at a time; it opens\n" + *result.path +
                         "\nand leaves out\n" + result.leftOut;
    }
    return result;
}

}  // namespace tunemate
