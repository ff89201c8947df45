// What the band played through the real libbeatlink, step by step, decided by the order of
// events rather than by the clock: the program's own notes are noted with the step whose
// StepTick it was handling when it sent them; the library's drum hits belong to the step
// whose tick the clock thread posted right after sounding them.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "screens/drum_tab_screen.h"
#include "support/beatlink_capture.h"
#include "ui/posted_message.h"

namespace tunemate::testing {

// beatlink's poster for the tests: every StepTick is stamped in PostedTicks() as the clock
// thread posts it, then handed on to the drum tabs window.
inline void StampAndPost(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    PostedTicks().record(message, wparam);
    TDrumTab::PostStepTick(window, message, wparam, lparam);
}

// Runs the event loop until `ticks` steps have been posted; false when a generous time is up.
inline bool RunSteps(size_t ticks) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PostedTicks().count() < ticks) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs the event loop for a while.
inline void RunFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A key on MIDI channel 1 as the keyboard delivers it (velocity 0: its release).
inline void PlayKey(const std::function<void(uint32_t)>& keyboard, int key, int velocity) {
    keyboard(0x90u | static_cast<uint32_t>(key) << 8 | static_cast<uint32_t>(velocity) << 16);
}

// A note-on, with the step it was played at.
struct StepNote {
    int step;
    int channel;
    int key;
    int velocity;
};

// The real library, with every note-on the program sends noted with the step being handled
// (-1 before the first step, e.g. a through key between steps is noted with the last one).
class StepNotingEngine final : public Engine {
  public:
    void MessagePost(void* window) override { real_.MessagePost(window); }
    void Params(const EngineParams& params) override { real_.Params(params); }
    void ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2) override {
        if (kind >= 16 && kind < 32 && data2 > 0) notes.push_back({step, kind - 16, data1, data2});
        real_.ShortMidiMsg(kind, data1, data2);
    }
    void MidiPanic() override { real_.MidiPanic(); }
    void MidiOutTest() override { real_.MidiOutTest(); }
    void HoldForStep(uint64_t tag) override { real_.HoldForStep(tag); }
    void EndHold() override { real_.EndHold(); }

    int step = -1;
    std::vector<StepNote> notes;

  private:
    BeatlinkEngine real_;
};

// Sets the engine's step as each StepTick (or the StepPrepare ahead of it) reaches the window
// (the drum tabs screen), before the window hands it to the program.
class StepFollower final : public QObject {
  public:
    StepFollower(QWidget* stepWindow, StepNotingEngine& engine) : engine_(engine) {
        stepWindow->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (const auto* tick = ui::PostedMessage::As(event, ui::PostedMessage::kStepTick)) {
            engine_.step = static_cast<int>(tick->value());
        } else if (const auto* prepare =
                       ui::PostedMessage::As(event, ui::PostedMessage::kStepPrepare)) {
            engine_.step = static_cast<int>(prepare->value());
        }
        return false;
    }

  private:
    StepNotingEngine& engine_;
};

// The note-ons the library sounded on `channel` (its drum hits), each under the step whose
// tick the clock thread posted next: it sounds a step's hits, then posts the step.
inline std::vector<StepNote> LibraryNotes(const std::vector<BeatlinkMessage>& captured,
                                          const TickLog& ticks, int channel) {
    std::vector<StepNote> out;
    size_t tick = 0;
    for (const BeatlinkMessage& m : captured) {
        if ((m.status & 0xF0) != 0x90 || m.data2 == 0 || (m.status & 0x0F) != channel) continue;
        while (tick < ticks.count() && ticks[tick].ns < m.ns) ++tick;
        out.push_back({tick < ticks.count() ? ticks[tick].step : -1, channel, m.data1, m.data2});
    }
    return out;
}

// The notes still sounding at the end of `captured`: (channel, key) of every note-on without
// a later release, an all-notes-off or an all-sound-off on its channel.
inline std::vector<std::pair<int, int>> LeftSounding(const std::vector<BeatlinkMessage>& captured) {
    SoundingNotes sounding;
    for (const BeatlinkMessage& m : captured) sounding.take(m);
    return sounding.list();
}

}  // namespace tunemate::testing
