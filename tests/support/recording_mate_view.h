// A MateFileView that keeps every display update as one short line, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/mate_file.h"

namespace tunemate::testing {

// Each override turns one display update into a single short line appended to `updates`, so a test
// can compare the whole sequence of updates with an expected list of strings; nothing is drawn.
class RecordingMateView final : public MateFileView {
  public:
    void moveTempoBar(int bpm) override { log("tempobar " + std::to_string(bpm)); }
    void showSplitPoint(int split) override { log("split " + std::to_string(split)); }
    void showDamp(bool on) override { log(on ? "damp on" : "damp off"); }
    void showAutoVoices(int voices) override { log("autonotes " + std::to_string(voices)); }
    void showPartPan(int part, int position) override {
        log("panbar " + std::to_string(part) + " " + std::to_string(position));
    }
    void selectThroughChannel(int channel) override { log("thrubox " + std::to_string(channel)); }
    void showFileName(std::string_view path) override { log("file " + std::string(path)); }
    void selectDrumTab(int drum) override { log("tab " + std::to_string(drum)); }

    // Grows by one entry per call, oldest first, and is never cleared by this class.
    std::vector<std::string> updates;

  private:
    void log(std::string s) { updates.push_back(std::move(s)); }
};

}  // namespace tunemate::testing
