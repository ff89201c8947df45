// Object "MidiForm": the MIDI file player window, floating over the main screen. It lists the
// standard MIDI files of the "MidiFile" folder.
#pragma once

#include <QWidget>

#include "ui/controls.h"

namespace tunemate {

struct ProgramState;

class TMidiForm final : public ui::Screen {
    Q_OBJECT
  public:
    explicit TMidiForm(const ProgramState& state, QWidget* parent = nullptr);

    // Lists the MIDI files of the home folder's "MidiFile" folder again.
    void fillFileList();

  private:
    const ProgramState& state_;
};

}  // namespace tunemate
