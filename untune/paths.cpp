/*
 * Handles paths as plain strings for a '/' or '\\' separator; with '\\', '/' is accepted as well.
 * split breaks a path into its root and parts and works out "." and ".." without touching the
 * disk. The normal form, joining and the protected-target test are built on it.
 */
#include "untune/paths.h"

#include <cctype>

namespace untune {

namespace {

bool isSep(char c, char separator) {
    return c == separator || (separator == '\\' && c == '/');
}

struct Split {
    std::string root;  // "/", "C:\", "C:", "\\server\share\" or empty for a relative path
    std::vector<std::string> parts;
};

// Example: "C:\\a\\..\\b" gives root "C:\\" and parts [b]. A ".." above a root is dropped, so
// "/../x" gives "/x". A relative path keeps its leading "..", so "../a" gives ["..", "a"].
Split split(const std::string& path, char sep) {
    Split s;
    std::size_t i = 0;
    if (sep == '\\' && path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) &&
        path[1] == ':') {
        s.root = path.substr(0, 2);
        i = 2;
        if (i < path.size() && isSep(path[i], sep)) {
            s.root += sep;
            ++i;
        }
    } else if (sep == '\\' && path.size() >= 2 && isSep(path[0], sep) && isSep(path[1], sep)) {
        // \\server\share is a root of its own.
        i = 2;
        // Takes at most two names into the root: "\\\\srv\\share\\x" gives root "\\\\srv\\share\\"
        // and parts [x].
        int names = 0;
        s.root = "\\\\";
        while (i < path.size() && names < 2) {
            std::size_t j = i;
            while (j < path.size() && !isSep(path[j], sep)) ++j;
            s.root += path.substr(i, j - i);
            s.root += sep;
            ++names;
            i = j + 1;
        }
    } else if (!path.empty() && isSep(path[0], sep)) {
        s.root = std::string(1, sep);
        i = 1;
    }
    while (i < path.size()) {
        std::size_t j = i;
        while (j < path.size() && !isSep(path[j], sep)) ++j;
        std::string part = path.substr(i, j - i);
        if (part == "..") {
            if (!s.parts.empty() && s.parts.back() != "..") {
                s.parts.pop_back();
            } else if (s.root.empty()) {
                s.parts.push_back(part);
            }
        } else if (!part.empty() && part != ".") {
            s.parts.push_back(part);
        }
        i = j + 1;
    }
    return s;
}

std::string folded(std::string s, bool caseSensitive) {
    if (!caseSensitive) {
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Whether a is b or holds b.
bool holds(const Split& a, const Split& b, bool caseSensitive) {
    if (folded(a.root, caseSensitive) != folded(b.root, caseSensitive)) return false;
    if (a.parts.size() > b.parts.size()) return false;
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        if (folded(a.parts[i], caseSensitive) != folded(b.parts[i], caseSensitive)) return false;
    }
    return true;
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name, char separator) {
    // An empty folder gives the name alone, and a folder already ending in a separator gets none
    // added.
    if (folder.empty()) return name;
    if (isSep(folder.back(), separator)) return folder + name;
    return folder + separator + name;
}

std::string lexicallyNormal(const std::string& path, char separator) {
    Split s = split(path, separator);
    std::string out = s.root;
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
        if (i > 0) out += separator;
        out += s.parts[i];
    }
    // An empty result becomes ".", e.g. for "a/..".
    return out.empty() ? "." : out;
}

// The target is protected when it equals, or lies above, any protected folder: with "/usr/lib"
// protected, "/usr" is refused but "/usr/lib/x" is not. Empty entries in the list are skipped.
bool isProtectedTarget(const std::string& target, const std::vector<std::string>& protectedFolders,
                       char separator, bool caseSensitive) {
    const Split t = split(target, separator);
    if (t.parts.empty()) return true;  // a root, or the current folder's name for nothing
    for (const auto& p : protectedFolders) {
        if (p.empty()) continue;
        if (holds(t, split(p, separator), caseSensitive)) return true;
    }
    return false;
}

}  // namespace untune
