/*
 * Shows key events on the note buttons, channel and key number. ShowKey keeps the velocity in
 * DisplayVelocity, and that velocity picks the colour both for its own button and for any later
 * NoteClick repaint.
 */
#include "live/key_display.h"

namespace tunemate {

void KeyDisplay::DisplayNote(int key) {
    view_.showKeyNumber(key);
}

void KeyDisplay::ShowKey(int pitchClass, int velocity, int channel) {
    state_.input.DisplayVelocity = velocity;
    state_.link.params().Value = static_cast<int8_t>(velocity & 0xFF);
    view_.showChannel((channel & 0x0F) + 1);
    paint(pitchClass);
}

void KeyDisplay::NoteClick(int pitchClass) {
    paint(pitchClass);
}

void KeyDisplay::paint(int pitchClass) {
    // Pitch classes outside the twelve buttons are ignored.
    if (pitchClass < 0 || pitchClass >= static_cast<int>(kNoteButtons.size())) return;
    view_.paintNote(pitchClass, state_.input.DisplayVelocity != 0 ? NoteColour::kSounding
                                                                  : NoteColour::kReleased);
}

}  // namespace tunemate
