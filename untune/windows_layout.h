// What an installation on Windows put in place, as the steps remove it: the program file,
// the uninstaller's copy in the system directory, the shortcuts and their group, the keys of
// the program and its three file types, the App Paths entry and the uninstall entry.
#pragma once

#include <optional>
#include <string>

#include "untune/platform.h"

namespace untune {

struct WindowsPaths {
    std::string target;  // the installation directory chosen in the dialog
    std::string group;   // the task-bar group chosen in the dialog
    std::string systemDirectory;
    std::string selfPath;          // the running program, short form
    std::string programShortPath;  // the program file's short form, empty when it is gone
    std::optional<std::string> programsFolder;  // nullopt: a shell folder lookup failed
    std::optional<std::string> desktopFolder;
};

inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kAppPathsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";
inline constexpr const char* kUninstallEntry = "Untunemt";

std::string programFile(const std::string& target);  // "<target>\TuneMate\TuneMate.exe"
std::string uninstallerCopy(const std::string& systemDirectory);

Plan windowsPlan(const WindowsPaths& paths);

}  // namespace untune
