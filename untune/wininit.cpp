/*
 * Schedules a file for deletion at the next start of Windows by adding a "NULL = path" line to
 * WININIT.INI. The text work needs no files: normalised and isRenameSection recognise the section
 * header, and addRenameEntry builds the new text. enterInWininit handles the files. It moves the
 * old INI to WININIT.BAK, writes the new text under a free temporary name and renames that into
 * place, putting the earlier names back on the failure paths.
 */
#include "untune/wininit.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace untune {

namespace {

// Drops leading and trailing whitespace and turns each inner run of it into one blank: "  [re
// name]\r\n" becomes "[re name]".
std::string normalised(const std::string& line) {
    std::string out;
    bool blank = false;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

std::string entry(const std::string& path) {
    return "NULL = " + path + "\n";
}

bool exists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

// A name in folder that no file has yet.
std::string freeName(const std::string& folder, char sep, const char* stem) {
    // Tries stem000.TMP through stem999.TMP; if all of them exist, stem.TMP is returned even when
    // that file exists too.
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d.TMP", stem, i);
        std::string path = folder + sep + name;
        if (!exists(path)) return path;
    }
    return folder + sep + stem + ".TMP";
}

}  // namespace

bool isRenameSection(const std::string& line) {
    static const char kSection[] = "[rename]";
    const std::string n = normalised(line);
    // Only the first eight characters are compared, so "[Rename] ; note" also opens the section.
    if (n.size() < 8) return false;
    for (int i = 0; i < 8; ++i) {
        if (std::tolower(static_cast<unsigned char>(n[i])) != kSection[i]) return false;
    }
    return true;
}

std::string addRenameEntry(const std::optional<std::string>& old, const std::string& path) {
    if (!old) return "[rename]\n" + entry(path);
    std::string out;
    bool matched = false;
    std::size_t pos = 0;
    while (pos < old->size()) {
        std::size_t end = old->find('\n', pos);
        // end includes the newline, so each line and the output keep the original line endings.
        end = end == std::string::npos ? old->size() : end + 1;
        const std::string line = old->substr(pos, end - pos);
        out += line;
        // An entry goes after every matching header, so each repeated "[rename]" section gets its
        // own line.
        if (isRenameSection(line)) {
            if (line.back() != '\n') out += '\n';
            out += entry(path);
            matched = true;
        }
        pos = end;
    }
    if (!matched) {
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += "[rename]\n" + entry(path);
    }
    return out;
}

bool enterInWininit(const std::string& folder, char sep, const std::string& path) {
    const std::string ini = folder + sep + "WININIT.INI";
    const std::string bak = folder + sep + "WININIT.BAK";
    const std::string a = freeName(folder, sep, "WINIA");
    const std::string b = freeName(folder, sep, "WINIB");

    // The earlier backup is set aside under b, and the INI becomes the backup. A failed rename is
    // ignored, so a missing file simply stays missing.
    std::rename(bak.c_str(), b.c_str());
    std::rename(ini.c_str(), bak.c_str());

    std::ifstream reader(bak, std::ios::binary);
    // With no readable backup there was no INI, so a new one is written holding only the section
    // and the entry, and the set-aside backup is discarded.
    if (!reader) {
        std::ofstream fresh(ini, std::ios::binary);
        if (!fresh) return false;
        fresh << addRenameEntry(std::nullopt, path);
        fresh.close();
        std::remove(b.c_str());
        return static_cast<bool>(fresh);
    }
    std::ofstream writer(a, std::ios::binary);
    if (!writer) {
        reader.close();
        // The old names are put back: the backup becomes the INI again, and the set-aside file
        // becomes the backup.
        std::rename(bak.c_str(), ini.c_str());
        std::rename(b.c_str(), bak.c_str());
        return false;
    }
    std::remove(b.c_str());
    std::stringstream old;
    old << reader.rdbuf();
    reader.close();
    writer << addRenameEntry(old.str(), path);
    writer.close();
    if (!writer) {
        std::remove(a.c_str());
        std::rename(bak.c_str(), ini.c_str());
        return false;
    }
    // The INI was moved away above, so this rename normally finds no file under its name.
    return std::rename(a.c_str(), ini.c_str()) == 0;
}

}  // namespace untune
