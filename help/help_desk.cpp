/*
 * Turns each Help request into a keyword lookup, or help on help, on the viewer the provider gives
 * at that moment; an empty provider or a null viewer drops the request.
 */
#include "help/help_desk.h"

#include "help/help_index.h"

namespace tunemate {

void HelpDesk::ContentsClick() {
    lookUp(kContentsKeyword);
}

void HelpDesk::SearchClick() {
    lookUp(ScreenHelpKeyword(shell_.CurrentScreen));
}

void HelpDesk::HowtoUseHelp1Click() {
    if (HelpViewer* viewer = viewer_ ? viewer_() : nullptr) viewer->helpOnHelp();
}

void HelpDesk::ShowIntroduction() {
    lookUp(kIntroductionKeyword);
}

void HelpDesk::lookUp(std::string_view keyword) {
    if (HelpViewer* viewer = viewer_ ? viewer_() : nullptr) viewer->lookUp(keyword);
}

}  // namespace tunemate
