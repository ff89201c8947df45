// A ComboView that keeps every display update: the grid captions apart, everything else as
// one short line each, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "combo/combo_edit.h"

namespace tunemate::testing {

// Grid captions go to `cells` and every other update to `updates`, so a test can check the grid
// and the other controls separately.
class RecordingComboView final : public ComboView {
  public:
    void showCell(int bar, int position, std::string_view caption) override {
        cells.push_back({bar, position, std::string(caption)});
    }
    void showInstrument(int part, int item) override { log("instrument", part, item); }
    void showChannel(int part, int item) override { log("channel", part, item); }
    void showVolumeBar(int position) override { log("volumebar", position); }
    void showVolumePercent(int percent) override { log("volume%", percent); }
    // This line carries no numbers, unlike the updates written through log().
    void resetToolButtons() override { updates.push_back("tools red"); }
    // The bool converts to int in log(), so this line reads "waltzpanel 1" or "waltzpanel 0".
    void showWaltzPanel(bool visible) override { log("waltzpanel", visible); }
    void showOctave(int octave) override { log("octave", octave); }
    void showOctaveBox(int part, int item) override { log("octavebox", part, item); }
    void showCurrentInstrument(std::string_view name) override {
        updates.push_back("instrument name " + std::string(name));
    }
    void showSplitPoint(int split) override { log("split", split); }
    void showPan(int part, int position) override { log("pan", part, position); }

    struct Cell {
        int bar, position;
        std::string caption;
    };
    std::vector<Cell> cells;
    std::vector<std::string> updates;

  private:
    // Writes the name and one number with a space between them, as in "octave 2".
    void log(const char* what, int a) {
        updates.push_back(std::string(what) + " " + std::to_string(a));
    }
    // Same as the one-number form with a second number after it: showPan(2, 64) leaves "pan 2 64".
    void log(const char* what, int a, int b) {
        updates.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

}  // namespace tunemate::testing
