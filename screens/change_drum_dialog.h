// Object "ChangeDrum": the drum list dialog, a small window floating over the drum tabs
// screen with the sounds in alphabetical order.
#pragma once

#include <QWidget>

class QCloseEvent;

namespace tunemate {

class TuneMate;

class TChangeDrum final : public QWidget {
    Q_OBJECT
  public:
    explicit TChangeDrum(TuneMate& program, QWidget* parent = nullptr);

    // Handlers.
    void DrumTabsClick();
    void CHANGEClick();
    void CANCELClick();

  protected:
    // Only the program shows and hides this window; the window system cannot close it.
    void closeEvent(QCloseEvent* event) override;

  private:
    TuneMate& program_;
};

}  // namespace tunemate
