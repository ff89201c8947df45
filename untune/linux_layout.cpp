#include "untune/linux_layout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "untune/paths.h"

namespace untune {

namespace fs = std::filesystem;

namespace {

constexpr char kSep = '/';
constexpr const char* kMimeTypes[] = {".ITM", ".TMT", ".ETM"};

Action del(const std::string& path) {
    return {Action::Kind::DeleteFile, path, {}, {}};
}
Action rmdir(const std::string& path) {
    return {Action::Kind::RemoveEmptyFolder, path, {}, {}};
}
Action tool(std::vector<std::string> args) {
    return {Action::Kind::RunTool, "", {}, std::move(args)};
}

// One file; shown in the item line only when it is there to go.
Item file(const std::string& path) {
    std::error_code ec;
    const bool there = fs::exists(fs::symlink_status(path, ec));
    return {there ? path : std::string(), {del(path)}};
}

bool under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (folder.back() == kSep || path[folder.size()] == kSep);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The files of the timing library under P's library folders (lib, lib64, lib/<triplet>).
std::vector<std::string> libraryFiles(const std::string& base) {
    std::vector<std::string> found;
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("lib", 0) != 0 || !it->is_directory(ec) || it->is_symlink(ec)) continue;
        folders.push_back(it->path());
        std::error_code sub;
        for (fs::directory_iterator in(it->path(), sub), e2; !sub && in != e2; in.increment(sub)) {
            if (in->is_directory(sub) && !in->is_symlink(sub) &&
                in->path().filename().string().find("-linux-") != std::string::npos) {
                folders.push_back(in->path());
            }
        }
    }
    for (const auto& folder : folders) {
        std::error_code lc;
        for (fs::directory_iterator it(folder, lc), end; !lc && it != end; it.increment(lc)) {
            if (it->path().filename().string().rfind("libbeatlink.so", 0) == 0) {
                found.push_back(it->path().string());
            }
        }
    }
    // The links first, the file they name last.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found;
}

}  // namespace

std::vector<std::string> recordedFiles(const std::string& recordText, const std::string& prefix) {
    std::vector<std::string> files;
    std::set<std::string> seen;
    const std::string p = lexicallyNormal(prefix, kSep);
    std::istringstream in(recordText);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || line[0] != kSep) continue;
        const std::string path = lexicallyNormal(line, kSep);
        if (!under(path, p) || !seen.insert(path).second) continue;
        files.push_back(path);
    }
    return files;
}

Plan linuxPlan(const LinuxPaths& lp) {
    Plan plan;
    const std::string prefix = lexicallyNormal(lp.prefix, kSep);
    const std::string base = lexicallyNormal(lp.root + prefix, kSep);  // P as found on disk
    auto at = [&](const std::string& rel) { return joinPath(base, rel, kSep); };
    auto home = [&](const std::string& rel) { return joinPath(lp.home, rel, kSep); };
    const bool ours = !lp.packageInstall;  // the files under P are ours to remove

    // Processing Application Files: the program, then the timing library, which is shared
    // and so a system file.
    if (ours && !lp.prefixWritable) {
        plan.applicationFiles.push_back({"", {{Action::Kind::Notice, "", {}, {kPrefixNeedsRoot}}}});
    }
    if (ours) {
        const std::string program = at("bin/tunemate");
        plan.applicationFiles.push_back({program, {del(program), del(program)}});
        for (const auto& lib : libraryFiles(base)) {
            plan.applicationFiles.push_back({"", {{Action::Kind::SystemFile, lib, {}, {}}}});
        }
    } else if (lp.superUser) {
        plan.applicationFiles.push_back(
            {kPackageName, {tool({"apt-get", "remove", "-y", kPackageName})}});
    } else {
        plan.applicationFiles.push_back(
            {"", {{Action::Kind::Notice, "", {}, {kPackageNeedsRoot}}}});
    }

    // Configuring The Task Bar: the desktop entries and the icons.
    std::vector<Item> bar;
    if (ours) {
        bar.push_back(file(at("share/applications/tunemate.desktop")));
        bar.push_back(file(at("share/icons/hicolor/scalable/apps/tunemate.svg")));
        for (const char* size : {"48x48", "128x128", "256x256"}) {
            bar.push_back(
                file(at(std::string("share/icons/hicolor/") + size + "/apps/tunemate.png")));
        }
    }
    bar.push_back(file(home(".local/share/applications/tunemate.desktop")));
    bar.push_back(file(home("Desktop/TuneMate.desktop")));
    plan.taskBar = std::move(bar);

    // Configuring System Registry: the MIME registrations, system and per user, then the
    // system's caches of them and of the desktop entries and icons.
    Item mime{"TuneMate", {}};
    if (ours) mime.actions.push_back(del(at("share/mime/packages/tunemate.xml")));
    mime.actions.push_back(del(home(".local/share/mime/packages/tunemate.xml")));
    plan.registry.push_back(std::move(mime));
    for (const char* ext : kMimeTypes) {
        const std::string name = "tunemate-" + lower(std::string(ext + 1)) + ".xml";
        plan.registry.push_back({ext, {del(home(".local/share/mime/packages/" + name))}});
    }
    if (lp.runTools) {
        Item tools{"", {}};
        if (ours) {
            tools.actions.push_back(tool({"update-mime-database", at("share/mime")}));
            tools.actions.push_back(tool({"update-desktop-database", at("share/applications")}));
            tools.actions.push_back(
                tool({"gtk-update-icon-cache", "-q", "-t", "-f", at("share/icons/hicolor")}));
        }
        tools.actions.push_back(tool({"update-mime-database", home(".local/share/mime")}));
        tools.actions.push_back(
            tool({"update-desktop-database", home(".local/share/applications")}));
        plan.registry.push_back(std::move(tools));
    }

    if (!ours) return plan;

    // The uninstall record: exactly the files it lists under P, then the folders of ours
    // (P/share/tunemate and those below it) that this leaves empty, then the record itself.
    const std::string record = at(kRecordPath);
    std::ifstream in(record, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    std::set<std::string, std::greater<>> folders;  // deepest first
    const std::string dataFolder = at("share/tunemate");
    std::vector<std::string> paths;
    if (in) {
        for (const auto& installed : recordedFiles(text.str(), prefix)) {
            paths.push_back(lexicallyNormal(lp.root + installed, kSep));
        }
    } else {
        // Files put in place without a record (unpacked from the package by hand): the data
        // folder is TuneMate's own, so whatever is in it goes. Links are taken as links.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(dataFolder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_directory(ec) || it->is_symlink(ec)) paths.push_back(it->path().string());
        }
    }
    for (const auto& path : paths) {
        plan.uninstallEntry.push_back(file(path));
        for (std::string f = fs::path(path).parent_path().string();
             f == dataFolder || under(f, dataFolder); f = fs::path(f).parent_path().string()) {
            folders.insert(f);
        }
    }
    plan.uninstallEntry.push_back(file(record));
    folders.insert(dataFolder);
    Item empty{"", {}};
    for (const auto& f : folders) empty.actions.push_back(rmdir(f));
    plan.uninstallEntry.push_back(std::move(empty));

    plan.selfPath = at("bin/untune");
    return plan;
}

}  // namespace untune
