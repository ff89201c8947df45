// The moving row of stars under the dialog's buttons: a counter that rises to 80 and falls
// back to 1, again and again, one step for each file, key or step done.
#pragma once

#include <cstdint>
#include <string>

namespace untune {

class ProgressRow {
  public:
    // Starts a new run: the counter at 1, neither rising nor falling yet.
    void start() {
        counter_ = 1;
        rising_ = falling_ = false;
    }
    // One step; returns the row to show: counter - 1 stars.
    std::string tick();
    int counter() const { return counter_; }

  private:
    uint16_t counter_ = 0;
    bool rising_ = false;
    bool falling_ = false;
};

}  // namespace untune
