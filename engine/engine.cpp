/*
 * BeatlinkEngine forwards each Engine call unchanged to the matching libbeatlink function.
 * EngineLink owns the one EngineParams record, sends it through its Engine, and after a command
 * returns Command to kUpdate. Under kUpdate it swaps in the stored cell value for the call only.
 */
#include "engine/engine.h"

#include "beatlink/beatlink.h"

namespace tunemate {

void BeatlinkEngine::MessagePost(void* window) {
    ::MessagePost(window);
}

// Row and Command are unsigned in the record but travel as int8_t, so values above 127 arrive
// negative: command 253 travels as -3.
void BeatlinkEngine::Params(const EngineParams& p) {
    ::Params(p.Channel, p.DrumChannel, p.Value, p.MidiInDevice, p.MidiOutDevice, p.Setting, p.Tempo,
             p.Reserved, static_cast<int8_t>(p.Row), p.Column, static_cast<int8_t>(p.Command));
}

void BeatlinkEngine::ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2) {
    ::ShortMidiMsg(kind, data1, data2);
}

void BeatlinkEngine::MidiPanic() {
    ::MidiPanic();
}

void BeatlinkEngine::MidiOutTest() {
    ::MidiOutTest();
}

void BeatlinkEngine::HoldForStep(uint64_t tag) {
    ::BeatlinkHoldForStep(tag);
}

void BeatlinkEngine::EndHold() {
    ::BeatlinkEndHold();
}

bool BeatlinkEngine::OutputLost() const {
    return BeatlinkOutputState() == BEATLINK_OUTPUT_LOST;
}

// The reader's int32_t result is cut to one signed byte.
int8_t EngineLink::storedCell() const {
    if (!readCell_) return 0;
    // The library reads Column as an unsigned byte: drum 200 travels as -56.
    const int column = static_cast<uint8_t>(params_.Column);
    return static_cast<int8_t>(readCell_(params_.Row, column));
}

// Value is swapped only for the call, so a Value set by the combo volume or a live key stays in
// the record. Other commands go out as they are and leave the record at kUpdate.
void EngineLink::send() {
    if (params_.Command == kUpdate) {
        const int8_t value = params_.Value;
        params_.Value = storedCell();
        engine_.Params(params_);
        params_.Value = value;
    } else {
        engine_.Params(params_);
        params_.Command = kUpdate;
    }
}

void EngineLink::sendCommand(uint8_t command) {
    params_.Command = command;
    send();
}

// Calls Params directly instead of send, so this Value is not replaced by the stored cell. Only
// the low byte of the step survives: step 300 writes row 44.
void EngineLink::writeCell(int step, int drum, int value) {
    params_.Value = static_cast<int8_t>(value);
    params_.Row = static_cast<uint8_t>(step % 256);
    params_.Column = static_cast<int8_t>(drum);
    params_.Command = kUpdate;
    engine_.Params(params_);
}

// The flag keeps 248 from being sent twice in a row; releaseOutput does the same for 247.
void EngineLink::takeOutput() {
    if (holdsOutput_) return;
    sendCommand(kTakeOutput);
    holdsOutput_ = true;
}

void EngineLink::releaseOutput() {
    if (!holdsOutput_) return;
    sendCommand(kReleaseOutput);
    holdsOutput_ = false;
}

}  // namespace tunemate
