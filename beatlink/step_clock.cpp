/*
 * Runs the clock thread: steps fall on an exact grid from a base time and tempo, each step's drums
 * go to OutputSwitch, and humanised hits and delayed note-offs wait in a small pending array.
 * Other threads call start, stop, tempoChanged, noteOffLater and handOver, which change state
 * under mutex_ and wake the thread through wake_. The loop sleeps until shortly before the next
 * deadline and, with real-time priority, spins the rest with the lock released. Notes handed over
 * for a step are held and sent just after that step's drums, and tick and prepare messages are
 * posted to the window.
 */
#include "beatlink/step_clock.h"

#include <algorithm>
#include <chrono>

#include "beatlink/realtime.h"

namespace beatlink {

namespace {

constexpr int64_t kMinuteNs = 60'000'000'000;
constexpr int64_t kStepsPerBeat = 8;
constexpr int kStepsPerBar = 32;
constexpr int kWaltzSteps = 24;
// With real-time priority the clock sleeps until this long before a deadline, then waits
// out the rest awake.
constexpr int64_t kWakeEarlyNs = 400'000;
// Further behind than this (the machine stalled) the clock lays a new grid from now rather
// than rushing through the missed steps.
constexpr int64_t kMaxLateNs = 50'000'000;
// Humanised drums: each hit late by 0..5 ms in steps of 0.1 ms, velocity spread +-6.
constexpr uint32_t kDelaySteps = 51;
constexpr int64_t kDelayStepNs = 100'000;
constexpr int kVelocitySpread = 6;

// Deadline of step `count` after `base` at `tempo`: exact, no rounding carried over.
int64_t deadline(int64_t base, int64_t count, uint32_t tempo) {
    // Each deadline is computed from base, never from the previous one, so nothing drifts: at 120
    // bpm there are 960 steps a minute and step 3 falls at base + 187,500,000 ns.
    return base + count * kMinuteNs / (static_cast<int64_t>(tempo) * kStepsPerBeat);
}

std::chrono::steady_clock::time_point timePoint(int64_t ns) {
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}

}  // namespace

StepClock::StepClock(const Settings& settings, const DrumCopy& drums, OutputSwitch& output)
    : settings_(settings), drums_(drums), output_(output) {
    // -1 means no drum sounding on that key and no pan known for that channel.
    sounding_.fill(-1);
    lastPan_.fill(-1);
    random_ ^= static_cast<uint32_t>(monotonicNs());
    thread_ = std::thread([this] { run(); });
}

StepClock::~StepClock() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StepClock::start() {
    {
        std::lock_guard lock(mutex_);
        running_ = true;
        startRequested_ = true;
    }
    wake_.notify_one();
}

void StepClock::stop() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
        startRequested_ = false;
        // Humanised hits not yet sounded belong to the stopped run.
        size_t kept = 0;
        // Only drum hits are removed; pending note-offs keep their order and still go out.
        for (size_t i = 0; i < pendingCount_; ++i) {
            if (!pending_[i].drumHit) pending_[kept++] = pending_[i];
        }
        pendingCount_ = kept;
    }
    wake_.notify_one();
    // Note-offs are sent outside the lock, from a copy made under it.
    releaseDrumNotes();
}

void StepClock::tempoChanged() {
    { std::lock_guard lock(mutex_); }  // the clock is either waiting or will see the tempo
    wake_.notify_one();
}

void StepClock::releaseDrumNotes() {
    std::array<int8_t, 128> held;
    {
        std::lock_guard lock(mutex_);
        held = sounding_;
        sounding_.fill(-1);
    }
    for (int key = 0; key < 128; ++key) {
        if (held[key] >= 0) output_.send(midi::noteOff(held[key], key));
    }
}

void StepClock::noteOffLater(int channel, int key, int64_t delayNs) {
    const MidiMessage off = midi::noteOff(channel, key);
    const int64_t at = monotonicNs() + delayNs;
    bool queued = false;
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < pendingCount_ && !queued; ++i) {
            Pending& p = pending_[i];
            // Same status and key means the same channel and note.
            if (!p.drumHit && p.message.status == off.status && p.message.data1 == off.data1) {
                p.at = at;  // asked again: the one note-off moves later
                queued = true;
            }
        }
        if (!queued && pendingCount_ < kMaxPending) {
            pending_[pendingCount_++] = {at, off, false};
            queued = true;
        }
    }
    if (queued) {
        wake_.notify_one();
    } else {
        // The pending array is full: the note-off goes out now rather than not at all.
        output_.send(off);  // no room to wait: release it now
    }
}

void StepClock::sendPan(int channel, uint8_t pan) {
    std::lock_guard lock(mutex_);
    // Sent under the lock so hit(), also under it, finds lastPan_ matching what went out last.
    output_.send(midi::control(channel, midi::kPan, pan));
    lastPan_[channel] = pan;
}

void StepClock::forgetPans() {
    std::lock_guard lock(mutex_);
    lastPan_.fill(-1);
}

void StepClock::handOver(const MidiMessage* messages, size_t count, uint64_t tag) {
    if (count == 0) return;
    std::lock_guard lock(mutex_);
    sendHeld();  // an earlier step's, not yet out: it goes first
    // Sent at once when stopped, when the tag's step has already played or when there are more
    // messages than the hold can take.
    if (!running_ || tag <= played_ || count > kMaxHeld) {
        for (size_t i = 0; i < count; ++i) output_.send(messages[i]);
        return;
    }
    std::copy(messages, messages + count, held_.begin());
    heldCount_ = count;
    heldTag_ = tag;
    // heldWaiting_ lets sendHeldNow() and dropHeld() skip the lock when nothing is held.
    heldWaiting_.store(true, std::memory_order_release);
}

void StepClock::sendHeldNow() {
    if (!heldWaiting_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    sendHeld();
}

void StepClock::dropHeld() {
    if (!heldWaiting_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    heldCount_ = 0;
    heldWaiting_.store(false, std::memory_order_release);
}

void StepClock::sendHeld() {
    for (size_t i = 0; i < heldCount_; ++i) output_.send(held_[i]);
    heldCount_ = 0;
    heldWaiting_.store(false, std::memory_order_release);
}

void StepClock::run() {
    // realtime_ decides whether the loop wakes early and spins to the step.
    realtime_ = enterRealtime();
    std::unique_lock lock(mutex_);
    while (!quit_) {
        const int64_t now = monotonicNs();
        // Each pass re-reads now and goes in order: start, tempo, a due step, due pending items,
        // the prepare post, then sleep; each action continues from the top.
        if (startRequested_) begin(now);
        if (running_) followTempo(now);
        if (running_ && nextStep_ <= now) {
            playStep();
            advance(now);
            continue;
        }
        if (serveDue(now)) continue;

        int64_t prepareAt = kNever;
        if (running_ && !preparePosted_ && nextStep_ != kNever) {
            // The lead is a quarter period capped at 4 ms: at 120 bpm a 62.5 ms step gives 15.6
            // ms, so 4 ms.
            prepareAt = nextStep_ - prepareLead();
            if (prepareAt <= now) {
                preparePosted_ = true;
                // The 1-based step and the tag played_ + 1 match the tick playStep() will post for
                // the same step.
                post(BEATLINK_STEP_PREPARE, static_cast<uint8_t>(upcomingIndex() + 1),
                     played_ + 1);
                continue;
            }
        }

        const int64_t step = running_ ? nextStep_ : kNever;
        const int64_t wake = std::min({step, earliestPending(), prepareAt});
        if (wake == kNever) {
            wake_.wait(lock);
            continue;
        }
        int64_t early = 0;
        if (realtime_ && wake == step && wake != prepareAt) {
            // Only a step deadline wakes early: 400 µs, or a quarter period when shorter, as at
            // 60000 bpm, whose 125 µs step gives 31,250 ns.
            early = std::min(kWakeEarlyNs, (step - lastStep_) / 4);
        }
        if (wake - now > early) {
            wake_.wait_until(lock, timePoint(wake - early));
        } else {
            // The lock is released while spinning so other threads can queue work meanwhile.
            lock.unlock();
            spinUntil(wake);
            lock.lock();
        }
    }
}

void StepClock::begin(int64_t now) {
    startRequested_ = false;
    index_ = 0;
    tempo_ = settings_.tempo.load(std::memory_order_relaxed);
    base_ = now;
    count_ = 0;
    lastStep_ = now;
    // Tempo 0 schedules no step until followTempo() sees a nonzero tempo.
    nextStep_ = tempo_ ? now : kNever;  // the first step sounds at once
    preparePosted_ = true;              // and so cannot be prepared
}

void StepClock::followTempo(int64_t now) {
    const uint32_t tempo = settings_.tempo.load(std::memory_order_relaxed);
    if (tempo == tempo_) return;
    tempo_ = tempo;
    if (tempo == 0) {
        nextStep_ = kNever;
        return;
    }
    // The new grid starts one new period after the last step, or now if that has passed.
    base_ = std::max(deadline(lastStep_, 1, tempo), now);
    count_ = 0;
    nextStep_ = base_;
}

void StepClock::advance(int64_t now) {
    ++index_;
    lastStep_ = nextStep_;
    if (++count_ == static_cast<int64_t>(tempo_) * kStepsPerBeat) {
        // count_ stays below tempo × 8, at most 480,000 at kMaxTempo, so count × kMinuteNs stays
        // well inside int64.
        base_ += kMinuteNs;  // exactly one minute of steps: keeps the products small
        count_ = 0;
    }
    nextStep_ = deadline(base_, count_, tempo_);
    // Over 50 ms late, the missed steps are skipped and the grid restarts at now.
    if (now - nextStep_ > kMaxLateNs) {
        base_ = nextStep_ = now;
        count_ = 0;
    }
    // true means no prepare post is owed for the next step.
    preparePosted_ = !settings_.prepareSteps.load(std::memory_order_relaxed);
}

int StepClock::upcomingIndex() const {
    const int loop =
        std::clamp(settings_.bars.load(std::memory_order_relaxed), 1, 8) * kStepsPerBar;
    const bool waltz = settings_.waltz.load(std::memory_order_relaxed);
    // In waltz time positions 24..31 of each bar are skipped: with one bar, index 24 wraps to 0.
    int index = index_ >= loop ? 0 : index_;
    while (waltz && index % kStepsPerBar >= kWaltzSteps) {
        if (++index >= loop) index = 0;
    }
    return index;
}

int64_t StepClock::prepareLead() const {
    constexpr int64_t kMaxLeadNs = 4'000'000;
    return std::min(kMaxLeadNs, (nextStep_ - lastStep_) / 4);
}

void StepClock::playStep() {
    index_ = upcomingIndex();
    ++played_;
    const uint8_t step = static_cast<uint8_t>(index_ + 1);
    const int channel = settings_.drumChannel.load(std::memory_order_relaxed);
    const bool quantise = settings_.quantise.load(std::memory_order_relaxed);

    for (int drum = 0; drum < DrumCopy::kDrums; ++drum) {
        const int velocity = drums_.velocity(step, drum);
        if (velocity == 0) continue;
        const int key = DrumCopy::kFirstKey + drum;
        if (quantise) {
            hit(channel, key, velocity);
            continue;
        }
        // spread is -6..+6; the delay is 0..50 steps of 0.1 ms, so 0..5 ms.
        const int spread = static_cast<int>(random() % (2 * kVelocitySpread + 1)) - kVelocitySpread;
        const int human = std::clamp(velocity + spread, 1, 127);
        const int64_t delay = static_cast<int64_t>(random() % kDelaySteps) * kDelayStepNs;
        // A zero delay or a full pending array sounds the hit now, humanised velocity kept.
        if (delay == 0 || pendingCount_ == kMaxPending) {
            hit(channel, key, human);
        } else {
            pending_[pendingCount_++] = {nextStep_ + delay, midi::noteOn(channel, key, human),
                                         true};
        }
    }
    // The program's notes for this step follow its drums.
    if (heldCount_ > 0 && heldTag_ <= played_) sendHeld();
    post(BEATLINK_STEP_TICK, step, played_);
}

void StepClock::hit(int channel, int key, int velocity) {
    // The same key still sounding is cut first, on the channel it was struck on.
    if (sounding_[key] >= 0) output_.send(midi::noteOff(sounding_[key], key));
    const uint8_t pan = drums_.pan(key - DrumCopy::kFirstKey);
    // The pan controller goes out only when it differs from the last one sent on that channel.
    if (lastPan_[channel] != pan) {
        output_.send(midi::control(channel, midi::kPan, pan));
        lastPan_[channel] = pan;
    }
    output_.send(midi::noteOn(channel, key, velocity));
    sounding_[key] = static_cast<int8_t>(channel);
}

void StepClock::post(uint32_t message, uint8_t step, uint64_t tag) {
    const BeatlinkPoster poster = settings_.poster.load();
    if (poster) poster(settings_.window.load(), message, step, static_cast<intptr_t>(tag));
}

bool StepClock::serveDue(int64_t now) {
    bool served = false;
    for (;;) {
        size_t first = pendingCount_;
        // A linear scan for the earliest item; removal moves the last item into its slot, so array
        // order is not kept, and the loop repeats until nothing is due.
        for (size_t i = 0; i < pendingCount_; ++i) {
            if (first == pendingCount_ || pending_[i].at < pending_[first].at) first = i;
        }
        if (first == pendingCount_ || pending_[first].at > now) return served;
        const Pending due = pending_[first];
        pending_[first] = pending_[--pendingCount_];
        const MidiMessage& m = due.message;
        if (due.drumHit) {
            // A deferred drum hit is stored as its note-on and replayed through hit(), so pan and
            // key tracking still apply.
            hit(m.status & 0x0F, m.data1, m.data2);
        } else {
            output_.send(m);
        }
        served = true;
    }
}

int64_t StepClock::earliestPending() const {
    int64_t earliest = kNever;
    for (size_t i = 0; i < pendingCount_; ++i) earliest = std::min(earliest, pending_[i].at);
    return earliest;
}

uint32_t StepClock::random() {
    // xorshift32: no allocation, no lock, plenty for a drummer's unsteadiness.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return random_;
}

}  // namespace beatlink
