/*
 * Maps each window id to its fixed object name.
 */
#include "core/window_set.h"

namespace tunemate {

std::string_view WindowObjectName(WindowId id) {
    switch (id) {
        case WindowId::kMidiSplash:
            return "MidiSplash";
        case WindowId::kTuneMateForm:
            return "TuneMateForm";
        case WindowId::kAboutBox:
            return "AboutBox";
        case WindowId::kDrumsGrid:
            return "DrumsGrid";
        case WindowId::kDrumTab:
            return "DrumTab";
        case WindowId::kMidiForm:
            return "MidiForm";
        case WindowId::kMidCheckForm:
            return "MidCheckForm";
        case WindowId::kOrchestraForm:
            return "OrchestraForm";
        case WindowId::kChangeDrum:
            return "ChangeDrum";
        case WindowId::kEndSplash:
            return "EndSplash";
        case WindowId::kAccompanyForm:
            return "AccompanyForm";
        case WindowId::kWaitingForm:
            return "WaitingForm";
    }
    // Every enumerator of WindowId has its case above, so this empty text is returned only for a
    // value outside the enumeration, such as an integer cast to WindowId.
    return "";
}

}  // namespace tunemate
