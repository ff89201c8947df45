// Object "DrumsGrid": the drum grid screen. One bar of the pattern for up to twelve sounds,
// with the playhead row DrumBeat1..DrumBeat32 above it and the running bar number.
#pragma once

#include <QRect>
#include <QWidget>

class QCloseEvent;

namespace tunemate {

class TuneMate;

class TDrumsGrid final : public QWidget {
    Q_OBJECT
  public:
    explicit TDrumsGrid(TuneMate& program, QWidget* parent = nullptr);

    // Where the cell of row 0 (the playhead) .. 12, position 1..32 lies.
    static QRect CellPlace(int row, int position);

    // Handlers.
    void TabDrumBackClick();
    void MainScreenBtnClick();
    void ComboButton6Click();

  protected:
    // Only the program shows and hides this window; the window system cannot close it.
    void closeEvent(QCloseEvent* event) override;

  private:
    TuneMate& program_;
};

}  // namespace tunemate
