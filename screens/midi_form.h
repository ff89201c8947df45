// Object "MidiForm": the MIDI file player window, floating over the main screen. It lists the
// standard MIDI files of the "MidiFile" folder.
#pragma once

#include <QWidget>

class QCloseEvent;

namespace tunemate {

struct ProgramState;

class TMidiForm final : public QWidget {
    Q_OBJECT
  public:
    explicit TMidiForm(const ProgramState& state, QWidget* parent = nullptr);

    // Lists the MIDI files of the home folder's "MidiFile" folder again.
    void fillFileList();

  protected:
    // Only the program shows and hides this window; the window system cannot close it.
    void closeEvent(QCloseEvent* event) override;

  private:
    const ProgramState& state_;
};

}  // namespace tunemate
