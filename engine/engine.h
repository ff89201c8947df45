// The seam between the program and beatlink: the five calls. The real engine calls the
// library; tests use a recording engine that keeps every call.
#pragma once

#include <cstdint>
#include <functional>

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
    // True while the output device is gone (its server stopped, its port vanished); the
    // library takes it back by its name once it is there again.
    virtual bool OutputLost() const { return false; }
    // The ShortMidiMsg calls between these two go out with the drums of the step that has
    // `tag`, right after its drum notes (or at once when it has sounded already).
    virtual void HoldForStep(uint64_t /*tag*/) {}
    virtual void EndHold() {}
};

// The reset sequence of the output: reset all controllers, system reset, all notes off, omni
// on, each as ShortMidiMsg with data 0, 0.
inline constexpr int32_t kResetSequence[] = {0x79, 0xFF, 0x7F, 0x7D};
inline void SendResetSequence(Engine& engine) {
    for (int32_t kind : kResetSequence) engine.ShortMidiMsg(kind, 0, 0);
}

// The real one: every call goes straight to libbeatlink.
class BeatlinkEngine final : public Engine {
  public:
    void MessagePost(void* window) override;
    void Params(const EngineParams& params) override;
    void ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2) override;
    void MidiPanic() override;
    void MidiOutTest() override;
    bool OutputLost() const override;
    void HoldForStep(uint64_t tag) override;
    void EndHold() override;
};

// The program's side of the link: the one EngineParams record and the engine it goes to.
// "Send" is a Params call with the command as it stands, after which the command is 0.
//
// beatlink writes the cell at Row, Column with Value under every command 0. A plain update
// (tempo, channels, devices) leaves Row, Column and Value as earlier calls set them, and
// Value is also written by the combo volume bar and by every live key; so a plain update
// carries the value the program has stored in the cell that Row and Column name, read
// through the cell reader, and the library's copy stays as it is. The record keeps its own
// Value.
class EngineLink {
  public:
    // The velocity the program has stored at drum step `row`, drum `column` (both 0..255).
    using CellReader = std::function<int32_t(int row, int column)>;

    explicit EngineLink(Engine& engine) : engine_(engine) {}

    // Where plain updates read the stored cell; set once by the owner of the drum grid.
    // Without a reader every cell reads as empty.
    void readCellsFrom(CellReader reader) { readCell_ = std::move(reader); }

    EngineParams& params() { return params_; }
    const EngineParams& params() const { return params_; }
    Engine& engine() { return engine_; }

    // Params with the command field unchanged, then Command = 0. Under command 0 the call
    // carries the stored cell at Row, Column in place of Value.
    void send();
    // Command = c, Params, Command = 0.
    void sendCommand(uint8_t command);
    // Writes one cell of beatlink's drum copy: Value, Row (step modulo 256), Column, and a
    // command-0 call that carries this Value as it is. The grid must hold `value` already,
    // so that later plain updates carry it too.
    void writeCell(int step, int drum, int value);

    // 248: take MidiOutDevice again, only while the library does not hold the output.
    void takeOutput();
    // 247: release the output device, only while the library holds it.
    void releaseOutput();
    bool holdsOutput() const { return holdsOutput_; }

  private:
    // The stored value of the cell that Row and Column name, as one signed byte.
    int8_t storedCell() const;

    Engine& engine_;
    CellReader readCell_;
    EngineParams params_;
    bool holdsOutput_ = false;  // EngineHoldsOutput
};

}  // namespace tunemate
