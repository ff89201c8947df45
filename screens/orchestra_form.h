// Object "OrchestraForm": the combo screen, where the accompaniment is composed. An eight-bar
// grid of cell buttons takes the chosen tool; the four parts' instrument, channel, octave and
// pan controls, the through channel, split point, octave, harmony voices and damp switch,
// the compose bar's tools, and a test that plays the accompaniment against chords chosen with
// the mouse. The handlers only call the program's combo operations; what they change comes
// back through the combo editor's views.
#pragma once

#include <QWidget>
#include <array>
#include <string_view>

#include "combo/combo_edit.h"
#include "live/handle_input.h"
#include "ui/controls.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tunemate {

class TuneMate;

// All calls on the GUI thread.
class TOrchestraForm final : public ui::Screen, private ComboView, private InstrumentView {
    Q_OBJECT
  public:
    explicit TOrchestraForm(TuneMate& program, QWidget* parent = nullptr);
    ~TOrchestraForm() override;

    // Where grid button Inst<bar>Button<position> lies.
    static QRect CellPlace(int bar, int position);

    // The main screen's File Open and Save: the file buttons trigger them and are enabled
    // while they are; so is MERGE DRUMS.
    void setFileActions(QAction* open, QAction* save);

    // Handlers, named after their controls.
    void InstButtonClick(int bar, int position);  // Inst<bar>Button<position>
    void ToolClick(int value);                    // the eleven tool buttons, by cell value
    void InstBoxChange(int part, int item);
    void InstChanChange(int part, int item);
    void OctaveBoxChange(int part, int item);
    void PanBarChange(int part, int position);
    void VolumeBar1Change(int position);
    void ThruBoxChange(int item);
    void SplitSpinButtonClick(int direction);
    void SpinButton1Click(int direction);
    void AutoChordButtonClick(int direction);
    void DampButtonClick();
    void UpDown1Click(int direction);
    void COPYClick();
    void PASTE1Click();
    void CLEARClick();
    void UNDOClick();
    void StartTestClick();
    void StopTestClick();
    void DrumStartButtonClick();
    void DrumStopButtonClick();
    void NewAllClick();
    void MergeDrumsButtonClick();
    void MainButtonClick();
    void DRUMTABClick();

  private:
    // ComboView.
    void showCell(int bar, int position, std::string_view caption) override;
    void showInstrument(int part, int item) override;
    void showChannel(int part, int item) override;
    void showVolumeBar(int position) override;
    void showVolumePercent(int percent) override;
    void resetToolButtons() override { showToolColours(-1); }
    void showWaltzPanel(bool visible) override;
    void showOctave(int octave) override;
    void showOctaveBox(int part, int item) override;
    void showCurrentInstrument(std::string_view shortName) override;
    void showSplitPoint(int splitPoint) override;
    void showPan(int part, int position) override;
    void showToolColours(int yellow) override;
    void showTestMode(bool test) override;
    void showComposeBar(int bar) override;
    void showAutoVoices(int voices) override;
    void showDamp(bool on) override;
    void showWhichBar(int bar) override;
    void showThroughChannel(int channel) override;
    void showFileName(std::string_view path) override;
    // InstrumentView.
    void ShowCurrentInstrument(std::string_view shortName) override {
        showCurrentInstrument(shortName);
    }

    void buildGrid();
    void buildParts();
    void buildLiveControls();
    void buildTools();
    void buildButtons();

    TuneMate& program_;
    std::array<QPushButton*, 256> cells_{};  // by (bar - 1) * 32 + position - 1
    std::array<QPushButton*, 13> tools_{};   // by cell value; then Start Test, Stop Test
    std::array<QComboBox*, 5> instBoxes_{};  // parts 1..4
    std::array<QComboBox*, 5> chanBoxes_{};
    std::array<QComboBox*, 5> octaveBoxes_{};
    std::array<QSlider*, 5> panBars_{};
    QSlider* volumeBar_ = nullptr;
    QLabel* volumePanel_ = nullptr;
    QComboBox* thruBox_ = nullptr;
    QLabel* splitPanel_ = nullptr;
    QLabel* octavePanel_ = nullptr;
    QLabel* autoNotes_ = nullptr;
    QPushButton* damp_ = nullptr;
    QLabel* composeBar_ = nullptr;
    QLabel* whichBar_ = nullptr;
    QLabel* currentInstrument_ = nullptr;
    QWidget* waltzPanel_ = nullptr;
    QPushButton* openBtn_ = nullptr;
    QPushButton* speedOpen_ = nullptr;
    QPushButton* saveBtn_ = nullptr;
    QLabel* fileName_ = nullptr;
};

}  // namespace tunemate
