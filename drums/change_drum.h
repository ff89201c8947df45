// The drum list: the 61 sounds in alphabetical order, to jump to a sound's tab or to move the
// line of the sound being edited (all its hits and its pan) over to another sound, so that a
// rhythm written for one instrument is played by another.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/program_state.h"
#include "core/view_list.h"
#include "drums/drum_edit.h"

namespace tunemate {

inline constexpr int kDrumItemCount = 62;  // an empty item, then the 61 sounds

// The items of the list, item 0 (no sound) first; the trailing blanks belong to the items.
extern const std::array<std::string_view, kDrumItemCount> DrumItems;

// The percussion key 27..87 of an item, or 0 for item 0 and any index outside the list.
int32_t DrumItemNote(int item);

// What the drum list dialog shows: its selected item (-1: none).
class DrumListView {
  public:
    virtual ~DrumListView() = default;
    virtual void showSelectedItem(int /*item*/) {}
};

// All calls on the GUI thread. The moves between the dialog and the drum tabs screen are the
// caller's.
class DrumList {
  public:
    // `editor` writes the cells and pans and selects the drum tabs screen's tab; both must
    // outlive this object.
    DrumList(ProgramState& state, DrumEditor& editor) : state_(state), editor_(editor) {}

    void addView(DrumListView* view) { views_.add(view); }
    void removeView(DrumListView* view) { views_.remove(view); }

    // The item the player chose in the list (-1: none).
    int selectedItem() const { return selected_; }
    void ItemChosen(int item);
    // The drum tabs screen's DRUM LIST button: item 1 is selected when none is.
    void ChooseFirstWhenNone();

    // SELECT DRUM: the drum tabs screen turns to the chosen sound's tab (item 0: it stays
    // where it is) and repaints.
    void SelectDrum();
    // CHANGE DRUM: the line and the pan of the sound being edited go to the chosen sound,
    // whose tab is selected; the old sound is left empty and centred. 512 cell messages (for
    // every step the new sound's cell, then the old one's clearing) and one pan message.
    // With item 0, or with the sound already being edited, nothing changes and nothing is
    // sent: the steps would copy the line onto itself and then erase it.
    void ChangeDrum();

  private:
    ProgramState& state_;
    DrumEditor& editor_;
    ViewList<DrumListView> views_;
    int selected_ = -1;
};

}  // namespace tunemate
