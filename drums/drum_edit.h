// The operations that change the drum pattern. Each changes the program's copy first, then
// tells beatlink at once through the shared EngineParams record, then tells the screens
// what to show through DrumPatternView.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/program_state.h"
#include "core/view_list.h"
#include "drums/sequence_control.h"

namespace tunemate {

// What the drum screens show of the pattern's settings. Implemented by the screens; every
// call comes from the GUI thread. Controls moved here are moved from code: their change
// handlers must not run again.
class DrumPatternView {
  public:
    virtual ~DrumPatternView() = default;
    // Both bar sliders (NumBars1, NumBars2) to `position` (bars x 100).
    virtual void showBarSliders(int /*position*/) {}
    // BarNum of the drum tabs screen shows the bar count.
    virtual void showBarCount(int /*bars*/) {}
    // The TimeSignature button's caption: the choice a click offers ("WALTZ", "4 TIME").
    virtual void showTimeSignatureCaption(std::string_view /*caption*/) {}
    virtual void paintBeatFour(LightColour /*colour*/) {}
    // The Quantise button's caption: the state in force ("QUANTISE ON ", "QUANTISE OFF ").
    virtual void showQuantiseCaption(std::string_view /*caption*/) {}
    // The DrumChan button's caption: "10" or "16".
    virtual void showDrumChannelCaption(std::string_view /*caption*/) {}
    // TempoPanel shows the tempo.
    virtual void showTempo(int /*bpm*/) {}
    // RepaintDrumTab: the drum tabs screen repaints its cells from the pattern.
    virtual void repaintDrumTabs() {}
    // The combo screen's refresh from the model.
    virtual void refreshCombo() {}
    // The drum tabs screen selects the tab of `drum` (0..60), which repaints its line.
    virtual void selectDrumTab(int /*drum*/) {}
};

// Every view of the drum pattern, as one view.
class DrumPatternViews final : public DrumPatternView {
  public:
    void add(DrumPatternView* view) { list_.add(view); }
    void remove(DrumPatternView* view) { list_.remove(view); }
    void showBarSliders(int position) override { each(&DrumPatternView::showBarSliders, position); }
    void showBarCount(int bars) override { each(&DrumPatternView::showBarCount, bars); }
    void showTimeSignatureCaption(std::string_view caption) override {
        each(&DrumPatternView::showTimeSignatureCaption, caption);
    }
    void paintBeatFour(LightColour colour) override { each(&DrumPatternView::paintBeatFour, colour); }
    void showQuantiseCaption(std::string_view caption) override {
        each(&DrumPatternView::showQuantiseCaption, caption);
    }
    void showDrumChannelCaption(std::string_view caption) override {
        each(&DrumPatternView::showDrumChannelCaption, caption);
    }
    void showTempo(int bpm) override { each(&DrumPatternView::showTempo, bpm); }
    void repaintDrumTabs() override { each(&DrumPatternView::repaintDrumTabs); }
    void refreshCombo() override { each(&DrumPatternView::refreshCombo); }
    void selectDrumTab(int drum) override { each(&DrumPatternView::selectDrumTab, drum); }

  private:
    template <class... Args>
    void each(void (DrumPatternView::*show)(Args...), Args... args) {
        list_.each([&](DrumPatternView& v) { (v.*show)(args...); });
    }
    ViewList<DrumPatternView> list_;
};

// All calls on the GUI thread. Cells outside steps 0..255 and drums 0..255 (all that a Mate
// file can address) are ignored.
class DrumEditor {
  public:
    explicit DrumEditor(ProgramState& state) : state_(state) {}
    // The same, with `view` as its first view.
    DrumEditor(ProgramState& state, DrumPatternView& view) : state_(state) { view_.add(&view); }

    // The screens that show the pattern's settings; also usable as one view.
    DrumPatternViews& views() { return view_; }

    // Toggles a hit: an empty cell takes `velocity`, a hit becomes empty. Sets EditStep and
    // EditDrum; the caller sets Modified.
    void ToggleDrumCell(int32_t step, int32_t drum, int32_t velocity);
    // Writes one cell and sends it (paste, undo, clear, drum moves, the Mate file).
    void SetDrumCell(int32_t step, int32_t drum, int32_t value);
    // Empties the pattern, centres pans 0..69, one bar, clears beatlink's copy.
    void ClearDrums();
    // Brings the bar sliders, BarNum and beatlink's bar count to DrumBars.
    void ApplyBars();
    // The bar sliders' change handler: position 100..800 gives 1..8 bars.
    void BarSlidersMoved(int position);
    // Applies TimeSig: waltz flag, caption, beatlink, BeatFour, both screens.
    void ApplyTimeSignature();
    // The TimeSignature button: negates TimeSig, then ApplyTimeSignature.
    void ToggleTimeSignature();
    // Tempo in beats a minute, 20..250.
    void SetTempo(int32_t bpm);
    // Pan 0..127 of one sound.
    void SetDrumPan(int32_t drum, int32_t pan);
    // The Quantise button: negates QuantiseState and sends 249 (on) or 250 (off).
    void ToggleQuantise();
    // The DrumChan button: drums on MIDI channel 10 or 16.
    void ToggleDrumChannel();

  private:
    static bool inGrid(int32_t step, int32_t drum);

    ProgramState& state_;
    DrumPatternViews view_;
};

}  // namespace tunemate
