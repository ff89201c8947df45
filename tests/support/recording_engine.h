// An Engine that records every call, in order, for exact call-sequence assertions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace tunemate::testing {

// One recorded call. Only the fields for its kind are set; the rest keep their zero or null
// defaults.
struct EngineCall {
    enum Kind { kMessagePost, kParams, kShortMidiMsg, kMidiPanic, kMidiOutTest, kHold, kEndHold } kind;
    EngineParams params{};                 // for kParams
    // `kind_` holds the first argument of ShortMidiMsg and is separate from the enum field `kind`.
    int32_t kind_ = 0, data1 = 0, data2 = 0;  // for kShortMidiMsg
    void* window = nullptr;                // for kMessagePost
    uint64_t tag = 0;                      // for kHold
};

class RecordingEngine final : public Engine {
public:
    void MessagePost(void* window) override {
        // Aggregate initialisation fills the fields in order, so three zeros come before `window`
        // in the sixth field.
        calls.push_back({EngineCall::kMessagePost, {}, 0, 0, 0, window});
    }
    // The parameters are copied into the record, so later changes to the caller's object do not
    // alter it.
    void Params(const EngineParams& p) override { calls.push_back({EngineCall::kParams, p}); }
    void ShortMidiMsg(int32_t k, int32_t d1, int32_t d2) override {
        calls.push_back({EngineCall::kShortMidiMsg, {}, k, d1, d2});
    }
    void MidiPanic() override { calls.push_back({EngineCall::kMidiPanic}); }
    void MidiOutTest() override { calls.push_back({EngineCall::kMidiOutTest}); }
    // Answers from `outputLost` and records no call.
    bool OutputLost() const override { return outputLost; }
    // `tag` is set after construction because it comes after `window` in field order.
    void HoldForStep(uint64_t tag) override {
        EngineCall call{EngineCall::kHold};
        call.tag = tag;
        calls.push_back(call);
    }
    void EndHold() override { calls.push_back({EngineCall::kEndHold}); }
    bool outputLost = false;  // what the output's state reads

    // One short line per call: "Params 253", "Short 16 60 100", "Panic", "Post", "Test",
    // "Hold 7", "EndHold".
    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            switch (c.kind) {
                case EngineCall::kMessagePost: out.push_back("Post"); break;
                case EngineCall::kParams:
                    // Only Command is shown; to check the other parameter fields, read `calls`.
                    out.push_back("Params " + std::to_string(c.params.Command));
                    break;
                case EngineCall::kShortMidiMsg:
                    out.push_back("Short " + std::to_string(c.kind_) + " " +
                                  std::to_string(c.data1) + " " + std::to_string(c.data2));
                    break;
                case EngineCall::kMidiPanic: out.push_back("Panic"); break;
                case EngineCall::kMidiOutTest: out.push_back("Test"); break;
                case EngineCall::kHold: out.push_back("Hold " + std::to_string(c.tag)); break;
                case EngineCall::kEndHold: out.push_back("EndHold"); break;
            }
        }
        return out;
    }
    // Empties the recorded calls only; `outputLost` keeps its value.
    void clear() { calls.clear(); }

    std::vector<EngineCall> calls;
};

}  // namespace tunemate::testing
