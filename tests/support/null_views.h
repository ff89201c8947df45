// Views that show nothing, for runs of the model without screens.
#pragma once

#include <string_view>

#include "combo/combo_edit.h"
#include "drums/drum_edit.h"
#include "drums/sequence_control.h"
#include "files/mate_file.h"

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

class NullComboView final : public ComboView {
  public:
    void showCell(int, int, std::string_view) override {}
    void showInstrument(int, int) override {}
    void showChannel(int, int) override {}
    void showVolumeBar(int) override {}
    void showVolumePercent(int) override {}
    void resetToolButtons() override {}
    void showWaltzPanel(bool) override {}
    void showOctave(int) override {}
    void showOctaveBox(int, int) override {}
    void showCurrentInstrument(std::string_view) override {}
    void showSplitPoint(int) override {}
    void showPan(int, int) override {}
};

class NullMateFileView final : public MateFileView {
  public:
    void moveTempoBar(int) override {}
    void showSplitPoint(int) override {}
    void showDamp(bool) override {}
    void showAutoVoices(int) override {}
    void showPartPan(int, int) override {}
    void selectThroughChannel(int) override {}
    void showFileName(std::string_view) override {}
    void selectDrumTab(int) override {}
};

}  // namespace tunemate::testing
