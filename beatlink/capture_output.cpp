#include "beatlink/capture_output.h"

#include "beatlink/realtime.h"

namespace beatlink {

void CaptureOutput::reserve() {
    if (ring_.empty()) ring_.resize(kCapacity);
}

void CaptureOutput::send(const MidiMessage& message) {
    if (count_ == ring_.size()) return;
    BeatlinkMessage& slot = ring_[(head_ + count_) % ring_.size()];
    slot.ns = static_cast<uint64_t>(monotonicNs());
    slot.status = message.status;
    slot.data1 = message.data1;
    slot.data2 = message.data2;
    ++count_;
}

size_t CaptureOutput::take(BeatlinkMessage* out, size_t max) {
    size_t n = 0;
    while (n < max && count_ > 0) {
        out[n++] = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    return n;
}

}  // namespace beatlink
