// untune on Linux: removes an installed TuneMate, asking as the Windows uninstaller asks.
//   untune [--root DIR] [--prefix P] [--target DIR] [--yes] [--no-tree] [--keep-system-files]
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "untune/linux/linux_platform.h"
#include "untune/paths.h"
#include "untune/uninstaller.h"

namespace {

// Printed to stdout for --help, and to stderr after the message for every argument error, which
// then exits with status 2.
const char kUsage[] =
    "usage: untune [--root DIR] [--prefix P] [--target DIR] [--yes [--no-tree] "
    "[--keep-system-files]]\n"
    "  --root DIR           remove the layout found under DIR (DIR/P/bin/tunemate, ...)\n"
    "  --prefix P           the installation prefix (default: from untune's own path)\n"
    "  --target DIR         the TuneMate folder (default: ~/TuneMate)\n"
    "  --yes                choose OK and answer Yes, reading nothing\n"
    "  --no-tree            with --yes: keep the TuneMate folder\n"
    "  --keep-system-files  with --yes: keep the shared library\n";

// Tries HOME when it is set and not empty, then the password entry of the real user, and falls
// back to "/" so the caller always gets an absolute folder.
std::string homeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// P from untune's own path P/bin/untune; empty when untune does not run from a bin folder.
std::string prefixOfSelf() {
    char buf[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned count; the byte
    // held back keeps the count below the buffer size.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string self(buf, static_cast<std::size_t>(n));
    const auto slash = self.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string bin = self.substr(0, slash);
    const auto up = bin.rfind('/');
    // Example: /usr/local/bin/untune gives bin "/usr/local/bin", up is 10 and P is "/usr/local";
    // /bin/untune gives up 0 and so "/"; /opt/x/untune gives empty, because its folder is not
    // named bin.
    if (up == std::string::npos || bin.substr(up + 1) != "bin") return {};
    return up == 0 ? "/" : bin.substr(0, up);
}

}  // namespace

int main(int argc, char** argv) {
    untune::LinuxPaths paths;
    std::string target;
    bool yes = false, noTree = false, keepSystem = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the value is never
        // read as an option. A missing or empty value exits with status 2.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "untune: %s needs a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            into = argv[++i];
        };
        if (a == "--root") {
            value(paths.root);
        } else if (a == "--prefix") {
            value(paths.prefix);
        } else if (a == "--target") {
            value(target);
        } else if (a == "--yes") {
            yes = true;
        } else if (a == "--no-tree") {
            noTree = true;
        } else if (a == "--keep-system-files") {
            keepSystem = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "untune: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // Checked after the loop, so the options may come in any order.
    if ((noTree || keepSystem) && !yes) {
        std::fprintf(stderr, "untune: --no-tree and --keep-system-files go with --yes\n%s", kUsage);
        return 2;
    }
    if (!paths.root.empty()) {
        if (paths.root[0] != '/') {
            std::fprintf(stderr, "untune: --root needs an absolute folder, not %s\n",
                         paths.root.c_str());
            return 2;
        }
        // The root is normalized so that root + prefix joins cleanly. A root of "/" is cleared,
        // which puts the run into live-system mode below.
        paths.root = untune::lexicallyNormal(paths.root, '/');
        if (paths.root == "/") paths.root.clear();
    }
    // An explicit --prefix wins; untune's own location is used only when none is given.
    if (paths.prefix.empty()) paths.prefix = prefixOfSelf();
    if (paths.prefix.empty()) {
        std::fprintf(stderr,
                     "untune: cannot tell where TuneMate is installed from untune's own path; "
                     "give it with --prefix (for example --prefix /usr/local)\n");
        return 2;
    }
    if (paths.prefix[0] != '/') {
        std::fprintf(stderr, "untune: --prefix needs an absolute folder, not %s\n",
                     paths.prefix.c_str());
        return 2;
    }
    // Example: "/usr//local/./" becomes "/usr/local", so the paths built below have no doubled or
    // trailing separators.
    paths.prefix = untune::lexicallyNormal(paths.prefix, '/');
    paths.home = homeFolder();
    if (target.empty()) target = untune::joinPath(paths.home, "TuneMate", '/');
    // These flags are set only for the live system. Under a scratch root, packageInstall,
    // superUser and runTools keep their false defaults, so no dpkg lookup runs and no tool runs.
    if (paths.root.empty()) {
        // Files of a package are the package manager's to remove.
        paths.packageInstall = untune::LinuxPlatform::packageOwns(paths.prefix + "/bin/tunemate") ||
                               untune::LinuxPlatform::packageOwns(paths.prefix + "/bin/untune");
        paths.superUser = geteuid() == 0;
        paths.runTools = true;
    }

    // Files the install put in system folders can only go with the rights to those folders.
    const std::string bin = paths.root + paths.prefix + "/bin";
    // Counts as writable when P/bin is absent, since there is nothing there to remove, or when the
    // real user may write to it, because access() checks the real IDs.
    paths.prefixWritable = access(bin.c_str(), F_OK) != 0 || access(bin.c_str(), W_OK) == 0;

    std::optional<untune::ScriptedAnswers> answers;
    // With --yes, the folder goes unless --no-tree is given, and the shared library stays only
    // with --keep-system-files.
    if (yes) answers = untune::ScriptedAnswers{!noTree, keepSystem};
    untune::TerminalDialog dialog(stdin, stdout, answers);
    untune::LinuxPlatform platform(dialog, paths);
    untune::Uninstaller uninstaller(platform, target);
    uninstaller.initDialog();
    // The loop repeats until the dialog is ended through endDialog. A false from choose (Cancel or
    // end of input) cancels and exits with 0.
    while (!dialog.ended()) {
        if (!dialog.choose()) {
            uninstaller.cancel();
            return 0;
        }
        // A scripted choose always returns true with the same target, so without this exit a
        // target the uninstaller rejects would loop forever.
        if (!uninstaller.ok() && dialog.scripted()) return 1;  // no one to correct the target
    }
    return 0;
}
