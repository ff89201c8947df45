/*
 * Builds the removal Plan from the paths gathered on Windows. Each Item pairs a shown name with
 * the actions done for it, grouped as application files, shortcuts, registry keys and the
 * uninstall entry. Registry items list each key's subkeys before the key itself, and shortcut
 * items follow each deletion with an attempt to remove the group folder, so the folder goes once
 * it is empty. Shortcuts are planned only when both the Programs folder and the desktop folder are
 * known.
 */
#include "untune/windows_layout.h"

#include "untune/paths.h"

namespace untune {

namespace {

constexpr char kSep = '\\';

// These helpers build an Action from a kind, a path or key name and, for keys, the hive; the last
// field is left empty.
Action del(const std::string& path) {
    return {Action::Kind::DeleteFile, path, {}, {}};
}
Action rmdir(const std::string& path) {
    return {Action::Kind::RemoveEmptyFolder, path, {}, {}};
}
Action key(RegRoot root, const std::string& k) {
    return {Action::Kind::DeleteKey, k, root, {}};
}

// The file name and extension of a path.
std::string fileName(const std::string& path) {
    // The name is cut after the last backslash, slash or drive colon: "C:\A\PROG~1.EXE" gives
    // "PROG~1.EXE" and "C:X.EXE" gives "X.EXE".
    const auto slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string programFile(const std::string& target) {
    return joinPath(joinPath(target, "TuneMate", kSep), "TuneMate.exe", kSep);
}

std::string uninstallerCopy(const std::string& systemDirectory) {
    return joinPath(systemDirectory, "UNTUNE.exe", kSep);
}

Plan windowsPlan(const WindowsPaths& p) {
    Plan plan;
    const std::string program = programFile(p.target);
    // The program file is deleted twice over; the uninstaller's copy is a system file and
    // goes only as the system file question allows.
    plan.applicationFiles.push_back({program, {del(program), del(program)}});
    const std::string copy = uninstallerCopy(p.systemDirectory);
    plan.applicationFiles.push_back({"", {{Action::Kind::SystemFile, copy, {}, {}}}});

    if (p.programsFolder && p.desktopFolder) {
        auto link = [&](const std::string& folder, const char* name) {
            return joinPath(folder, std::string(name) + ".LNK", kSep);
        };
        // A group is one folder under Programs: a name that would lead anywhere else (empty,
        // "..", a path) leaves the group's shortcuts alone.
        const bool plainGroup = !p.group.empty() && p.group != "." && p.group != ".." &&
                                p.group.find_first_of("\\/:") == std::string::npos;
        // The group folder is computed whether or not the group is plain, but it is used only when
        // the group is plain.
        const std::string groupFolder = joinPath(*p.programsFolder, p.group, kSep);
        std::vector<Item> bar;
        if (plainGroup) {
            const std::string uninstall = link(groupFolder, "Uninstall TUNEMATE");
            bar.push_back({uninstall, {del(uninstall), rmdir(groupFolder)}});
            const std::string program = link(groupFolder, "TuneMate");
            bar.push_back({program, {del(program), rmdir(groupFolder)}});
        }
        const std::string desktop = link(*p.desktopFolder, "TuneMate");
        bar.push_back({desktop, {del(desktop)}});
        if (plainGroup) {
            const std::string old = link(groupFolder, "TuneMate Uninstall");
            bar.push_back({old, {del(old), rmdir(groupFolder), rmdir(groupFolder)}});
        }
        plan.taskBar = std::move(bar);
    }

    const auto cr = RegRoot::ClassesRoot;
    const auto lm = RegRoot::LocalMachine;
    Item cls{"TuneMate",
             {key(cr, "TuneMate\\shell\\TuneMate\\command"), key(cr, "TuneMate\\shell\\TuneMate"),
              key(cr, "TuneMate\\shell"), key(cr, "TuneMate\\DefaultIcon"), key(cr, "TuneMate")}};
    // The short form of the program file when it could be had, else its name as formatted.
    const std::string exe = fileName(p.programShortPath.empty() ? program : p.programShortPath);
    const std::string appPath = std::string(kAppPathsKey) + "\\" + exe;
    cls.actions.push_back(key(lm, appPath + "\\Default"));
    cls.actions.push_back(key(lm, appPath + "\\Path"));
    cls.actions.push_back(key(lm, appPath));
    plan.registry.push_back(std::move(cls));
    // For each file type, the extension key's default value is cleared first, then its three
    // subkeys are deleted, then the key itself.
    for (const char* ext : {".ITM", ".TMT", ".ETM"}) {
        const std::string e = ext;
        plan.registry.push_back({e,
                                 {{Action::Kind::ClearDefaultValue, e, cr, {}},
                                  key(cr, e + "\\Default"),
                                  key(cr, e + "\\Content Type"),
                                  key(cr, e + "\\ShellNew"),
                                  key(cr, e)}});
    }

    // A single key: kUninstallKey, a backslash, then kUninstallEntry.
    plan.uninstallEntry.push_back(
        {"", {key(lm, std::string(kUninstallKey) + "\\" + kUninstallEntry)}});
    plan.selfPath = p.selfPath;
    return plan;
}

}  // namespace untune
