// A sequencer that plays nothing: it checks each file as the real one does, keeps one line per
// call ("open Name.mid -1", "play", "stop", "close"), and plays until the test says the file
// has ended. Timers the tests tick by hand stand beside it.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/midi_file_scan.h"
#include "player/player_view.h"
#include "player/sequencer.h"

namespace tunemate::testing {

class FakeSequencer final : public Sequencer {
  public:
    bool open(const std::string& path, int device, std::string& error) override {
        opened_ = playing_ = false;
        log.push_back("open " + path + " " + std::to_string(device));
        std::ifstream in(path, std::ios::binary);
        if (!in) return error = "Cannot open the MIDI file\n" + path, false;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::string why;
        if (!ScanMidiFile(bytes, facts_, why)) {
            return error = "Cannot play the MIDI file\n" + path + "\n" + why + ".", false;
        }
        opened_ = true;
        return true;
    }
    bool play(std::string& error) override {
        log.push_back("play");
        if (!opened_) return error = "No MIDI file is open.", false;
        playing_ = true;
        return true;
    }
    void stop() override {
        log.push_back("stop");
        playing_ = false;
    }
    void close() override {
        if (opened_) log.push_back("close");
        opened_ = playing_ = false;
    }
    int64_t length() const override { return opened_ ? facts_.lengthTicks : 0; }
    int64_t position() override { return positionNow; }
    bool playing() override {
        if (playing_ && !neverEnds && ++playingAsked > endsAfterAsks) playing_ = false;
        return playing_;
    }
    int64_t durationMs() const override { return opened_ ? facts_.durationMs : 0; }

    // The file plays to its end: playing() turns false.
    void finish() { playing_ = false; }

    std::vector<std::string> log;
    int64_t positionNow = 0;
    bool neverEnds = true;  // false: the file ends by itself after endsAfterAsks asks
    int endsAfterAsks = 0;
    int playingAsked = 0;

  private:
    bool opened_ = false;
    bool playing_ = false;
    MidiFileFacts facts_;
};

// The window's two timers, ticked by the test.
class HandTimers final : public PlayerTimers {
  public:
    void enableTimer(PlayerTimer timer, bool on) override { on_[Index(timer)] = on; }
    bool timerEnabled(PlayerTimer timer) const override { return on_[Index(timer)]; }
    bool progress() const { return on_[0]; }
    bool advance() const { return on_[1]; }
    void set(bool progress, bool advance) { on_[0] = progress, on_[1] = advance; }

  private:
    static int Index(PlayerTimer timer) { return timer == PlayerTimer::kProgress ? 0 : 1; }
    bool on_[2] = {true, true};  // both run from the window's creation
};

// What the window shows.
class RecordingPlayerView final : public PlayerView {
  public:
    void showCaption(const std::string& text) override { caption = text; }
    void setProgressRange(int64_t maximum) override { range = maximum; }
    void setProgress(int64_t position) override { progress = position; }
    void showFileList(const std::vector<std::string>& names) override { list = names; }

    std::string caption;
    int64_t range = 1000, progress = -1;
    std::vector<std::string> list;
};

}  // namespace tunemate::testing
