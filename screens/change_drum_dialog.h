// Object "ChangeDrum": the drum list dialog, a small window floating over the drum tabs
// screen with the sounds in alphabetical order: SELECT DRUM turns to a sound's tab, CHANGE
// DRUM moves the line being edited over to the chosen sound, CANCEL goes back unchanged.
#pragma once

#include <QWidget>

#include "drums/change_drum.h"

class QCloseEvent;
class QComboBox;

namespace tunemate {

class TuneMate;

// All calls on the GUI thread.
class TChangeDrum final : public QWidget, private DrumListView {
    Q_OBJECT
  public:
    explicit TChangeDrum(TuneMate& program, QWidget* parent = nullptr);
    ~TChangeDrum() override;

    // Handlers.
    void DrumChangeChange(int item);
    void DrumTabsClick();
    void CHANGEClick();
    void CANCELClick();

  protected:
    // Only the program shows and hides this window; the window system cannot close it.
    void closeEvent(QCloseEvent* event) override;

  private:
    // DrumListView.
    void showSelectedItem(int item) override;

    TuneMate& program_;
    DrumList& list_;
    QComboBox* drumChange_ = nullptr;
};

}  // namespace tunemate
