// The dialog's control identifiers (template 200) and every text the uninstaller shows.
#pragma once

#include <array>
#include <string_view>

namespace untune {

namespace id {
// Ok and Cancel take 1 and 2, the usual values of a dialog's default OK and Cancel buttons; the
// other numbers are this dialog's own.
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Target = 106;
inline constexpr int Group = 107;
inline constexpr int CurrentItem = 105;
inline constexpr int Explain1 = 151;
inline constexpr int Explain2 = 152;
inline constexpr int Explain3 = 153;
inline constexpr int Explain4 = 154;
inline constexpr int Notice = 155;
inline constexpr int TargetLabel = 156;
inline constexpr int Stars = 157;
inline constexpr int CurrentStep = 201;
inline constexpr int GroupLabel = 301;
}  // namespace id

// One entry of the opening text table: the control to set and the text it receives.
struct ItemText {
    int id;
    std::string_view text;
};

inline constexpr std::string_view kTitle = "TUNEMATE - Auto Accompaniment for MIDI Rurivedos";
inline constexpr std::string_view kDefaultTarget = "C:\\RurIvedo";

// The texts set when the dialog opens, by control; the target (106) comes from the platform.
inline constexpr std::array<ItemText, 11> kStartTexts{{
    {id::Explain1, "This Software Package will be removed from the directory shown below."},
    {id::Explain2,
     "If you selected a different directory for the installation, please enter it now."},
    {id::TargetLabel, "Directory:"},
    {id::Explain3, "The default task bar group shown below will be modified on this removal."},
    {id::Explain4, "If you installed to a different task bar group, please select it now."},
    {id::GroupLabel, "Task Bar Group:"},
    {id::Notice, "Copyright (C) 1998 RurIvedo"},
    {id::CurrentStep, ""},
    {id::CurrentItem, ""},
    {id::Stars, "Choose OK to Proceed or Cancel to Quit"},
    {id::Ok, "&OK"},
}};
// Kept apart from kStartTexts, which sets the Ok caption but not this one.
inline constexpr std::string_view kCancelCaption = "&Cancel";

inline constexpr std::string_view kNotInstalled =
    "Application Not Installed At The Location Specified";
inline constexpr std::string_view kProtectedTarget =
    "This Directory Is A Root Or Home Folder And Will Not Be Removed - Please Enter The "
    "Installation Directory";
inline constexpr std::string_view kStepApplication = "Processing Application Files";
inline constexpr std::string_view kStepTaskBar = "Configuring The Task Bar";
inline constexpr std::string_view kStepRegistry = "Configuring System Registry";
inline constexpr std::string_view kDesktopError =
    "Unabel To Configure Desktop - Please Contact Technical Support";
inline constexpr std::string_view kDesktopErrorCaption = "Error!";
// These four texts are yes-or-no questions; kSystemFile starts without a subject, so it needs the
// file's name in front of it.
inline constexpr std::string_view kDeleteTree = "Delete The Above Directory Structure?";
inline constexpr std::string_view kPromptEach =
    "Some System Files Will Be Removed - Prompt For Each One?";
inline constexpr std::string_view kSystemFile =
    "Is a system file and may be required by other applications. Delete It Anyway?";
inline constexpr std::string_view kRestart =
    "System Files Have Changed. Restart Windows To Effect Changes?";

}  // namespace untune
