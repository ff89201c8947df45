// What an installation on Linux put in place, as the steps remove it: the program and its
// timing library, the desktop entry and icons, the file type registrations, the files the
// install record lists, and the uninstaller itself.
#pragma once

#include <string>
#include <vector>

#include "untune/platform.h"

namespace untune {

struct LinuxPaths {
    std::string root;             // a scratch root the layout lies under; empty for the live system
    std::string prefix;           // P: /usr, /usr/local, ...
    std::string home;             // the user's home folder
    bool packageInstall = false;  // the files belong to the Debian package "tunemate"
    bool superUser = false;
    bool runTools = false;       // refresh the system's MIME and desktop databases afterwards
    bool prefixWritable = true;  // the files under the prefix may be removed by this user
};

inline constexpr const char* kPackageName = "tunemate";
inline constexpr const char* kRecordPath = "share/tunemate/install-record.txt";  // under P
inline constexpr const char* kPackageNeedsRoot =
    "TuneMate Was Installed As The Package \"tunemate\" - Removing It Needs Root: "
    "sudo apt-get remove tunemate";

inline constexpr const char* kPrefixNeedsRoot =
    "Removing TuneMate From The System Folders Needs Root - Only Your Own Files Can Go Now; "
    "Run: sudo untune";

// The installed paths the record lists that lie under prefix, made plain ("." and ".."
// worked out), in the record's order, each once.
std::vector<std::string> recordedFiles(const std::string& recordText, const std::string& prefix);

// The plan; reads the install record and looks for the library files under root + prefix.
Plan linuxPlan(const LinuxPaths& paths);

}  // namespace untune
