// The drum rhythm being played and edited: up to eight bars of hits for up to 61 percussion
// sounds, a pan per sound, and the pattern's playing settings. beatlink keeps its own copy;
// every change made here is sent to it at once (drums/drum_edit.h).
//
// Touched on the GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tunemate {

inline constexpr int kGridSteps = 300;         // rows of DrumGrid; the screens use steps 0..255
inline constexpr int kGridDrums = 300;         // columns of DrumGrid; the screens use drums 0..60
inline constexpr int kAddressableDrums = 256;  // drums a cell write can name (one byte)
inline constexpr int kDrumCount = 61;  // sounds with a tab: drum index d is General MIDI key 27 + d
inline constexpr int kClearedDrums = 70;  // ClearDrums empties and centres drum indices 0..69
inline constexpr int kFirstDrumKey = 27;
inline constexpr int32_t kCentrePan = 64;
inline constexpr int32_t kMinTempo = 20;  // beats a minute, the tempo slider's range
inline constexpr int32_t kMaxTempo = 250;

struct DrumPattern {
    // Velocity 1..127 of a hit, 0 = none, indexed [step][drum]. Kept on the heap: 360 KB.
    std::vector<std::array<int32_t, kGridDrums>> DrumGrid =
        std::vector<std::array<int32_t, kGridDrums>>(kGridSteps);
    std::array<int32_t, 100> DrumPan = filledPans();  // 0..127 per drum index, 64 = centre
    int8_t DrumBars = 1;           // bars in the loop 1..8; also the bar the bar tools act on
    int8_t TimeSig = -1;           // -1 four-four, +1 waltz
    int8_t WaltzFlag = 0;          // 1 in waltz
    int32_t DrumTempo = 0;         // last tempo set (the engine's Tempo is what plays)
    int8_t QuantiseState = 1;      // +1 on, -1 off
    int8_t DrumChannelToggle = 1;  // +1 drums on channel 10, -1 on channel 16
    int32_t EditDrum = 9;          // drum being edited: the selected tab
    int32_t EditStep = 0;          // step of the last toggled cell
    bool EditEnabled = true;       // false while a screen repaints its cells

    bool waltz() const { return TimeSig > 0; }

  private:
    static std::array<int32_t, 100> filledPans() {
        std::array<int32_t, 100> pans;
        pans.fill(kCentrePan);
        return pans;
    }
};

// One bar of 32 values, positions 1..32 at indices 0..31.
using BarValues = std::array<int32_t, 32>;

// The bar tools' two buffers, shared by the drum tabs screen and the combo screen: a combo
// COPY or CLEAR overwrites what a drum COPY or CLEAR left, and the flags below stay.
struct BarBuffers {
    BarValues CopyBuffer{};       // the bar that the last COPY took
    BarValues ClearUndoBuffer{};  // the bar that the last CLEAR emptied
};

// The drum tabs screen's side of COPY, PASTE, CLEAR and UNDO (drums/drum_bar_tools.h).
struct DrumBarToolState {
    int32_t CopyDrum = 0;    // drum index whose bar was copied
    bool CopyFull = false;   // set by the first COPY, never cleared
    int32_t UndoDrum = 0;    // sound of the last CLEAR
    int32_t UndoBar = 0;     // bar 1..8 of the last CLEAR
    bool UndoValid = false;  // set by the first CLEAR, never cleared
};

inline constexpr int kGridRows = 12;  // sounds the drum grid screen shows at once

// The bar of the pattern that the drum grid screen shows, and so where its playhead runs, and
// the sound of each of its rows.
struct DrumGridState {
    int32_t GridBarOffset = 0;  // 0, 32, ..., 224: (bar shown - 1) * 32
    std::array<int32_t, kGridRows> GridRowDrum{};  // drum index of rows 1..12
};

}  // namespace tunemate
