// The keyboard display: one octave of note buttons, lit while a key of that pitch class
// sounds and dark again when it is released (the last event of a pitch class wins), with the
// channel and the key number of the last key. Fed by the input handler with every key on a
// channel other than the drum channel; it changes nothing of the music.
#pragma once

#include <array>
#include <string_view>

#include "core/program_state.h"
#include "live/handle_input.h"

namespace tunemate {

// The note buttons by pitch class 0..11 (C..B).
inline constexpr std::array<std::string_view, 12> kNoteButtons{
    "Cnote",  "Csnote", "Dnote",  "Dsnote", "Enote",  "Fnote",
    "Fsnote", "Gnote",  "Gsnote", "Anote",  "Asnote", "Bnote"};

// The caption colour of a note button: yellow while its key sounds, red once released.
enum class NoteColour { kSounding, kReleased };

// What the keyboard display shows. All calls on the GUI thread.
class KeyDisplayView {
  public:
    virtual ~KeyDisplayView() = default;
    virtual void paintNote(int pitchClass, NoteColour colour) = 0;
    // ChannelNumber: the channel as the player counts it, 1..16.
    virtual void showChannel(int channel) = 0;
    // DisplayNote: the key number as played.
    virtual void showKeyNumber(int key) = 0;
};

// Registered with the input handler as one of its keyboard views. All calls on the GUI thread.
class KeyDisplay final : public KeyboardView {
  public:
    // Both must outlive this object.
    KeyDisplay(ProgramState& state, KeyDisplayView& view) : state_(state), view_(view) {}

    void DisplayNote(int key) override;
    // Keeps the velocity (also in EngineParams' Value, which travels with the next Params
    // call), shows the channel and paints the pitch class's button.
    void ShowKey(int pitchClass, int velocity, int channel) override;
    // A note button was clicked: it is painted after the last velocity shown.
    void NoteClick(int pitchClass);

  private:
    void paint(int pitchClass);

    ProgramState& state_;
    KeyDisplayView& view_;
};

}  // namespace tunemate
