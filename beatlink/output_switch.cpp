/*
 * Runs the output thread, the only thread that calls into a device. It is fed by a lock-free queue
 * of outgoing items and a mutex-guarded deque of requests from the GUI thread. Producers push and
 * notify wakeup_. run() serves due requests first, then drains items one at a time through
 * deliver(), and only once the queue is empty publishes delivered_, checks health and sleeps until
 * new work or the next maintenance tick. Each request carries a ticket, the pushed count when it
 * was asked, so it runs only after every item queued before it is out. Results come back under
 * doneMutex_ and doneChanged_, which waitFor() watches with a bound.
 */
#include "beatlink/output_switch.h"

#include <chrono>
#include <cstdio>

#include "beatlink/jack_output.h"
#include "beatlink/midi_ports.h"
#include "beatlink/port_output.h"
#include "beatlink/realtime.h"
#include "beatlink/synth_output.h"

namespace beatlink {

namespace {

// How long the GUI thread waits for the output thread to take, release or switch a device.
constexpr auto kRequestBound = std::chrono::seconds(5);
// How often the output thread looks after a device that is lost (or may be).
constexpr int64_t kMaintainNs = 1'000'000'000;
// A call into the device that has not returned after this long counts as the device lost.
constexpr int64_t kStuckNs = 1'000'000'000;

// synth is reset first and set only on the built-in synthesiser branch, so the caller can ask it
// for its driver name. An unknown port number or a failed open returns null and prints the reason.
std::unique_ptr<Output> openOutput(int device, const std::string& wavPath, int drumChannel,
                                   SynthOutput*& synth) {
    synth = nullptr;
    if (device == BEATLINK_BUILTIN_SYNTH) {
        std::unique_ptr<SynthOutput> out = SynthOutput::open(wavPath, drumChannel);
        synth = out.get();
        return out;
    }
    std::string error;
    midiports::Port port;
    std::unique_ptr<Output> out;
    if (midiports::outputPort(device, port, error)) {
        // JACK ports are opened by name alone; every other API gets the whole port record, which
        // PortOutput keeps to find the port again.
        if (port.api == RtMidi::UNIX_JACK) {
            out = JackOutput::open(port.name, error);
        } else {
            out = PortOutput::open(port, error);
        }
    }
    if (!out) std::fprintf(stderr, "beatlink: MIDI output %d not opened: %s\n", device, error.c_str());
    return out;
}

}  // namespace

OutputSwitch::OutputSwitch(const Settings& settings) : settings_(settings) {
    // run() touches queue_, wakeup_ and the output members from its first instant, so the thread
    // starts only in the body, after every member initialiser ran.
    thread_ = std::thread([this] { run(); });
}

OutputSwitch::~OutputSwitch() {
    // Quit goes through the request deque like the others, so it waits behind every item queued
    // before it; perform() then releases the sounding notes and closes the device.
    const uint64_t id = ask({Request::kQuit, BEATLINK_BUILTIN_SYNTH, "", 9});
    if (waitFor([&] { return done_ >= id; })) {
        thread_.join();
    } else {
        // A device call that never returns: the process ends without it.
        std::fprintf(stderr, "beatlink: the MIDI output does not answer; leaving it\n");
        thread_.detach();
    }
}

// --- Any thread --------------------------------------------------------------------------

void OutputSwitch::queue(const Outgoing& item) {
    // A full queue drops the item and counts it; there is nothing new for the output thread to
    // see, so no notify.
    if (!queue_.push(item)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // notify() comes after the push, whose release store then precedes its fence, so the sleeper's
    // recheck either sees the item or is woken.
    wakeup_.notify();
}

void OutputSwitch::send(const MidiMessage& message) {
    queue({monotonicNs(), message, Outgoing::kMessage});
}

void OutputSwitch::silence() {
    // The message stays default; only the kind tells deliver() what to do.
    queue({monotonicNs(), {}, Outgoing::kSilence});
}

void OutputSwitch::releaseSounding() {
    queue({monotonicNs(), {}, Outgoing::kReleaseSounding});
}

void OutputSwitch::setDrumChannel(int channel) {
    // Not queued: deliver() compares this with appliedDrumChannel_ before each item and applies
    // the change there.
    drumChannel_.store(channel, std::memory_order_release);
    wakeup_.notify();
}

int OutputSwitch::state() const {
    if (lost_.load(std::memory_order_acquire)) return BEATLINK_OUTPUT_LOST;
    const int64_t busy = busySince_.load(std::memory_order_acquire);
    // busySince_ is nonzero only during a device call, so a call that began 1.2 s ago reads as
    // lost even before the device reports anything.
    return busy != 0 && monotonicNs() - busy > kStuckNs ? BEATLINK_OUTPUT_LOST
                                                         : BEATLINK_OUTPUT_OK;
}

std::string OutputSwitch::audioDriver() const {
    std::lock_guard lock(doneMutex_);
    return audioDriver_;
}

// --- GUI thread --------------------------------------------------------------------------

uint64_t OutputSwitch::ask(Request request) {
    uint64_t id;
    {
        std::lock_guard lock(requestMutex_);
        // The ticket is the pushed count now: a release asked after 40 pushes runs only once
        // popped() reaches 40, after those messages went out.
        request.ticket = queue_.pushed();
        request.id = id = ++lastId_;
        requests_.push_back(std::move(request));
        // asked_ is stored after the push_back, so a thread that sees asked_ != served_ finds the
        // request in the deque.
        asked_.store(id, std::memory_order_release);
    }
    wakeup_.notify();
    return id;
}

template <typename Done>
bool OutputSwitch::waitFor(Done done) {
    std::unique_lock lock(doneMutex_);
    // With a predicate, wait_for returns the predicate's value at the bound, so a late success
    // still counts.
    return doneChanged_.wait_for(lock, kRequestBound, done);
}

void OutputSwitch::take(int device, const std::string& wavPath, int drumChannel) {
    const uint64_t id = ask({Request::kTake, device, wavPath, drumChannel});
    if (!waitFor([&] { return done_ >= id; })) {
        std::fprintf(stderr, "beatlink: MIDI output %d is still being opened\n", device);
    }
}

void OutputSwitch::release() {
    const uint64_t id = ask({Request::kRelease, BEATLINK_BUILTIN_SYNTH, "", 9});
    if (!waitFor([&] { return done_ >= id; })) {
        std::fprintf(stderr, "beatlink: the MIDI output is still being closed\n");
    }
}

void OutputSwitch::setCapture(bool on, const std::string& wavPath, int drumChannel) {
    const Request::Kind kind = on ? Request::kCaptureOn : Request::kCaptureOff;
    const uint64_t id = ask({kind, BEATLINK_BUILTIN_SYNTH, wavPath, drumChannel});
    // The outcome is ignored: capture switches when the output thread gets to it, whether or not
    // that was within the bound.
    waitFor([&] { return done_ >= id; });
}

size_t OutputSwitch::takeCaptured(BeatlinkMessage* out, size_t max) {
    if (!out) return 0;
    // Snapshot of everything sent before this call; delivered_ must reach it so those messages are
    // in capture_ before they are taken.
    const size_t sent = queue_.pushed();
    waitFor([&] { return delivered_ >= sent; });
    return capture_.take(out, max);
}

// --- The output thread -------------------------------------------------------------------

void OutputSwitch::run() {
    // The drums sound when this thread sends them: it runs at the clock's priority where the
    // system grants it. It never spins, so it cannot hold a core.
    enterRealtime();
    // The first maintenance falls one period after the thread starts.
    int64_t nextMaintain = monotonicNs() + kMaintainNs;
    for (;;) {
        // Requests are checked on every pass, but serveRequests() stops at one whose ticket is
        // still ahead, so the items before it drain first.
        if (serveRequests()) return;
        Outgoing item;
        if (queue_.pop(item)) {
            deliver(item);
            continue;
        }
        {
            std::lock_guard lock(doneMutex_);
            // delivered_ moves only when the queue is empty, so it counts everything popped up to
            // the point the queue ran dry.
            delivered_ = queue_.popped();
        }
        doneChanged_.notify_all();

        watchHealth();
        // Maintenance runs only while idle, at most once per kMaintainNs, so a steady stream of
        // messages is not held up by it.
        if (monotonicNs() >= nextMaintain) {
            maintain();
            nextMaintain = monotonicNs() + kMaintainNs;
        }
        // The predicate runs after sleeping_ is set, so an item pushed between the failed pop and
        // here stops the sleep at once.
        wakeup_.sleepUntil(nextMaintain, [&] {
            return queue_.ready() || asked_.load(std::memory_order_acquire) != served_ ||
                   drumChannel_.load(std::memory_order_relaxed) != appliedDrumChannel_;
        });
    }
}

bool OutputSwitch::serveRequests() {
    while (asked_.load(std::memory_order_acquire) != served_) {
        Request request;
        {
            std::lock_guard lock(requestMutex_);
            // The front request's ticket is ahead of what has been popped: return and let run()
            // deliver the items it must follow.
            if (requests_.empty() || requests_.front().ticket > queue_.popped()) return false;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        perform(request);
        // served_ is set before noteDone(), and watchHealth() runs after perform() because the
        // output now in use may already be lost.
        served_ = request.id;
        watchHealth();
        noteDone(request.id);
        // The quit is noted done before returning, so the destructor's waitFor() sees it and
        // joins.
        if (request.kind == Request::kQuit) return true;
    }
    return false;
}

void OutputSwitch::noteDone(uint64_t id) {
    {
        std::lock_guard lock(doneMutex_);
        done_ = id;
        // audioDriver() reads this from other threads, so it changes only under doneMutex_.
        audioDriver_ = synth_ && active_ == synth_ ? synth_->driverName() : "";
    }
    doneChanged_.notify_all();
}

void OutputSwitch::perform(const Request& request) {
    switch (request.kind) {
        case Request::kTake:
            // The device is recorded even while capturing, so kCaptureOff can open it later.
            holding_ = true;
            deviceNumber_ = request.device;
            wavPath_ = request.wavPath;
            appliedDrumChannel_ = request.drumChannel;
            if (capturing_) break;
            closeDevice();  // first: the same port or sound card may be opened again
            openDevice();
            break;
        case Request::kRelease:
            holding_ = false;
            if (!capturing_) closeDevice();
            break;
        case Request::kCaptureOn:
            if (capturing_) break;
            capturing_ = true;
            // Capture is made the output in use before the device closes, so use() sends note-offs
            // to the device while it still exists.
            use(capture_);
            closeDevice();
            break;
        case Request::kCaptureOff:
            if (!capturing_) break;
            capturing_ = false;
            use(none_);
            // Capture-off brings its own wav path and drum channel for the reopened device.
            wavPath_ = request.wavPath;
            appliedDrumChannel_ = request.drumChannel;
            if (holding_) openDevice();
            break;
        case Request::kQuit:
            // Releases on the output in use; use(none_) then finds sounding_ already empty.
            releaseSoundingOn(*active_);
            use(none_);
            closeDevice();
            break;
    }
}

void OutputSwitch::openDevice() {
    device_ = openOutput(deviceNumber_, wavPath_, appliedDrumChannel_, synth_);
    // On a failed open device_ is null and the output in use stays as it was.
    if (device_) use(*device_);
}

void OutputSwitch::closeDevice() {
    // Switching away before reset() keeps active_ from pointing at a destroyed device and sends
    // its note-offs while it lives.
    if (device_ && active_ == device_.get()) use(none_);
    synth_ = nullptr;
    device_.reset();
}

void OutputSwitch::use(Output& output) {
    // Same output: nothing sounding is cut.
    if (active_ == &output) return;
    // Whatever the outgoing output still sounds ends there; the new one starts silent.
    releaseSoundingOn(*active_);
    active_ = &output;
}

void OutputSwitch::deliver(const Outgoing& item) {
    const int channel = drumChannel_.load(std::memory_order_acquire);
    // The drum channel is applied here, before the item, and only to device_; capture and no
    // output ignore it.
    if (channel != appliedDrumChannel_) {
        appliedDrumChannel_ = channel;
        if (device_) device_->setDrumChannel(channel);
    }
    // Brackets the device call so state(), on another thread, can tell a stuck call.
    busySince_.store(monotonicNs(), std::memory_order_release);
    switch (item.kind) {
        case Outgoing::kMessage: {
            const MidiMessage& m = item.message;
            const int type = m.status & 0xF0;
            // A note-on with velocity 0 counts as a note-off: 0x99 key 36 velocity 0 clears bit 36
            // of channel 9.
            if (type == midi::kNoteOn && m.data2 > 0) {
                sounding_[m.status & 0x0F].set(m.data1);
            } else if (type == midi::kNoteOff || type == midi::kNoteOn) {
                sounding_[m.status & 0x0F].reset(m.data1);
            }
            active_->send(m, item.sentNs);
            break;
        }
        case Outgoing::kSilence:
            active_->silence();
            break;
        case Outgoing::kReleaseSounding:
            releaseSoundingOn(*active_);
            break;
    }
    busySince_.store(0, std::memory_order_release);
    watchHealth();
}

// One note-off per set bit, all stamped with the same time: keys 36 and 38 on channel 9 give two
// note-offs, then that channel's bits clear.
void OutputSwitch::releaseSoundingOn(Output& output) {
    const int64_t now = monotonicNs();
    for (int channel = 0; channel < 16; ++channel) {
        if (sounding_[channel].none()) continue;
        for (int key = 0; key < 128; ++key) {
            if (sounding_[channel][key]) output.send(midi::noteOff(channel, key), now);
        }
        sounding_[channel].reset();
    }
}

void OutputSwitch::watchHealth() {
    const bool lost = active_->lost();
    // Only transitions are printed and posted, once each.
    if (lost == reportedLost_) return;
    reportedLost_ = lost;
    lost_.store(lost, std::memory_order_release);
    std::fprintf(stderr, lost ? "beatlink: the MIDI output is lost; waiting for it\n"
                              : "beatlink: the MIDI output is in order again\n");
    if (const BeatlinkPoster poster = settings_.poster.load()) {
        poster(settings_.window.load(), BEATLINK_OUTPUT_STATE,
               lost ? BEATLINK_OUTPUT_LOST : BEATLINK_OUTPUT_OK, 0);
    }
    // A lost device lets go of what died at once, before anything else talks to its server.
    if (lost && !maintaining_) maintain();
}

void OutputSwitch::maintain() {
    maintaining_ = true;
    // maintain() calls into the device too, so the stuck-call check covers it.
    busySince_.store(monotonicNs(), std::memory_order_release);
    active_->maintain();
    busySince_.store(0, std::memory_order_release);
    {
        std::lock_guard lock(doneMutex_);
        audioDriver_ = synth_ && active_ == synth_ ? synth_->driverName() : "";
    }
    watchHealth();
    maintaining_ = false;
}

}  // namespace beatlink
