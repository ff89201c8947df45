// Object "ChangeDrum": the drum list dialog, a small window floating over the drum tabs
// screen with the sounds in alphabetical order.
#pragma once

#include <QWidget>

namespace tunemate {

class Shell;

class TChangeDrum final : public QWidget {
    Q_OBJECT
  public:
    explicit TChangeDrum(Shell& shell, QWidget* parent = nullptr);

    // Handlers.
    void DrumTabsClick();
    void CHANGEClick();
    void CANCELClick();

  private:
    Shell& shell_;
};

}  // namespace tunemate
