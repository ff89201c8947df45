// What the MIDI file player window shows, and its two timers, as the player logic drives
// them. The window implements both; tests record them and tick the timers by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunemate {

class PlayerView {
  public:
    virtual ~PlayerView() = default;
    virtual void showCaption(const std::string& /*caption*/) {}
    // The progress bar's range is 0..`maximum`; its position `position`.
    virtual void setProgressRange(int64_t /*maximum*/) {}
    virtual void setProgress(int64_t /*position*/) {}
    // The names the file list shows, in list order.
    virtual void showFileList(const std::vector<std::string>& /*names*/) {}
};

enum class PlayerTimer {
    kProgress,  // Timer1, every 1000 ms: the progress bar follows the file
    kAdvance,   // Timer2, every 5000 ms: auto play goes on to the next file
};
inline constexpr int kProgressIntervalMs = 1000;
inline constexpr int kAdvanceIntervalMs = 5000;

class PlayerTimers {
  public:
    virtual ~PlayerTimers() = default;
    virtual void enableTimer(PlayerTimer timer, bool on) = 0;
    virtual bool timerEnabled(PlayerTimer timer) const = 0;
};

}  // namespace tunemate
