// Object "DrumsGrid": the drum grid screen. One bar of the pattern for up to twelve sounds,
// a row per sound with hits, with the playhead row DrumBeat1..DrumBeat32 above them, the bar
// spin, the velocity for new hits and the running bar number. Clicking a sound's name opens
// its tab on the drum tabs screen.
#pragma once

#include <QRect>
#include <QWidget>
#include <array>

#include "drums/drum_grid.h"

class QCloseEvent;
class QLabel;
class QSlider;

namespace tunemate {

class TuneMate;
class DrumCell;
namespace ui {
class LightPanel;
}

// All calls on the GUI thread.
class TDrumsGrid final : public QWidget, private DrumGridView {
    Q_OBJECT
  public:
    explicit TDrumsGrid(TuneMate& program, QWidget* parent = nullptr);
    ~TDrumsGrid() override;

    // Where the cell of row 0 (the playhead) .. 12, position 1..32 lies on the screen.
    static QRect CellPlace(int row, int position);

    // Handlers.
    void DrumPanelClick(int row, int position);
    void DrumTypeClick(int row);
    void DrumGridPanelClick();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void VolumeBar2Change(int position);
    void TabDrumBackClick();
    void MainScreenBtnClick();
    void ComboButton6Click();

  protected:
    // Only the program shows and hides this window; the window system cannot close it.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // DrumGridView.
    void showRow(int row, bool shown) override;
    void showRowName(int row, std::string_view name) override;
    void showBarShown(int bar) override;
    void moveVelocity(int velocity) override;
    void paintCell(int row, int position, GridCellColour colour) override;
    void paintPlayhead(int position, LightColour colour) override;

    void buildRows();
    void buildControls();
    // The beat lines down the grid reach as far as the last row in use.
    void fitBreaks();

    TuneMate& program_;
    DrumGrid& grid_;
    // Index 1..12; rows 2..12 each sit in their own panel, hidden while the row is unused.
    std::array<QWidget*, kGridRows + 1> typePanels_{};
    std::array<QLabel*, kGridRows + 1> drumTypes_{};
    std::array<std::array<DrumCell*, 33>, kGridRows + 1> cells_{};
    std::array<ui::LightPanel*, 33> playhead_{};
    std::array<ui::LightPanel*, 3> breaks_{};
    QLabel* gridPanel_ = nullptr;
    QLabel* barNum_ = nullptr;
    QSlider* volumeBar2_ = nullptr;
    QLabel* volumePanel_ = nullptr;
};

}  // namespace tunemate
