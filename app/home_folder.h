// Where TuneMate works, and the Mate file it is started with. Run from its build folder the
// program works in the folder it was started in, as it always has. The installed program
// works in the user's own TuneMate folder, which its first start makes from the files the
// installation brought along. Plain logic: main reads the program's path, the user's home
// and the command line, and hands them here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tunemate {

// The user's folder for TuneMate, in the user's home.
inline constexpr const char* kUserFolderName = "TuneMate";
// The installed program's data, beside the folder of the program itself.
inline constexpr const char* kInstalledDataFolder = "../share/tunemate";
// What `cmake --install` leaves in the data folder for the uninstaller; not the user's.
inline constexpr const char* kInstallRecordName = "install-record.txt";
inline constexpr std::string_view kHomeFolderCaption = "WARNING";
inline constexpr std::string_view kLeftOutCaption = "WARNING";

// The data folder of an installed program (<prefix>/share/tunemate when the program is
// <prefix>/bin/tunemate), or nothing when there is none beside `programFile`: a program run
// from its build folder.
std::optional<std::filesystem::path> InstalledDataFolder(const std::filesystem::path& programFile);

struct HomeFolderResult {
    std::filesystem::path folder;               // where to work; empty: where started
    bool made = false;                          // a first start: the folder was not there
    std::vector<std::filesystem::path> copied;  // the files put in place
    std::string error;                          // for the user; empty when all went well
};

// The installed program's home: `userHome`/TuneMate with its "MidiFile" and "MateFile"
// folders. Folders that are missing are made; when the TuneMate folder itself was missing
// (the first start) every file of `dataFolder` is copied into it, keeping its folders: the
// glissandi, the demo songs and the demo accompaniments. A file already there is never
// replaced. `userHome` empty: the user has no home, and the program works where started.
HomeFolderResult PrepareHomeFolder(const std::filesystem::path& userHome,
                                   const std::filesystem::path& dataFolder);

struct CommandLineFile {
    std::optional<std::string> path;  // the Mate file to open, as a full path
    std::string leftOut;              // for the user when more than one file was named
};

// The Mate file named on the command line (`arguments`, without the program's own name): the
// first, made a full path from `startFolder`, the folder the program was started in. TuneMate
// opens one file; the others are named in `leftOut`.
CommandLineFile MateFileArgument(const std::vector<std::string>& arguments,
                                 const std::filesystem::path& startFolder);

}  // namespace tunemate
