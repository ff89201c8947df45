// The input handler: sorts every message from the player's keyboard into program changes,
// chord input (left hand, below the split point) and through keys (the melody), which go
// out at once on the through channel. Runs on the GUI thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/program_state.h"
#include "core/view_list.h"

namespace tunemate {

// Where a key below the split point goes. This base holds the key back and does nothing
// else; the chord recognition overrides it.
class ChordInputPlug {
  public:
    virtual ~ChordInputPlug() = default;
    // pitchClass 0..11 (C..B); velocity 0 is a release.
    virtual void ChordInput(int pitchClass, int velocity) {
        (void)pitchClass;
        (void)velocity;
    }
};

// The harmony notes under each through key while AutoNotesOn is set. This base adds none.
class AutoNotesPlug {
  public:
    virtual ~AutoNotesPlug() = default;
    virtual void AutoNotes() {}
};

// The keyboard display: every key event on a channel other than the drum channel.
class KeyboardView {
  public:
    virtual ~KeyboardView() = default;
    // The key number as played, before transposition.
    virtual void DisplayNote(int key) { (void)key; }
    // pitchClass 0..11, velocity 0 for a release, channel 0..15.
    virtual void ShowKey(int pitchClass, int velocity, int channel) {
        (void)pitchClass;
        (void)velocity;
        (void)channel;
    }
};

// The combo screen's current-instrument panel.
class InstrumentView {
  public:
    virtual ~InstrumentView() = default;
    virtual void ShowCurrentInstrument(std::string_view shortName) { (void)shortName; }
};

class InputHandler {
  public:
    // `state` must outlive the handler.
    explicit InputHandler(ProgramState& state);

    // The pieces filled in by other parts of the program; null puts back the do-nothing
    // default. Each must outlive the handler or be unplugged first.
    void setChordInput(ChordInputPlug* plug);
    void setAutoNotes(AutoNotesPlug* plug);
    // The screens that show the keys and the through instrument. add* registers one more;
    // set* makes `view` the only one (null: none).
    void addKeyboardView(KeyboardView* view) { keyboards_.add(view); }
    void removeKeyboardView(KeyboardView* view) { keyboards_.remove(view); }
    void addInstrumentView(InstrumentView* view) { instruments_.add(view); }
    void removeInstrumentView(InstrumentView* view) { instruments_.remove(view); }
    void setKeyboardView(KeyboardView* view);
    void setInstrumentView(InstrumentView* view);

    // One message from the keyboard, packed as status | key << 8 | velocity << 16.
    void HandleInput(uint32_t packed);

  private:
    void keyEvent(int channel, int key, int velocity);
    void releaseWhileStopped(int channel, int key);
    void keyPressure(int channel, int key, int pressure);
    bool isChordKey(int channel, int key) const;
    int throughKind(int base) const;

    ProgramState& state_;
    ChordInputPlug noChordInput_;
    AutoNotesPlug noAutoNotes_;
    ChordInputPlug* chord_ = &noChordInput_;
    AutoNotesPlug* autoNotes_ = &noAutoNotes_;
    ViewList<KeyboardView> keyboards_;
    ViewList<InstrumentView> instruments_;
};

}  // namespace tunemate
