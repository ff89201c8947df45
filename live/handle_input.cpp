#include "live/handle_input.h"

#include "core/gm_short_names.h"
#include "live/through_notes.h"

namespace tunemate {

namespace {

// ComboPrograms entry of the program last received on the input (+ 1; 0 = none yet).
constexpr size_t kInputProgramEntry = 5;

}  // namespace

InputHandler::InputHandler(ProgramState& state) : state_(state) {}

void InputHandler::setChordInput(ChordInputPlug* plug) {
    chord_ = plug ? plug : &noChordInput_;
}

void InputHandler::setAutoNotes(AutoNotesPlug* plug) {
    autoNotes_ = plug ? plug : &noAutoNotes_;
}

void InputHandler::setKeyboardView(KeyboardView* view) {
    keyboards_ = {};
    keyboards_.add(view);
}

void InputHandler::setInstrumentView(InstrumentView* view) {
    instruments_ = {};
    instruments_.add(view);
}

int InputHandler::throughKind(int base) const {
    return base + (state_.input.ThroughChannel & 0x0F);
}

bool InputHandler::isChordKey(int channel, int key) const {
    return channel != state_.link.params().DrumChannel && key < state_.live.SplitPoint &&
           !state_.input.ChordInputSuspended;
}

void InputHandler::HandleInput(uint32_t packed) {
    const int status = static_cast<int>(packed & 0xF0);
    const int channel = static_cast<int>(packed & 0x0F);
    const int data1 = static_cast<int>((packed >> 8) & 0xFF);
    const int data2 = static_cast<int>((packed >> 16) & 0xFF);

    // Only channel messages with proper data bytes; system messages never get this far.
    if ((packed & 0x80) == 0 || status == 0xF0 || data1 > 0x7F || data2 > 0x7F) return;
    // After the drum stop the keyboard is silent until the next start. A key let go is still
    // let go: the chord and the through notes forget it, so that after the next start no key
    // counts as held that the player does not hold.
    if (state_.sequence.SequenceStopped) {
        if (status == 0x80 || (status == 0x90 && data2 == 0)) releaseWhileStopped(channel, data1);
        return;
    }

    Engine& engine = state_.link.engine();
    switch (status) {
        case 0xC0:
            // The player picks the melody's sound on the keyboard: remember it, show it, and
            // let it precede the next through key. Nothing sounds now.
            state_.input.ThroughProgram = static_cast<int8_t>(data1);
            instruments_.each([&](InstrumentView& v) { v.ShowCurrentInstrument(GmShortName(data1)); });
            state_.combo.ComboPrograms[kInputProgramEntry] = data1 + 1;
            return;
        case 0xB0:
            // Sustain pedal, modulation wheel, volume and the rest shape the melody the player
            // hears: they follow the melody to the through channel as what they are, control
            // changes. They are not keys, so neither the chord nor the keyboard display sees
            // them.
            engine.ShortMidiMsg(throughKind(kControlChangeKind), data1, data2);
            return;
        case 0xD0:
            // Channel pressure and the pitch-bend wheel bend and swell the melody, so they go
            // to the channel the melody sounds on, whatever channel they came in on.
            engine.ShortMidiMsg(throughKind(kChannelPressureKind), data1, 0);
            return;
        case 0xE0:
            engine.ShortMidiMsg(throughKind(kPitchBendKind), data1, data2);
            return;
        case 0xA0:
            keyPressure(channel, data1, data2);
            return;
        case 0x80:
            // A note-off is a release whatever release velocity the keyboard measured.
            keyEvent(channel, data1, 0);
            return;
        case 0x90:
            keyEvent(channel, data1, data2);
            return;
        default:
            return;
    }
}

void InputHandler::keyEvent(int channel, int key, int velocity) {
    // A release goes where its press went, whatever has moved since (the split point, the
    // transposition, the chord input's suspension).
    const int went = velocity == 0 ? LetGo(state_.held, channel, key) : HeldKeys::kUp;
    if (channel != state_.link.params().DrumChannel) {
        keyboards_.each([&](KeyboardView& v) { v.DisplayNote(key); });
        // The last key's velocity travels with the next Params call.
        state_.link.params().Value = static_cast<int8_t>(velocity);
        keyboards_.each([&](KeyboardView& v) { v.ShowKey(key % 12, velocity, channel); });
    }
    const bool chordKey =
        went == HeldKeys::kUp ? isChordKey(channel, key) : went == HeldKeys::kChordKey;
    if (chordKey) {
        // Left hand: the chord. The key itself is not played.
        if (velocity > 0) HoldChordKey(state_.held, channel, key);
        chord_->ChordInput(key % 12, velocity);
        return;
    }

    // Through: the melody, an octave or two up or down as the player chose; a release ends
    // the note its press sounded. A key that would land off the MIDI keyboard has no note to
    // play, so nothing of it goes out (neither its program change nor harmony notes under it).
    const int note = went >= 0 ? went : key + state_.live.ThroughTranspose;
    if (note < 0 || note > 127) return;

    Engine& engine = state_.link.engine();
    const int program = state_.combo.ComboPrograms[kInputProgramEntry];
    // Until the player has chosen a sound on the keyboard, the through channel keeps the one
    // it has: no program change goes out before the key.
    if (program > 0) engine.ShortMidiMsg(throughKind(kProgramChangeKind), program - 1, 0);
    // Press and release both leave as a note-on; the release with velocity 0.
    engine.ShortMidiMsg(throughKind(kNoteOnKind), note, velocity);
    if (velocity > 0) HoldMelodyKey(state_, channel, key, note);

    if (state_.input.AutoNotesOn) {
        state_.input.MelodyNote = static_cast<int16_t>(note);
        state_.input.MelodyVelocity = static_cast<int16_t>(velocity);
        state_.input.MelodyPending = false;
        autoNotes_->AutoNotes();
    }
    // The harmony goes with its melody key, also when the auto notes were switched off
    // while the key was down.
    if (velocity == 0) ReleaseHarmony(state_, note, kNoteOnKind);
    state_.input.MelodyPending = true;
}

void InputHandler::releaseWhileStopped(int channel, int key) {
    // Nothing sounds after the stop, so nothing is sent: the key is only forgotten.
    const int went = LetGo(state_.held, channel, key);
    if (went >= 0) {
        if (!MelodyIsHeld(state_.held, went)) ForgetHarmony(state_.held, went);
    } else if (went == HeldKeys::kChordKey || isChordKey(channel, key)) {
        chord_->ChordInput(key % 12, 0);
    }
}

void InputHandler::keyPressure(int channel, int key, int pressure) {
    // Polyphonic aftertouch belongs to the key held: on a melody key it follows that key's
    // note to the through channel, transposed the same way, so a key pressed harder swells
    // the note it sounds. The chord keys do not sound, so their pressure is dropped, and
    // pressure shows nothing on the keyboard display nor changes the chord.
    const int went = state_.held.Route[channel][key];
    if (went == HeldKeys::kChordKey || (went == HeldKeys::kUp && isChordKey(channel, key))) return;
    const int note = went >= 0 ? went : key + state_.live.ThroughTranspose;
    if (note < 0 || note > 127) return;
    state_.link.engine().ShortMidiMsg(throughKind(kKeyPressureKind), note, pressure);
}

}  // namespace tunemate
