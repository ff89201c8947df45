// Object "DrumTab": the drum tabs screen, the main drum editor. One tab per sound; the
// selected sound's line of the pattern as 256 cells in eight bars, with the tempo, bar count,
// time signature, quantise, drum channel, pan and velocity controls, the bar tools, start and
// stop, and the moves to the other screens. Its window is also where the drum steps arrive:
// beatlink's clock thread posts StepTick here for every step, and the screen hands the step to
// the program on the GUI thread.
#pragma once

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "drums/drum_bar_tools.h"
#include "drums/drum_edit.h"
#include "program/program.h"
#include "ui/controls.h"

class QAction;
class QCloseEvent;
class QLabel;
class QPushButton;
class QSlider;

namespace tunemate {

class TuneMate;
class DrumCell;
class DrumTabSet;
namespace ui {
class LightPanel;
}


// All calls on the GUI thread, except PostStepTick.
class TDrumTab final : public ui::Screen, private DrumPatternView {
    Q_OBJECT
  public:
    explicit TDrumTab(TuneMate& program, QWidget* parent = nullptr);
    ~TDrumTab() override;

    // Steps that arrive after this go nowhere: the window is on its way out.
    void stopTakingSteps() { takesSteps_ = false; }
    // The main screen's File Open and Save: OPEN FILE and SAVE FILE trigger them and are
    // enabled while they are.
    void setFileActions(QAction* open, QAction* save);

    // beatlink's poster: queues StepTick for the window given to MessagePost, which must be
    // a TDrumTab (as a QObject). Runs on beatlink's clock thread; only posts.
    static void PostStepTick(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

    // Where the cell of bar 1..8, position 1..32 lies, and the two bar lights of a row.
    static QRect CellPlace(int bar, int position);
    static QRect LeftBarLightPlace(int bar);
    static QRect RightBarLightPlace(int bar);

    // The pattern's operations, with this screen as their display (the Mate file reader and
    // the drum list dialog edit through them too).
    DrumEditor& editor() { return editor_; }
    // The selected tab: the sound being edited.
    int selectedDrum() const;
    // Selects a sound's tab (the drum grid's name panels, the Mate file reader).
    void selectDrum(int drum);

    // RepaintDrumTab: shows the selected sound's line again from the pattern, its pan, and
    // velocity 96 for new hits. Sends nothing and changes no cell.
    void RepaintDrumTab();

    // Handlers.
    void DrumPanelClick(int32_t n);
    void TempoChange();
    void NumBarsChange(int position);
    void TimeSignatureClick();
    void QuantiseClick();
    void DrumChanClick();
    void PanBarChange(int position);
    void VolumeBar1Change(int position);
    void COPYClick();
    void PASTEClick();
    void CLEARClick();
    void UNDOClick();
    void NewDrumsClick();
    void DrumStartButtonClick();
    void DrumStopButtonClick();
    void MainScreenBtnClick();
    void ComboButtonClick();
    void DRUMGRID1Click();
    void ChngDrmClick();

  protected:
    void customEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // DrumPatternView.
    void showBarSliders(int position) override;
    void showBarCount(int bars) override;
    void showTimeSignatureCaption(std::string_view caption) override;
    void paintBeatFour(LightColour colour) override;
    void showQuantiseCaption(std::string_view caption) override;
    void showDrumChannelCaption(std::string_view caption) override;
    void showTempo(int bpm) override;
    void repaintDrumTabs() override { RepaintDrumTab(); }
    // The drum grid's names and the drum list turn to a sound's tab.
    void selectDrumTab(int drum) override { selectDrum(drum); }

    void buildTabsAndGrid();
    void buildTimingControls();
    void buildSoundControls();
    void buildBarTools();
    void buildFileAndMoveButtons();
    // A label that runs the tempo handler when clicked.
    void clickForTempo(QWidget* control);
    // Paints cell N from the pattern: EditStep and EditDrum say which cell of the grid.
    void paintCell(int32_t n);

    TuneMate& program_;
    ProgramState& state_;  // outlives the windows
    DrumEditor& editor_;
    DrumBarTools& barTools_;
    bool takesSteps_ = true;

    DrumTabSet* tabs_ = nullptr;
    std::array<DrumCell*, 256> cells_{};
    QSlider* tempoBar_ = nullptr;
    QLabel* tempoPanel_ = nullptr;
    QLabel* barNum_ = nullptr;
    QSlider* numBars1_ = nullptr;
    QSlider* numBars2_ = nullptr;
    QPushButton* timeSignature_ = nullptr;
    QPushButton* quantise_ = nullptr;
    QPushButton* drumChan_ = nullptr;
    QSlider* panBar_ = nullptr;
    QSlider* volumeBar1_ = nullptr;
    QLabel* volumePanel_ = nullptr;
    ui::LightPanel* beatFour_ = nullptr;
    QPushButton* openBtn_ = nullptr;
    QPushButton* saveBtn_ = nullptr;
};

}  // namespace tunemate
