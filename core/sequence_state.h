// Whether the drum sequence runs, and how it should end.
#pragma once

#include <cstdint>

namespace tunemate {

struct SequenceState {
    bool SequenceRunning = false;  // started, and no end asked for
    bool SequenceStopped = false;  // stopped: the combo step and the live input stay idle
    bool EndRequested = false;     // stop at the next bar end
    int32_t PlayMode = 0;          // 1: the song is played for real (stops at a requested end)
    // beatlink plays the pattern: started (253) and not stopped (246) since. Stays set after
    // the end of the song is asked for, until the drums really stop.
    bool DrumsPlaying = false;
};

}  // namespace tunemate
