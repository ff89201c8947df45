#include "core/device_config.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace tunemate {

namespace fs = std::filesystem;

namespace {

// What may stand at the configuration's name. Only a regular file (or a link to one) is read
// or written: opening a FIFO or a device would wait for a writer or a reader that never comes
// and freeze the program, and a folder holds no settings.
enum class ConfigPlace { kFile, kNothing, kSomethingElse };

ConfigPlace WhatIsAt(const char* name) {
    std::error_code ec;
    const fs::file_status status = fs::status(name, ec);
    if (status.type() == fs::file_type::not_found) return ConfigPlace::kNothing;
    if (ec) return ConfigPlace::kSomethingElse;
    return fs::is_regular_file(status) ? ConfigPlace::kFile : ConfigPlace::kSomethingElse;
}

}  // namespace

void GoToFolder(const ProgramState& state, std::string_view key) {
    std::error_code ec;
    if (!state.shell.HomeFolder.empty()) fs::current_path(state.shell.HomeFolder, ec);
    // The text formed once from the last eight characters of the current folder's path.
    const std::string current = fs::current_path(ec).string();
    const std::string tail =
        "/" + (current.size() > 8 ? current.substr(current.size() - 8) : current);
    if (tail == "/MidiFile" || tail == "/MateFile") fs::current_path("..", ec);
    if (key == kMateFolderKey) {
        fs::current_path(std::string(kMateFolderKey), ec);
    } else if (key == kMidiFolderKey) {
        fs::current_path(std::string(kMidiFolderKey), ec);
    }
}

void ReadConfiguration(ProgramState& state) {
    GoToFolder(state, kHomeFolderKey);
    state.shell.ConfigFound = false;
    if (WhatIsAt(kConfigFileName) != ConfigPlace::kFile) return;
    std::FILE* file = std::fopen(kConfigFileName, "rb");
    if (!file) return;
    const EngineParams defaults;
    const LiveInputState inputDefaults;
    const int out = std::fgetc(file);
    const int in = std::fgetc(file);
    const int through = std::fgetc(file);
    std::fclose(file);
    EngineParams& p = state.link.params();
    p.MidiOutDevice = out == EOF ? defaults.MidiOutDevice : static_cast<int8_t>(out);
    p.MidiInDevice = in == EOF ? defaults.MidiInDevice : static_cast<int8_t>(in);
    // A through channel outside 1..16 would put the melody on another kind of message.
    state.input.ThroughChannel =
        (through == EOF || through > 15) ? inputDefaults.ThroughChannel : through;
    state.shell.ConfigFound = true;
}

void WriteConfiguration(ProgramState& state) {
    GoToFolder(state, kHomeFolderKey);
    if (WhatIsAt(kConfigFileName) == ConfigPlace::kSomethingElse) return;
    std::FILE* file = std::fopen(kConfigFileName, "wb");
    if (!file) return;
    const EngineParams& p = state.link.params();
    std::fputc(static_cast<unsigned char>(p.MidiOutDevice), file);
    std::fputc(static_cast<unsigned char>(p.MidiInDevice), file);
    std::fputc(static_cast<unsigned char>(state.input.ThroughChannel & 0xFF), file);
    std::fclose(file);
}

}  // namespace tunemate
