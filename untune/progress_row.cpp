#include "untune/progress_row.h"

namespace untune {

std::string ProgressRow::tick() {
    if (counter_ == 80) {
        falling_ = true;
        rising_ = false;
    }
    if (counter_ == 1) {
        rising_ = true;
        falling_ = false;
    }
    if (rising_) ++counter_;
    if (falling_) --counter_;
    // A counter of 0 with neither direction set stays 0 and shows no stars.
    return std::string(counter_ > 0 ? counter_ - 1 : 0, '*');
}

}  // namespace untune
