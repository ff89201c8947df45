/*
 * Carries out the uninstaller's platform calls on Linux: the target field with a leading "~"
 * expanded, the folders that must not be removed, running helper tools, asking dpkg whether a
 * package owns a path, finding the installation and deleting the running program's own file. Paths
 * come from paths_, whose root is put in front of the install prefix, so the same checks can run
 * under another root directory.
 */
#include "untune/linux/linux_platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "untune/dialog_texts.h"
#include "untune/paths.h"

extern char** environ;

namespace untune {

namespace fs = std::filesystem;

std::string LinuxPlatform::itemText(int id) {
    std::string text = dialog_.itemText(id);
    // Only "~" alone or "~/..." is expanded: "~/music" becomes home + "/music", while "~user" is
    // left as typed.
    if (id == id::Target && (text == "~" || text.rfind("~/", 0) == 0)) {
        text = paths_.home + text.substr(1);
    }
    return text;
}

std::vector<std::string> LinuxPlatform::protectedFolders() {
    std::vector<std::string> folders{paths_.home, "/root", "/home"};
    std::error_code ec;
    // Errors end the loop through `ec` instead of throwing, so a missing /home adds no entries.
    for (fs::directory_iterator it("/home", ec), end; !ec && it != end; it.increment(ec)) {
        folders.push_back(it->path().string());
    }
    if (const char* h = std::getenv("HOME")) folders.push_back(h);
    // The prefix itself holds far more than TuneMate.
    folders.push_back(lexicallyNormal(paths_.prefix, '/'));
    folders.push_back(lexicallyNormal(paths_.root + paths_.prefix, '/'));
    if (!paths_.root.empty()) {
        // The homes of a scratch root are as safe as the live ones.
        for (fs::directory_iterator it(paths_.root + "/home", ec), end; !ec && it != end;
             it.increment(ec)) {
            folders.push_back(it->path().string());
        }
    }
    return folders;
}

bool LinuxPlatform::runTool(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    // The tools that refresh a database are run only over a folder that is there.
    if (args.size() > 1 && !args.back().empty() && args.back().front() == '/' &&
        !directoryExists(args.back())) {
        return false;
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    // posix_spawnp looks argv[0] up on PATH, and the child gets this process's environment.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error, or a non-zero or abnormal
    // exit, is failure.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool LinuxPlatform::packageOwns(const std::string& path) {
    const std::string command = "dpkg-query -S '" + path + "' 2>/dev/null";
    if (path.find('\'') != std::string::npos) return false;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    char line[512];
    bool owned = false;
    const std::string mark = std::string(kPackageName) + ":";
    while (std::fgets(line, sizeof line, p)) {
        if (std::string(line).rfind(mark, 0) == 0) owned = true;
    }
    pclose(p);
    return owned;
}

bool LinuxPlatform::installationFound() {
    const std::string base = lexicallyNormal(paths_.root + paths_.prefix, '/');
    // A package install counts as found without looking at any file.
    return paths_.packageInstall || fileExists(base + "/bin/tunemate") ||
           fileExists(joinPath(base, kRecordPath, '/'));
}

Plan LinuxPlatform::plan(const std::string&, const std::string&) {
    return linuxPlan(paths_);
}

SelfRemoval LinuxPlatform::removeSelf(const std::string& path) {
    // A running program's file can go at once here: the program goes on from memory.
    if (!fileExists(path) || deleteFile(path)) return SelfRemoval::Removed;
    return SelfRemoval::Refused;
}

}  // namespace untune
