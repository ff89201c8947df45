// A platform that keeps the files, folders and registry keys of a Windows installation in
// memory and records, in order, every text shown, question asked and thing removed.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "untune/paths.h"
#include "untune/platform.h"
#include "untune/windows_layout.h"

namespace untune {

// Implements every Platform call over in-memory sets. Paths are taken literally, with no links and
// no case folding, though caseSensitivePaths reports false.
class RecordingPlatform : public Platform {
  public:
    // Removals are logged only when they happen, except key deletions, which are logged on every
    // attempt.
    std::vector<std::string> log;  // "text 201 ...", "ask ...", "delete ...", ...
    std::map<int, std::string> texts;
    std::vector<std::string> groups;
    int selected = -1;
    bool ended = false;
    // Keyed by the exact question text, without the caption.
    std::map<std::string, bool> answers;  // by question; Yes when not given
    std::set<std::string> files, folders, keys;
    // A locked file makes deleteFile fail and stays in files.
    std::set<std::string> locked;  // files that cannot be deleted
    // Returned as is by shellGroups, so nullopt plays the shell with no DDE server.
    std::optional<std::string> shellAnswer;
    // When false, plan passes no programs or desktop folder to windowsPlan.
    bool shellFoldersKnown = true;
    SelfRemoval selfRemoval = SelfRemoval::Scheduled;
    // Empty by default, so windowsDirectory reports none unless a test sets it.
    std::string windowsFolder;

    static constexpr const char* kSystem = "C:\\WINDOWS\\SYSTEM";
    static constexpr const char* kSelf = "C:\\WINDOWS\\SYSTEM\\UNTUNE.exe";
    static constexpr const char* kPrograms = "C:\\WINDOWS\\Start Menu\\Programs";
    static constexpr const char* kDesktop = "C:\\WINDOWS\\Desktop";

    // A whole installation at target, with the group "TuneMate".
    void install(const std::string& target) {
        folders.insert(target);
        folders.insert(target + "\\TuneMate");
        folders.insert(target + "\\TuneMate\\MateFile");
        files.insert(target + "\\TuneMate\\TuneMate.exe");
        files.insert(target + "\\TuneMate\\MateFile\\DEMO.TMT");
        files.insert(std::string(kSelf));
        folders.insert(std::string(kPrograms) + "\\TuneMate");
        for (const char* l : {"Uninstall TUNEMATE", "TuneMate", "TuneMate Uninstall"}) {
            files.insert(std::string(kPrograms) + "\\TuneMate\\" + l + ".LNK");
        }
        files.insert(std::string(kDesktop) + "\\TuneMate.LNK");
        for (const char* k : {"TuneMate", "TuneMate\\shell", "TuneMate\\DefaultIcon", ".TMT"}) {
            // Keys are stored with the same "HKCR\\" or "HKLM\\" prefix that deleteKey builds.
            keys.insert(std::string("HKCR\\") + k);
        }
        keys.insert(std::string("HKLM\\") + kUninstallKey + "\\" + kUninstallEntry);
    }

    // The log lines that start with prefix, without it.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : log) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        }
        return out;
    }
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // A line never logged gives log.size(), so it compares after every logged line.
    std::size_t position(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) - log.begin();
    }

    void setTitle(const std::string& t) override { log.push_back("title " + t); }
    void setItemText(int id, const std::string& text) override {
        texts[id] = text;
        // Item 157's text is kept in texts for itemText but not logged.
        if (id != 157) log.push_back("text " + std::to_string(id) + " " + text);
    }
    std::string itemText(int id) override { return texts[id]; }
    void addGroup(const std::string& name) override { groups.push_back(name); }
    void selectGroup(int index) override { selected = index; }
    std::string selectedGroup() override {
        // An index outside the group list, such as the initial -1, gives an empty name.
        return selected >= 0 && selected < static_cast<int>(groups.size()) ? groups[selected] : "";
    }
    void endDialog() override {
        ended = true;
        log.push_back("end");
    }
    void showMessage(const std::string& text, const std::string& caption, Icon) override {
        log.push_back("message " + caption + ": " + text);
    }
    bool askYesNo(const std::string& text, const std::string& caption, Icon) override {
        log.push_back("ask " + caption + ": " + text);
        auto it = answers.find(text);
        // Any question not in answers is answered Yes.
        return it == answers.end() || it->second;
    }
    std::optional<std::string> shellGroups() override { return shellAnswer; }

    char separator() const override { return '\\'; }
    bool caseSensitivePaths() const override { return false; }
    bool directoryExists(const std::string& p) override { return folders.count(p) > 0; }
    // Folders count as existing files too.
    bool fileExists(const std::string& p) override { return files.count(p) || folders.count(p); }
    bool isLink(const std::string&) override { return false; }
    std::string fullPath(const std::string& p) override { return p; }
    bool deleteFile(const std::string& p) override {
        // Missing or locked files fail silently and are not logged, matching the one-attempt
        // contract.
        if (!files.count(p) || locked.count(p)) return false;
        files.erase(p);
        log.push_back("delete " + p);
        return true;
    }
    void makeFileNormal(const std::string&) override {}
    bool removeLink(const std::string&) override { return false; }
    bool removeDirectory(const std::string& p) override {
        // listDirectory cannot return nullopt here, because the folder's presence is checked first
        // and || stops on failure.
        if (!folders.count(p) || listDirectory(p)->size() > 0) return false;
        folders.erase(p);
        log.push_back("rmdir " + p);
        return true;
    }
    std::optional<std::vector<DirEntry>> listDirectory(const std::string& p) override {
        if (!folders.count(p)) return std::nullopt;
        std::vector<DirEntry> out;
        auto child = [&](const std::string& x) {
            // A direct child starts with p and a backslash, has at least one more character, and
            // has no further backslash.
            return x.size() > p.size() + 1 && x.compare(0, p.size() + 1, p + "\\") == 0 &&
                   x.find('\\', p.size() + 1) == std::string::npos;
        };
        // Folders come before files, each in the sets' sorted order.
        for (const auto& f : folders) {
            if (child(f)) out.push_back({f.substr(p.size() + 1), DirEntry::Kind::Directory});
        }
        for (const auto& f : files) {
            if (child(f)) out.push_back({f.substr(p.size() + 1), DirEntry::Kind::File});
        }
        return out;
    }
    std::vector<std::string> protectedFolders() override {
        return {"C:\\WINDOWS", "C:\\Users\\player", "C:\\Users\\other"};
    }
    bool deleteKey(RegRoot root, const std::string& key) override {
        const std::string k = (root == RegRoot::ClassesRoot ? "HKCR\\" : "HKLM\\") + key;
        log.push_back("key " + k);
        // Logged even for a key that is not there; the result tells whether it was.
        return keys.erase(k) > 0;
    }
    bool clearDefaultValue(RegRoot, const std::string& key) override {
        // Logged without the root and always reports success.
        log.push_back("clear " + key);
        return true;
    }
    bool runTool(const std::vector<std::string>&) override { return false; }
    bool installationFound() override { return false; }
    Plan plan(const std::string& target, const std::string& group) override {
        // The system folder and program file are fixed, and the shell's folders are filled in only
        // when known.
        WindowsPaths p{target, group, kSystem, kSelf, "", std::nullopt, std::nullopt};
        if (shellFoldersKnown) {
            p.programsFolder = kPrograms;
            p.desktopFolder = kDesktop;
        }
        return windowsPlan(p);
    }
    SelfRemoval removeSelf(const std::string& path) override {
        log.push_back("self " + path);
        // Logged first, then the outcome the test chose, Scheduled unless changed.
        return selfRemoval;
    }
    std::string windowsDirectory() override { return windowsFolder; }
    void restartSystem() override { log.push_back("restart"); }
};

}  // namespace untune
