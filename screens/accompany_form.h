// Object "AccompanyForm": the keyboard display, a strip along the bottom of the screen with one
// octave of note buttons laid out like a piano's keys, lit while a key of that pitch class
// sounds, and the channel and key number of the last key. It floats over the main screen,
// where the MIDI input set-up brings it up, and stays there until the program ends.
#pragma once

#include <QRect>
#include <QWidget>
#include <array>

#include "live/key_display.h"

class QLabel;
class QPushButton;

namespace tunemate {

class TuneMate;

// All calls on the GUI thread.
class TAccompanyForm final : public QWidget, private KeyDisplayView {
    Q_OBJECT
  public:
    explicit TAccompanyForm(TuneMate& program, QWidget* parent = nullptr);
    ~TAccompanyForm() override;

    // Where the strip stands on a screen whose free area is `area`: along its bottom, as high
    // above it as on an 800 x 600 screen (top 434), whatever the screen's height.
    static QRect PlaceOn(const QRect& area);

    // The click handler of the note button of a pitch class 0..11 (CnoteClick .. BnoteClick).
    void NoteClick(int pitchClass);

  private:
    // KeyDisplayView.
    void paintNote(int pitchClass, NoteColour colour) override;
    void showChannel(int channel) override;
    void showKeyNumber(int key) override;

    TuneMate& program_;
    KeyDisplay keys_;
    std::array<QPushButton*, 12> notes_{};
    QLabel* channelNumber_ = nullptr;
    QLabel* displayNote_ = nullptr;
};

}  // namespace tunemate
