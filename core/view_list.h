// The screens that follow one subsystem: a subsystem tells each registered view in turn, in
// the order they were added, so two screens can show the same change.
#pragma once

#include <algorithm>
#include <vector>

namespace tunemate {

// All calls on the GUI thread. A view must be removed before it goes.
template <class View>
class ViewList {
  public:
    void add(View* view) {
        if (view != nullptr && std::find(views_.begin(), views_.end(), view) == views_.end()) {
            views_.push_back(view);
        }
    }
    void remove(View* view) { std::erase(views_, view); }
    bool empty() const { return views_.empty(); }

    // Runs `call` on every view. Allocates nothing, so it may run on every step.
    template <class Call>
    void each(Call&& call) const {
        for (size_t i = 0; i < views_.size(); ++i) call(*views_[i]);
    }

  private:
    std::vector<View*> views_;
};

}  // namespace tunemate
