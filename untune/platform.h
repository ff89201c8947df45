// What the uninstaller asks of the system it runs on: the dialog's controls and message boxes,
// files and folders, the registry, the shell, and the removal of its own program file. One
// implementation calls Win32 (win32/), one works on an installed Linux layout (linux/), and
// the tests record every call. Everything is called on the one thread of the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace untune {

enum class Icon { Error, Information };
enum class RegRoot { ClassesRoot, LocalMachine };

struct DirEntry {
    enum class Kind { File, Directory, Link };
    std::string name;
    Kind kind = Kind::File;
};

// One thing to remove. A step is a list of items; each item shows its name in the current
// item line and moves the row of stars, then does its actions in order.
struct Action {
    enum class Kind {
        DeleteFile,         // delete one file (missing or locked files are passed over)
        RemoveEmptyFolder,  // remove a folder only if it is empty
        SystemFile,         // the system file treatment: ask as the user chose, then delete
        DeleteKey,          // delete a registry key (without sub-keys)
        ClearDefaultValue,  // open (or create, volatile) a registry key, delete its default value
        RunTool,            // run a system tool when it is present (args[0] the tool)
        Notice,             // tell the user something (args[0] the text)
    };
    Kind kind = Kind::DeleteFile;
    std::string path;
    RegRoot root = RegRoot::ClassesRoot;
    std::vector<std::string> args;
};

struct Item {
    std::string shown;  // empty: the item shows nothing and does not tick
    std::vector<Action> actions;
};

// Everything one run removes, worked out when OK is chosen.
struct Plan {
    std::vector<Item> applicationFiles;        // "Processing Application Files"
    std::optional<std::vector<Item>> taskBar;  // nullopt: the shell's folders are unknown
    std::vector<Item> registry;                // "Configuring System Registry"
    std::vector<Item> uninstallEntry;          // the uninstall entry or record
    std::string selfPath;                      // empty: the program file is not ours to remove
};

// How the system took the removal of the uninstaller's own program file.
enum class SelfRemoval { Removed, Scheduled, Refused };

class Platform {
  public:
    virtual ~Platform() = default;

    // The dialog (template 200) and the message boxes.
    virtual void setTitle(const std::string& title) = 0;
    virtual void setItemText(int id, const std::string& text) = 0;
    virtual std::string itemText(int id) = 0;
    virtual void addGroup(const std::string& name) = 0;
    virtual void selectGroup(int index) = 0;
    virtual std::string selectedGroup() = 0;
    virtual void endDialog() = 0;
    virtual void showMessage(const std::string& text, const std::string& caption, Icon icon) = 0;
    virtual bool askYesNo(const std::string& text, const std::string& caption, Icon icon) = 0;

    // The shell's program groups as its DDE server answers "groups" (nullopt: no server).
    virtual std::optional<std::string> shellGroups() = 0;

    // Folders and files. Paths are the system's own, joined with separator().
    virtual char separator() const = 0;
    virtual bool caseSensitivePaths() const = 0;
    virtual bool directoryExists(const std::string& path) = 0;
    virtual bool fileExists(const std::string& path) = 0;
    virtual bool isLink(const std::string& path) = 0;
    virtual std::string fullPath(const std::string& path) = 0;  // links resolved where possible
    virtual bool deleteFile(const std::string& path) = 0;       // one attempt
    virtual void makeFileNormal(const std::string& path) = 0;   // normal + archive attributes
    virtual bool removeLink(const std::string& path) = 0;       // the link itself, never its target
    virtual bool removeDirectory(const std::string& path) = 0;  // only when empty
    virtual std::optional<std::vector<DirEntry>> listDirectory(const std::string& path) = 0;
    // Folders that a target must never be, nor hold: the home folders, the system's own.
    virtual std::vector<std::string> protectedFolders() = 0;

    // The registry (passed over where there is none).
    virtual bool deleteKey(RegRoot root, const std::string& key) = 0;
    virtual bool clearDefaultValue(RegRoot root, const std::string& key) = 0;

    virtual bool runTool(const std::vector<std::string>& args) = 0;

    // Whether an installation is there to remove even when the target folder is not (a
    // target that holds only the user's own files may be gone already).
    virtual bool installationFound() = 0;

    // What this run removes, for the target folder and group chosen in the dialog.
    virtual Plan plan(const std::string& target, const std::string& group) = 0;

    // Removing the running program: at once where the system allows it, else at the next
    // restart. Refused: the caller enters it in WININIT.INI in windowsDirectory() instead.
    virtual SelfRemoval removeSelf(const std::string& path) = 0;
    virtual std::string windowsDirectory() = 0;  // empty where there is none
    virtual void restartSystem() = 0;
};

}  // namespace untune
