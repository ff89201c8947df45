/*
 * Carries out the uninstall behind a dialog on an abstract platform. initDialog fills the texts,
 * the target and the group list, and cancel only ends the dialog. ok checks the target, asks the
 * platform for a plan built from the target and the selected group, and runs the plan's item lists
 * step by step, turning each action into a platform call through perform. State persists across
 * calls: kept_ holds paths the user chose to keep, the prompt-for-each answer is asked once per
 * object, and restartNeeded_ and progress_ are also kept. initDialog must run before ok, because
 * ok reads the target and group back from the dialog.
 */
#include "untune/uninstaller.h"

#include <cctype>

#include "untune/dialog_texts.h"
#include "untune/group_list.h"
#include "untune/paths.h"
#include "untune/wininit.h"

namespace untune {

namespace {
// Deeper than any path the systems allow; a guard, not a limit met in practice.
constexpr int kMaxDepth = 512;
}  // namespace

// selectGroup(0) picks the first entry of groupList, which the tests show is TuneMate.
void Uninstaller::initDialog() {
    platform_.setTitle(std::string(kTitle));
    for (const auto& t : kStartTexts) platform_.setItemText(t.id, std::string(t.text));
    platform_.setItemText(id::Cancel, std::string(kCancelCaption));
    platform_.setItemText(id::Target, defaultTarget_);
    for (const auto& g : groupList(platform_.shellGroups())) platform_.addGroup(g);
    platform_.selectGroup(0);
}

void Uninstaller::cancel() {
    platform_.endDialog();
}

// Paths are compared by their normalized full form, lowercased where the platform ignores case, so
// different spellings of one file match; the cast to unsigned char keeps tolower defined for bytes
// above 127.
std::string Uninstaller::keptKey(const std::string& path) {
    std::string key = lexicallyNormal(platform_.fullPath(path), platform_.separator());
    if (!platform_.caseSensitivePaths()) {
        for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

bool Uninstaller::isKept(const std::string& path) {
    // An empty set skips building a key, and its fullPath call, for every file.
    return !kept_.empty() && kept_.count(keptKey(path)) > 0;
}

void Uninstaller::tick() {
    platform_.setItemText(id::Stars, progress_.tick());
}

void Uninstaller::show(const std::string& item) {
    platform_.setItemText(id::CurrentItem, item);
}

// Both the text as typed and its full path are checked against the protected folders, so either
// spelling of a guarded folder is refused.
bool Uninstaller::refused(const std::string& target) {
    const char sep = platform_.separator();
    const bool cs = platform_.caseSensitivePaths();
    const auto guarded = platform_.protectedFolders();
    return isProtectedTarget(target, guarded, sep, cs) ||
           isProtectedTarget(platform_.fullPath(target), guarded, sep, cs);
}

bool Uninstaller::ok() {
    const std::string title(kTitle);
    // 1. The target must be there, and must not be a root or a home folder.
    const std::string target = platform_.itemText(id::Target);
    const bool targetThere = !target.empty() && platform_.directoryExists(target);
    // A missing target still proceeds when the platform finds the installation; targetThere then
    // stays false and the tree question in step 6 is skipped.
    if (!targetThere && !platform_.installationFound()) {
        platform_.showMessage(std::string(kNotInstalled), title, Icon::Error);
        return false;
    }
    // An empty target is not checked here; step 1 already refused it unless an installation was
    // found.
    if (!target.empty() && refused(target)) {
        platform_.showMessage(std::string(kProtectedTarget), title, Icon::Error);
        return false;
    }

    // 2.
    progress_.start();
    tick();
    const std::string group = platform_.selectedGroup();
    // The plan is built once, before any change, and read by every step below.
    const Plan plan = platform_.plan(target, group);

    // 3.
    platform_.setItemText(id::CurrentStep, std::string(kStepApplication));
    show("");
    runItems(plan.applicationFiles);

    // 4.
    platform_.setItemText(id::CurrentStep, std::string(kStepTaskBar));
    show("");
    // An absent task bar step, as when shell folders are unknown, shows the desktop error, and the
    // steps after it still run.
    if (plan.taskBar) {
        runItems(*plan.taskBar);
    } else {
        platform_.showMessage(std::string(kDesktopError), std::string(kDesktopErrorCaption),
                              Icon::Error);
    }

    // 5.
    platform_.setItemText(id::CurrentStep, std::string(kStepRegistry));
    show("");
    runItems(plan.registry);

    // 6.
    if (targetThere && platform_.askYesNo(std::string(kDeleteTree), target, Icon::Error)) {
        deleteTree(target);
    }

    // 7.
    runItems(plan.uninstallEntry);

    // 8. The uninstaller itself: at once where the system allows it, else at the next start.
    if (!plan.selfPath.empty() && !isKept(plan.selfPath)) {
        switch (platform_.removeSelf(plan.selfPath)) {
            case SelfRemoval::Removed:
                break;
            case SelfRemoval::Scheduled:
                restartNeeded_ = true;
                break;
            // Refused falls back to an entry in WININIT in the Windows folder; a restart is needed
            // only if that entry is written.
            case SelfRemoval::Refused: {
                const std::string windows = platform_.windowsDirectory();
                if (!windows.empty() &&
                    enterInWininit(windows, platform_.separator(), plan.selfPath)) {
                    restartNeeded_ = true;
                }
                break;
            }
        }
    }
    // The deletion takes effect only once the system starts again.
    if (restartNeeded_ && platform_.askYesNo(std::string(kRestart), title, Icon::Error)) {
        platform_.restartSystem();
    }

    // 9.
    platform_.endDialog();
    return true;
}

// An item with no shown text changes neither the item line nor the stars; its actions run in order
// after its text is shown.
void Uninstaller::runItems(const std::vector<Item>& items) {
    for (const auto& item : items) {
        if (!item.shown.empty()) {
            show(item.shown);
            tick();
        }
        for (const auto& a : item.actions) perform(a);
    }
}

// Results of folder, key, tool and notice actions are not checked, so a failed one does not stop
// the run.
void Uninstaller::perform(const Action& a) {
    switch (a.kind) {
        case Action::Kind::DeleteFile:
            if (!isKept(a.path)) deleteOneFile(a.path);
            break;
        case Action::Kind::RemoveEmptyFolder:
            platform_.removeDirectory(a.path);
            break;
        case Action::Kind::SystemFile:
            systemFile(a.path);
            break;
        case Action::Kind::DeleteKey:
            platform_.deleteKey(a.root, a.path);
            break;
        case Action::Kind::ClearDefaultValue:
            platform_.clearDefaultValue(a.root, a.path);
            break;
        case Action::Kind::RunTool:
            platform_.runTool(a.args);
            break;
        case Action::Kind::Notice:
            platform_.showMessage(a.args.empty() ? std::string() : a.args[0], std::string(kTitle),
                                  Icon::Information);
            break;
    }
}

bool Uninstaller::deleteOneFile(const std::string& path) {
    // Retries once after makeFileNormal; the second attempt decides the result.
    if (platform_.deleteFile(path)) return true;
    platform_.makeFileNormal(path);
    return platform_.deleteFile(path);
}

void Uninstaller::systemFile(const std::string& path) {
    show(path);
    tick();
    // Asked once per Uninstaller; after a no, every later system file is deleted without a
    // per-file question.
    if (!askedAboutSystemFiles_) {
        askedAboutSystemFiles_ = true;
        promptForEach_ =
            platform_.askYesNo(std::string(kPromptEach), std::string(kTitle), Icon::Error);
    }
    if (promptForEach_ && !platform_.askYesNo(std::string(kSystemFile), path, Icon::Error)) {
        // Recorded so later DeleteFile actions and the self-removal in ok skip this path.
        kept_.insert(keptKey(path));
        return;
    }
    deleteOneFile(path);
}

bool Uninstaller::deleteTree(const std::string& target) {
    // A target that is itself a link goes as a link: what it points to is not ours.
    if (platform_.isLink(target)) return platform_.removeLink(target);
    return removeFolder(target, 0);
}

bool Uninstaller::removeFolder(const std::string& dir, int depth) {
    // The target is depth 0, so folders nested more than kMaxDepth below it give false.
    if (depth > kMaxDepth) return false;
    // Each folder is listed once: one that cannot be emptied is not entered again.
    const auto entries = platform_.listDirectory(dir);
    if (!entries) return false;
    bool emptied = true;
    const char sep = platform_.separator();
    for (const auto& e : *entries) {
        if (e.name == "." || e.name == "..") continue;
        const std::string path = joinPath(dir, e.name, sep);
        switch (e.kind) {
            case DirEntry::Kind::Directory:
                // The call comes before && so a failed entry does not skip the rest, and the
                // folder itself goes only if every entry went; with A.TMT locked, MateFile,
                // TuneMate and the target give false, while B.TMT, MidiFile, Empty and readme.txt
                // are still removed.
                emptied = removeFolder(path, depth + 1) && emptied;
                break;
            // Links are removed, never entered.
            case DirEntry::Kind::Link:
                tick();
                emptied = platform_.removeLink(path) && emptied;
                break;
            case DirEntry::Kind::File:
                tick();
                emptied = deleteOneFile(path) && emptied;
                break;
        }
    }
    return emptied && platform_.removeDirectory(dir);
}

}  // namespace untune
