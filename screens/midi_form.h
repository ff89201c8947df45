// Object "MidiForm": the MIDI file player window, floating over the main screen. It plays one
// chosen file, or in auto play the standard MIDI files of the home folder's "MidiFile" folder
// in list order; the player logic does the work, the window shows it and runs its timers.
#pragma once

#include <QTimer>
#include <QWidget>

#include "player/player_view.h"
#include "ui/controls.h"

class QLabel;
class QListWidget;
class QProgressBar;

namespace tunemate {

class TuneMate;
class MidiPlayer;

class TMidiForm final : public ui::Screen, public PlayerView, public PlayerTimers {
    Q_OBJECT
  public:
    explicit TMidiForm(TuneMate& program, QWidget* parent = nullptr);
    ~TMidiForm() override;

    // Lists the MIDI files of the home folder's "MidiFile" folder again.
    void fillFileList();

    // PlayerView
    void showCaption(const std::string& caption) override;
    void setProgressRange(int64_t maximum) override;
    void setProgress(int64_t position) override;
    void showFileList(const std::vector<std::string>& names) override;
    // PlayerTimers
    void enableTimer(PlayerTimer timer, bool on) override;
    bool timerEnabled(PlayerTimer timer) const override;

  private:
    QTimer& timer(PlayerTimer which) { return which == PlayerTimer::kProgress ? timer1_ : timer2_; }

    MidiPlayer& player_;
    QProgressBar* progress_ = nullptr;
    QListWidget* files_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;
};

}  // namespace tunemate
