/*
 * Keeps each sent message and its send time in a fixed-size ring under one mutex; `send` appends
 * after the newest entry and `take` removes from `head_`.
 */
#include "beatlink/capture_output.h"

namespace beatlink {

void CaptureOutput::send(const MidiMessage& message, int64_t sentNs) {
    std::lock_guard lock(mutex_);
    if (ring_.empty()) ring_.resize(kCapacity);  // on the output thread, never the clock's
    // A full ring returns here, so the new message is lost and the stored ones stay.
    if (count_ == ring_.size()) return;
    BeatlinkMessage& slot = ring_[(head_ + count_) % ring_.size()];
    slot.ns = static_cast<uint64_t>(sentNs);
    slot.status = message.status;
    slot.data1 = message.data1;
    slot.data2 = message.data2;
    ++count_;
}

size_t CaptureOutput::take(BeatlinkMessage* out, size_t max) {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    while (n < max && count_ > 0) {  // count_ > 0: the ring is allocated
        out[n++] = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    return n;
}

}  // namespace beatlink
