/*
 * Turns the program's C calls into changes of settings, the drum copy, the output switch and the
 * step clock. `params` always applies channel, drum channel and tempo first, then runs one command
 * or writes one drum cell. Short messages open on `holdForStep` collect in `held_` until `endHold`
 * hands them to the clock with their tag. Every other path that sends anything first calls
 * `sendHeldFirst`, so messages leave in call order. Stop, panic and system reset discard the held
 * messages instead of sending them.
 */
#include "beatlink/library.h"

#include <algorithm>

namespace beatlink {

namespace {

constexpr int kChannels = 16;
constexpr int64_t kTestChordNs = 500'000'000;
constexpr int kTestChord[] = {60, 64, 67};
constexpr int kTestVelocity = 100;

// A channel outside 0..15 leaves the stored setting unchanged in `update`, and `command` sends no
// channel pan for it.
bool isChannel(int8_t channel) {
    return channel >= 0 && channel < kChannels;
}

}  // namespace

Library& Library::instance() {
    static Library library;
    return library;
}

void Library::params(int8_t channel, int8_t drumChannel, int8_t value, int8_t midiOutDevice,
                     int8_t setting, uint32_t tempo, int8_t row, int8_t column, int8_t command) {
    // Every call carries the whole record: tempo, channels and device are taken each time.
    const uint8_t code = static_cast<uint8_t>(command);
    // Commands from BEATLINK_CHANNEL_PAN upward flush what is held, except the quantise pair and
    // clear, which send nothing. Stop and through-conflict discard the held messages instead.
    if (code >= BEATLINK_CHANNEL_PAN && code != BEATLINK_QUANTISE_ON &&
        code != BEATLINK_QUANTISE_OFF && code != BEATLINK_CLEAR) {
        sendHeldFirst(code != BEATLINK_STOP && code != BEATLINK_THROUGH_CONFLICT);
    }
    // This runs before the command, so BEATLINK_TAKE_OUTPUT reads the drum channel this same call
    // carried.
    update(channel, drumChannel, tempo);
    if (code != BEATLINK_UPDATE) {
        this->command(code, channel, setting, midiOutDevice, static_cast<uint8_t>(column));
    } else {
        // Every command 0 writes the cell: the program's plain updates carry the value the
        // cell already has. Velocities beyond 127 (bytes 128..255 from a file) play at 127.
        const uint8_t velocity = std::min<uint8_t>(static_cast<uint8_t>(value), 127);
        // Row and column go through as bytes: a row of -1 becomes step 255, still below kSteps
        // (256). Columns from 101 (kDrums) up are ignored by the drum copy.
        drums_.setVelocity(static_cast<uint8_t>(row), static_cast<uint8_t>(column), velocity);
    }
}

void Library::update(int8_t channel, int8_t drumChannel, uint32_t tempo) {
    if (isChannel(channel)) settings_.channel.store(static_cast<uint8_t>(channel));
    // `exchange` returns the old value, so the output is told only when the drum channel really
    // changes. It is not told when the same one repeats.
    if (isChannel(drumChannel) && settings_.drumChannel.exchange(drumChannel) != drumChannel) {
        output_.setDrumChannel(drumChannel);
    }
    // A tempo above the cap plays at the cap, and the clock hears of a tempo only when it changes.
    tempo = std::min(tempo, Settings::kMaxTempo);
    if (settings_.tempo.exchange(tempo) != tempo) clock_.tempoChanged();
}

void Library::command(uint8_t code, int8_t channel, int8_t setting, int8_t midiOutDevice,
                      uint8_t column) {
    // Codes 1..8 set the bar count and return before the pan value is computed.
    if (code >= 1 && code <= 8) {  // the number of bars in the loop
        settings_.bars.store(code);
        return;
    }
    // `setting` is a signed byte, so only 0..127 passes unchanged and negatives become 0.
    const uint8_t pan = clampData(setting);
    switch (code) {
        case BEATLINK_CHANNEL_PAN:
            if (isChannel(channel)) clock_.sendPan(channel, pan);
            break;
        case BEATLINK_STOP:
        case BEATLINK_THROUGH_CONFLICT:
            clock_.stop();
            output_.releaseSounding();
            break;
        case BEATLINK_RELEASE_OUTPUT:
            output_.release();
            break;
        case BEATLINK_TAKE_OUTPUT:
            output_.take(midiOutDevice, wavPath_, settings_.drumChannel.load());
            clock_.forgetPans();
            break;
        case BEATLINK_QUANTISE_ON:
        case BEATLINK_QUANTISE_OFF:
            settings_.quantise.store(code == BEATLINK_QUANTISE_ON);
            break;
        case BEATLINK_CLEAR:
            drums_.clear();
            break;
        case BEATLINK_START:
            clock_.start();
            break;
        case BEATLINK_DRUM_PAN:
            drums_.setPan(column, pan);
            break;
        case BEATLINK_TIME_SIGNATURE:
            // A setting of 0 selects waltz time, and any other value clears it.
            settings_.waltz.store(setting == 0);
            break;
        default:
            break;  // no such command
    }
}

void Library::shortMessage(int32_t kind, int32_t data1, int32_t data2) {
    if (const auto message = channelMessage(kind, data1, data2)) {
        // Once `held_` reaches StepClock::kMaxHeld, the hold is flushed and closed. This message
        // and the rest of the hold then go straight out.
        if (holding_ && held_.size() < StepClock::kMaxHeld) {
            held_.push_back(*message);
            return;
        }
        sendHeldFirst();
        output_.send(*message);
    } else if (const auto code = resetCode(kind)) {
        // A system reset discards what is held, while the other three resets send it first.
        sendHeldFirst(*code != ResetCode::kSystemReset);
        reset(*code);
    }
}

// A hold still open is flushed first, so two holds never merge under one tag.
void Library::holdForStep(uint64_t tag) {
    sendHeldFirst();
    holding_ = true;
    holdTag_ = tag;
}

void Library::endHold() {
    if (!holding_) return;
    holding_ = false;
    clock_.handOver(held_.data(), held_.size(), holdTag_);
    held_.clear();
}

// Whether or not a hold is open, the clock's own held messages are sent or dropped along with
// ours.
void Library::sendHeldFirst(bool keep) {
    if (holding_) {
        holding_ = false;
        if (keep) {
            clock_.sendHeldNow();
            for (const MidiMessage& m : held_) output_.send(m);
        }
        held_.clear();
    }
    if (keep) {
        clock_.sendHeldNow();
    } else {
        clock_.dropHeld();
    }
}

void Library::reset(ResetCode code) {
    switch (code) {
        case ResetCode::kResetControllers:
            controlAll(midi::kResetAllControllers);
            break;
        case ResetCode::kAllNotesOff:
            controlAll(midi::kAllNotesOff);
            break;
        case ResetCode::kAllSoundOff:
            controlAll(midi::kAllSoundOff);
            output_.silence();
            break;
        case ResetCode::kSystemReset:  // everything at once; no 0xFF goes out
            // The clock's drum notes are released before the controller messages go out on all 16
            // channels.
            clock_.releaseDrumNotes();
            controlAll(midi::kAllSoundOff);
            controlAll(midi::kAllNotesOff);
            controlAll(midi::kResetAllControllers);
            output_.releaseSounding();
            output_.silence();
            break;
    }
}

void Library::controlAll(uint8_t controller) {
    for (int channel = 0; channel < kChannels; ++channel) {
        output_.send(midi::control(channel, controller, 0));
    }
}

void Library::panic() {
    // Panic discards held messages, then sends 48 controller messages, three on each of the 16
    // channels.
    sendHeldFirst(false);
    clock_.releaseDrumNotes();
    for (int channel = 0; channel < kChannels; ++channel) {
        output_.send(midi::control(channel, midi::kAllSoundOff, 0));
        output_.send(midi::control(channel, midi::kAllNotesOff, 0));
        output_.send(midi::control(channel, midi::kSustain, 0));
    }
    // Then each note still sounding by name, whatever its key: a receiver that ignores the
    // controllers above is silenced too.
    output_.releaseSounding();
    output_.silence();
}

// Plays a three-note chord on the current channel at velocity 100, and leaves each note-off to the
// clock, due 0.5 s later.
void Library::outputTest() {
    sendHeldFirst();
    const int channel = settings_.channel.load();
    for (int key : kTestChord) {
        output_.send(midi::noteOn(channel, key, kTestVelocity));
        clock_.noteOffLater(channel, key, kTestChordNs);
    }
}

void Library::setCapture(bool on) {
    sendHeldFirst();
    // Pans are forgotten after the output changes, as with BEATLINK_TAKE_OUTPUT.
    output_.setCapture(on, wavPath_, settings_.drumChannel.load());
    clock_.forgetPans();
}

}  // namespace beatlink
