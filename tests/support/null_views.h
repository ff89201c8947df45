// Views that show nothing, for runs of the model without screens.
#pragma once

#include <string_view>

#include "combo/combo_edit.h"
#include "core/window_set.h"
#include "drums/drum_edit.h"
#include "drums/sequence_control.h"
#include "files/mate_file.h"

namespace tunemate::testing {

// Every view method of the drum pattern shows nothing by default.
class NullDrumView final : public DrumPatternView {};

// Windows that are never there, for the program object without screens.
class NullWindows final : public WindowSet {
  public:
    void create(WindowId) override {}
    void release(WindowId) override {}
    void show(WindowId) override {}
    void showCentred(WindowId) override {}
    void hide(WindowId) override {}
    bool isVisible(WindowId) const override { return false; }
    void* stepWindow() override { return nullptr; }
    DeviceSetupView* deviceSetupView() override { return nullptr; }
    ScreenSize screenSize() const override { return {800, 600}; }
    void setApplicationTitle(std::string_view) override {}
    void processEvents() override {}
    void quit() override {}
};

// Every view method of the combo pattern shows nothing by default.
class NullComboView final : public ComboView {};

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
