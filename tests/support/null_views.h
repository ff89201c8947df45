// Views that show nothing, for runs of the model without screens.
#pragma once

#include <string_view>

#include "drums/drum_edit.h"
#include "drums/sequence_control.h"

namespace tunemate::testing {

class NullDrumView final : public DrumPatternView {
  public:
    void showBarSliders(int) override {}
    void showBarCount(int) override {}
    void showTimeSignatureCaption(std::string_view) override {}
    void paintBeatFour(LightColour) override {}
    void showQuantiseCaption(std::string_view) override {}
    void showDrumChannelCaption(std::string_view) override {}
    void showTempo(int) override {}
    void repaintDrumTabs() override {}
    void refreshCombo() override {}
};

class NullLights final : public SequenceView {
  public:
    void paintLight(std::string_view, LightColour) override {}
    void showBarNumber(int) override {}
};

}  // namespace tunemate::testing
