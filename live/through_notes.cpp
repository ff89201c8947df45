#include "live/through_notes.h"

namespace tunemate {

namespace {

bool OnKeyboard(int key) {
    return key >= 0 && key <= 127;
}

bool ValidKey(int channel, int key) {
    return channel >= 0 && channel < 16 && OnKeyboard(key);
}

int32_t ThroughChannel(const ProgramState& state) {
    return state.input.ThroughChannel & 0x0F;
}

}  // namespace

void HoldChordKey(HeldKeys& held, int channel, int key) {
    if (!ValidKey(channel, key)) return;
    LetGo(held, channel, key);  // struck again without a release: it stays one key
    held.Route[channel][key] = HeldKeys::kChordKey;
}

void HoldMelodyKey(ProgramState& state, int channel, int key, int note) {
    HeldKeys& held = state.held;
    if (!ValidKey(channel, key) || !OnKeyboard(note)) return;
    LetGo(held, channel, key);  // struck again without a release: it now sounds `note` only
    if (held.MelodyHeld[note] == 0 && held.HarmonyOf[note].count > 0) {
        ReleaseHarmony(state, note, kNoteOffKind);
        ForgetHarmony(held, note);
    }
    held.Route[channel][key] = static_cast<int8_t>(note);
    if (held.MelodyHeld[note] < 255) ++held.MelodyHeld[note];
}

int LetGo(HeldKeys& held, int channel, int key) {
    if (!ValidKey(channel, key)) return HeldKeys::kUp;
    int8_t& route = held.Route[channel][key];
    const int went = route;
    route = HeldKeys::kUp;
    if (went >= 0 && held.MelodyHeld[went] > 0) --held.MelodyHeld[went];
    return went;
}

bool MelodyIsHeld(const HeldKeys& held, int note) {
    return OnKeyboard(note) && held.MelodyHeld[note] > 0;
}

void StrikeHarmony(ProgramState& state, int melody, int key, int velocity) {
    if (!OnKeyboard(melody) || !OnKeyboard(key)) return;
    HeldKeys::Harmony& harmony = state.held.HarmonyOf[melody];
    if (harmony.contains(key)) return;
    // Never start a note that could not be ended (cannot happen: see HeldKeys::Harmony).
    if (harmony.count >= HeldKeys::Harmony::kMost) return;
    harmony.keys[harmony.count++] = static_cast<uint8_t>(key);
    state.link.engine().ShortMidiMsg(ThroughChannel(state) + kNoteOnKind, key, velocity);
}

void ReleaseHarmony(ProgramState& state, int melody, int32_t kind) {
    if (!OnKeyboard(melody)) return;
    HeldKeys::Harmony& harmony = state.held.HarmonyOf[melody];
    Engine& engine = state.link.engine();
    bool onMelody = false;
    for (int i = 0; i < harmony.count; ++i) {
        const int key = harmony.keys[static_cast<size_t>(i)];
        if (key == melody) {
            onMelody = true;
            continue;
        }
        engine.ShortMidiMsg(ThroughChannel(state) + kind, key, 0);
    }
    harmony.count = 0;
    // The melody's own note is still listed while its key is down, so that a new voicing
    // does not strike it again.
    if (onMelody && MelodyIsHeld(state.held, melody)) {
        harmony.keys[harmony.count++] = static_cast<uint8_t>(melody);
    }
}

void ForgetHarmony(HeldKeys& held, int melody) {
    if (OnKeyboard(melody)) held.HarmonyOf[melody].count = 0;
}

}  // namespace tunemate
