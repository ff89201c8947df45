// A DrumPatternView that keeps every display update as one short line, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drums/drum_edit.h"

namespace tunemate::testing {

// Each override turns one display call into a short text line appended to updates, so a test can
// compare the whole run of screen updates with an expected list in a single check.
class RecordingDrumView final : public DrumPatternView {
  public:
    void showBarSliders(int position) override { log("sliders " + std::to_string(position)); }
    void showBarCount(int bars) override { log("bars " + std::to_string(bars)); }
    void showTimeSignatureCaption(std::string_view c) override { log("timesig " + std::string(c)); }
    void paintBeatFour(LightColour colour) override {
        // Only kBlue is logged as blue; any other LightColour is logged as green.
        log(std::string("beatfour ") + (colour == LightColour::kBlue ? "blue" : "green"));
    }
    void showQuantiseCaption(std::string_view c) override { log("quantise " + std::string(c)); }
    void showDrumChannelCaption(std::string_view c) override { log("drumchan " + std::string(c)); }
    void showTempo(int bpm) override { log("tempo " + std::to_string(bpm)); }
    void repaintDrumTabs() override { log("repaint"); }
    void refreshCombo() override { log("combo refresh"); }
    void selectDrumTab(int drum) override { log("tab " + std::to_string(drum)); }

    // Public so a test can read or clear it; one entry per call, in call order, with repeats kept.
    std::vector<std::string> updates;

  private:
    // Takes the string by value and moves it in, so the temporary each caller builds is not copied
    // again.
    void log(std::string s) { updates.push_back(std::move(s)); }
};

}  // namespace tunemate::testing
