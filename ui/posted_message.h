// A message posted to a window from another thread: beatlink's StepTick from its clock
// thread, and the keyboard's messages from the MIDI input's thread. Handled on the GUI
// thread, in order with the user's clicks.
#pragma once

#include <QEvent>
#include <cstdint>

namespace tunemate::ui {

class PostedMessage final : public QEvent {
  public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);
    // The message numbers.
    static constexpr uint32_t kStepTick = 1025;  // value: the step, 0..255; tag: the step's tag
    static constexpr uint32_t kStepPrepare = 1027;  // the same, shortly before the step sounds
    static constexpr uint32_t kMidiInput = 0x3C3;  // value: status | key << 8 | velocity << 16

    PostedMessage(uint32_t message, uint32_t value, uint64_t tag = 0)
        : QEvent(kType), message_(message), value_(value), tag_(tag) {}
    uint32_t message() const { return message_; }
    uint32_t value() const { return value_; }
    uint64_t tag() const { return tag_; }

    // The message, when `event` is a posted message with that number; null otherwise.
    static const PostedMessage* As(const QEvent* event, uint32_t message) {
        if (event->type() != kType) return nullptr;
        const auto* posted = static_cast<const PostedMessage*>(event);
        return posted->message() == message ? posted : nullptr;
    }

  private:
    uint32_t message_;
    uint32_t value_;
    uint64_t tag_;
};

}  // namespace tunemate::ui
