// The seam between the program and beatlink: the five calls. The real engine calls the
// library; tests use a recording engine that keeps every call.
#pragma once

#include <cstdint>

#include "engine/engine_params.h"

namespace tunemate {

class Engine {
public:
    virtual ~Engine() = default;
    virtual void MessagePost(void* window) = 0;
    virtual void Params(const EngineParams& params) = 0;
    virtual void ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2) = 0;
    virtual void MidiPanic() = 0;
    virtual void MidiOutTest() = 0;
};

// The real one: every call goes straight to libbeatlink.
class BeatlinkEngine final : public Engine {
public:
    void MessagePost(void* window) override;
    void Params(const EngineParams& params) override;
    void ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2) override;
    void MidiPanic() override;
    void MidiOutTest() override;
};

// The program's side of the link: the one EngineParams record and the engine it goes to.
// "Send" is a Params call with the command as it stands, after which the command is 0.
class EngineLink {
public:
    explicit EngineLink(Engine& engine) : engine_(engine) {}

    EngineParams& params() { return params_; }
    const EngineParams& params() const { return params_; }
    Engine& engine() { return engine_; }

    // Params with the command field unchanged, then Command = 0.
    void send();
    // Command = c, Params, Command = 0.
    void sendCommand(uint8_t command);
    // Writes one cell of beatlink's drum copy: Value, Row (step modulo 256), Column; send.
    void writeCell(int step, int drum, int value);

    // 248: take MidiOutDevice again, only while the library does not hold the output.
    void takeOutput();
    // 247: release the output device, only while the library holds it.
    void releaseOutput();
    bool holdsOutput() const { return holdsOutput_; }

private:
    Engine& engine_;
    EngineParams params_;
    bool holdsOutput_ = false;  // EngineHoldsOutput
};

}  // namespace tunemate
