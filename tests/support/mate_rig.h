// Mate files over the real editors without screens: the program state, the drum and combo
// editors, the sequence, recording dialogs and view, and MateFiles over a disk of the
// caller's choice (the real one by default), over an engine of the caller's choice.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "combo/combo_edit.h"
#include "core/program_state.h"
#include "drums/drum_edit.h"
#include "drums/sequence_control.h"
#include "files/mate_disk.h"
#include "files/mate_files.h"
#include "support/null_views.h"
#include "support/recording_lights.h"
#include "support/recording_dialogs.h"
#include "support/recording_mate_view.h"

namespace tunemate::testing {

// The real disk, with the free space the test says.
class SpaceDisk : public MateDisk {
  public:
    std::optional<std::uintmax_t> freeBytes(const std::filesystem::path&) override { return free; }
    std::optional<std::uintmax_t> free = std::uintmax_t{1} << 30;
};

// Files kept in memory by their path, with the free space the test says.
class MemoryDisk final : public SpaceDisk {
  public:
    std::optional<std::vector<uint8_t>> read(const std::filesystem::path& file) override {
        const auto found = files.find(file.string());
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    std::string replace(const std::filesystem::path& file,
                        std::span<const uint8_t> bytes) override {
        files[file.string()].assign(bytes.begin(), bytes.end());
        return {};
    }
    std::map<std::string, std::vector<uint8_t>> files;
};

template <class EngineType>
struct MateRig {
    explicit MateRig(MateDisk* disk = nullptr)
        : files(
              state, drums, combo, sequence, dialogs, view, [this] { ++panics; }, disk) {}
    MateRig(const MateRig&) = delete;
    MateRig& operator=(const MateRig&) = delete;

    EngineType engine;
    ProgramState state{engine};
    NullDrumView drumView;
    NullComboView comboView;
    RecordingLights lights;
    RecordingDialogs dialogs;
    RecordingMateView view;
    int panics = 0;  // runs of the main screen's panic action
    DrumEditor drums{state, drumView};
    ComboEditor combo{state, comboView};
    SequenceControl sequence{state, lights, [this] { ++panics; }, nullptr};
    MateFiles files;
};

}  // namespace tunemate::testing
