// Reset, New and the refresh of the combo screen from the model. Each changes the model,
// sends what the parts need to beatlink, and tells the screen what to show through ComboView.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/program_state.h"
#include "core/view_list.h"

namespace tunemate {

// What the combo screen shows of the model. Implemented by the screen; every call comes from
// the GUI thread. Controls moved here are moved from code: their change handlers must not run.
// The two test buttons among the thirteen tool and test buttons (the tools are 0..10).
inline constexpr int kStartTestButton = 11;
inline constexpr int kStopTestButton = 12;

class ComboView {
  public:
    virtual ~ComboView() = default;
    // The caption of grid button Inst<bar>Button<position>.
    virtual void showCell(int /*bar*/, int /*position*/, std::string_view /*caption*/) {}
    // Instrument box of part 1..4 selects `item` (0 blank, n = program n - 1).
    virtual void showInstrument(int /*part*/, int /*item*/) {}
    // Channel box of part 1..4 selects `item` (the channel 0..15).
    virtual void showChannel(int /*part*/, int /*item*/) {}
    // VolumeBar1 to `position`.
    virtual void showVolumeBar(int /*position*/) {}
    // VolumePanel shows a percentage.
    virtual void showVolumePercent(int /*percent*/) {}
    // The thirteen tool and test buttons back to red.
    virtual void resetToolButtons() {}
    virtual void showWaltzPanel(bool /*visible*/) {}
    // OctavePanel shows the through keys' octave.
    virtual void showOctave(int /*octave*/) {}
    // Octave box of part 1..4 selects `item` 0..4, or none for -1.
    virtual void showOctaveBox(int /*part*/, int /*item*/) {}
    // CurrentInstrument shows the through program's short name.
    virtual void showCurrentInstrument(std::string_view /*shortName*/) {}
    // Panel6 shows the split point.
    virtual void showSplitPoint(int /*splitPoint*/) {}
    // PanBar of part 1..4 to `position`.
    virtual void showPan(int /*part*/, int /*position*/) {}
    // The thirteen tool and test buttons red, but for `yellow`: a tool's cell value 0..10,
    // kStartTestButton or kStopTestButton; -1 for none.
    virtual void showToolColours(int /*yellow*/) {}
    // The ten chord-tone buttons with their test captions and no hints, or back to normal.
    virtual void showTestMode(bool /*test*/) {}
    // Panel5 shows the compose bar; AutoNotes the harmony voices; DampButton yellow when on.
    virtual void showComposeBar(int /*bar*/) {}
    virtual void showAutoVoices(int /*voices*/) {}
    virtual void showDamp(bool /*on*/) {}
    // The screen's WhichBar caption.
    virtual void showWhichBar(int /*bar*/) {}
    // ThruBox on the through channel 0..15.
    virtual void showThroughChannel(int /*channel*/) {}
    // FileNamePanel shows the Mate file's name with its path.
    virtual void showFileName(std::string_view /*path*/) {}
};

// Every view of the combo pattern, as one view.
class ComboViews final : public ComboView {
  public:
    void add(ComboView* view) { list_.add(view); }
    void remove(ComboView* view) { list_.remove(view); }
    void showCell(int bar, int position, std::string_view caption) override {
        list_.each([&](ComboView& v) { v.showCell(bar, position, caption); });
    }
    void showInstrument(int part, int item) override {
        list_.each([&](ComboView& v) { v.showInstrument(part, item); });
    }
    void showChannel(int part, int item) override {
        list_.each([&](ComboView& v) { v.showChannel(part, item); });
    }
    void showVolumeBar(int position) override {
        list_.each([&](ComboView& v) { v.showVolumeBar(position); });
    }
    void showVolumePercent(int percent) override {
        list_.each([&](ComboView& v) { v.showVolumePercent(percent); });
    }
    void resetToolButtons() override {
        list_.each([&](ComboView& v) { v.resetToolButtons(); });
    }
    void showWaltzPanel(bool visible) override {
        list_.each([&](ComboView& v) { v.showWaltzPanel(visible); });
    }
    void showOctave(int octave) override {
        list_.each([&](ComboView& v) { v.showOctave(octave); });
    }
    void showOctaveBox(int part, int item) override {
        list_.each([&](ComboView& v) { v.showOctaveBox(part, item); });
    }
    void showCurrentInstrument(std::string_view shortName) override {
        list_.each([&](ComboView& v) { v.showCurrentInstrument(shortName); });
    }
    void showSplitPoint(int splitPoint) override {
        list_.each([&](ComboView& v) { v.showSplitPoint(splitPoint); });
    }
    void showPan(int part, int position) override {
        list_.each([&](ComboView& v) { v.showPan(part, position); });
    }

    void showToolColours(int yellow) override {
        list_.each([&](ComboView& v) { v.showToolColours(yellow); });
    }
    void showTestMode(bool test) override {
        list_.each([&](ComboView& v) { v.showTestMode(test); });
    }
    void showComposeBar(int bar) override {
        list_.each([&](ComboView& v) { v.showComposeBar(bar); });
    }
    void showAutoVoices(int voices) override {
        list_.each([&](ComboView& v) { v.showAutoVoices(voices); });
    }
    void showDamp(bool on) override {
        list_.each([&](ComboView& v) { v.showDamp(on); });
    }
    void showWhichBar(int bar) override {
        list_.each([&](ComboView& v) { v.showWhichBar(bar); });
    }
    void showThroughChannel(int channel) override {
        list_.each([&](ComboView& v) { v.showThroughChannel(channel); });
    }
    void showFileName(std::string_view path) override {
        list_.each([&](ComboView& v) { v.showFileName(path); });
    }

  private:
    ViewList<ComboView> list_;
};

// All calls on the GUI thread.
class ComboEditor {
  public:
    explicit ComboEditor(ProgramState& state) : state_(state) {}
    // The same, with `view` as its first view.
    ComboEditor(ProgramState& state, ComboView& view) : state_(state) { view_.add(&view); }

    // The screens that show the combo pattern; also usable as one view.
    ComboViews& views() { return view_; }

    // Back to one piano part on an empty grid; the through channel to program 0. Run when
    // the combo screen is created, by New and when a Mate file is opened.
    void Reset();
    // The NEW button: `saveFile` first when there are unsaved changes, then the split point
    // and the pans back to their start-up values, then Reset.
    void New(const std::function<void()>& saveFile);
    // Shows the whole model again and brings the output up to date: the through program and
    // every part's pan. The steps' stored volumes are kept.
    void Refresh();

  private:
    ProgramState& state_;
    ComboViews view_;
};

}  // namespace tunemate
