// What the keys down sound: the route each key took when it was pressed, the through note it
// sounds and the harmony notes under each melody note, so that every release ends exactly
// what its press started and no harmony note is struck twice without a release between.
// GUI thread only, like the input handler and the combo step.
#pragma once

#include <cstdint>

#include "core/program_state.h"

namespace tunemate {

// A key pressed that the chord takes.
void HoldChordKey(HeldKeys& held, int channel, int key);

// A key pressed that sounds through note `note` (0..127). Harmony still listed under that
// note with no key down to end it (its release was lost) goes off first.
void HoldMelodyKey(ProgramState& state, int channel, int key, int note);

// A key let go: where its press went, HeldKeys::kUp when the press was not taken. The key is
// up afterwards.
int LetGo(HeldKeys& held, int channel, int key);

// Whether a key down sounds through note `note`.
bool MelodyIsHeld(const HeldKeys& held, int note);

// Strikes harmony note `key` under melody note `melody` on the through channel. A note that
// already sounds under that melody rings on and is not struck again; a key off the MIDI
// keyboard sounds nothing.
void StrikeHarmony(ProgramState& state, int melody, int key, int velocity);

// Ends the harmony under `melody`, in the order struck, each with a message of `kind` (note-off
// or note-on) on the through channel at velocity 0. A harmony note on the melody key itself
// is the melody's own note: it is left to the melody's key (and stays listed while that key
// is down).
void ReleaseHarmony(ProgramState& state, int melody, int32_t kind);

// Forgets the harmony under `melody` without sending anything: after the stop nothing sounds.
void ForgetHarmony(HeldKeys& held, int melody);

}  // namespace tunemate
