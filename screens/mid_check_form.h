// The play/test window (object "MidCheckForm"). It floats over the screens after a Mate file
// is opened and asks whether the song is to be played for real (PLAY) or tried out (TEST).
// Shown or hidden, it is also the input window: the MIDI input device hands every message to
// it as a MidiInputEvent, and it runs the input handler on the GUI thread, in order with the
// clicks and the step ticks.
//
// For the shell:
//   MidiInput input(state, dialogs);        // the device operations (an InputControl),
//                                           // made before the windows
//   new TMidCheckForm(state, input);        // sixth window; needs none of the others
//   form->inputHandler().set...(...)        // plug in the chord input, the auto notes, the
//                                           // keyboard display and the current-instrument
//                                           // panel once those exist
//   form->setShowWaiting(hook);             // how PLAY brings up the "WAITING!" window
// The form hands `input` its poster at once, and takes it back when it goes (closing the
// device), so `input` must outlive the form. Everything here runs on the GUI thread, except
// the function deliverer() returns.
#pragma once

#include <QEvent>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "core/program_state.h"
#include "live/handle_input.h"
#include "live/midi_input.h"
#include "live/midi_input_device.h"

class QPushButton;

namespace tunemate {

// One message from the keyboard, packed as status | data1 << 8 | data2 << 16.
class MidiInputEvent final : public QEvent {
  public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 0x3C3);
    explicit MidiInputEvent(uint32_t packed) : QEvent(kType), packed_(packed) {}
    uint32_t packed() const { return packed_; }

  private:
    uint32_t packed_;
};

class TMidCheckForm final : public QWidget {
    Q_OBJECT
  public:
    TMidCheckForm(ProgramState& state, MidiInput& input, QWidget* parent = nullptr);
    // Lets go of the device first, so nothing is posted to a window that is going.
    ~TMidCheckForm() override;

    InputHandler& inputHandler() { return handler_; }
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
    ProgramState& state_;
    MidiInput& input_;
    InputHandler handler_;
    std::function<void()> showWaiting_;
    QPushButton* playButton_ = nullptr;
    QPushButton* testButton_ = nullptr;
};

}  // namespace tunemate
