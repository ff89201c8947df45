// The play/test window (object "MidCheckForm"). It floats over the screens after a Mate file
// is opened and asks whether the song is to be played for real (PLAY) or tried out (TEST).
// Shown or hidden, it is also the input window: the MIDI input device posts every message to
// it, and it hands them to the program on the GUI thread, in order with the clicks and the
// step ticks. The form gives the program's MIDI input its poster at once, and takes it back
// when it goes (closing the device). Everything here runs on the GUI thread, except the
// function deliverer() returns.
#pragma once

#include <QEvent>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "live/midi_input_device.h"
#include "program/program.h"

class QPushButton;

namespace tunemate {


class TMidCheckForm final : public QWidget {
    Q_OBJECT
  public:
    explicit TMidCheckForm(TuneMate& program, QWidget* parent = nullptr);
    // Lets go of the device first, so nothing is posted to a window that is going.
    ~TMidCheckForm() override;

    void setShowWaiting(std::function<void()> showWaiting) {
        showWaiting_ = std::move(showWaiting);
    }

    // Posts a packed message to this window; safe from any thread while the window exists.
    // This is what the input device is given.
    MidiDeliver deliverer();

    // PLAY: the song is played for real (it stops at a requested end); hide; unless the
    // sequence already runs, show the "WAITING!" window until the first chord starts it.
    void PLAYBTNClick();
    // TEST: the song is tried out; hide.
    void TESTBTNClick();

  protected:
    void customEvent(QEvent* event) override;

  private:
    TuneMate& program_;
    ProgramState& state_;
    MidiInput& input_;
    std::function<void()> showWaiting_;
    QPushButton* playButton_ = nullptr;
    QPushButton* testButton_ = nullptr;
};

}  // namespace tunemate
