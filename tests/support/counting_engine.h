// The five library calls, counted and dropped: for runs that time the program itself.
#pragma once

#include "engine/engine.h"

namespace tunemate::testing {

class CountingEngine final : public Engine {
  public:
    void MessagePost(void*) override { ++calls; }
    void Params(const EngineParams&) override { ++calls; }
    void ShortMidiMsg(int32_t, int32_t, int32_t) override { ++calls; }
    void MidiPanic() override { ++calls; }
    void MidiOutTest() override { ++calls; }
    long calls = 0;
};

}  // namespace tunemate::testing
