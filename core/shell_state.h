// Flags of the application shell that several screens share.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tunemate {

enum ScreenCode : int8_t {
    kComboScreen = 1,
    kDrumTabsFromOther = 2,
    kDrumGridScreen = 3,
    kDrumListScreen = 4,
    kMainScreen = 5,
    kDrumTabsFromMain = 7,
};

struct ShellState {
    int8_t CurrentScreen = 0;  // the screen in front, read by context help
    bool Modified = false;     // unsaved changes
    bool Exiting = false;      // exit has begun
    bool ConfigFound = false;  // "TuneMate.cfg" was read
    std::filesystem::path HomeFolder;  // where the program was started
};

}  // namespace tunemate
