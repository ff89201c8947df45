// Path text as the uninstaller needs it, for either system's separators.
#pragma once

#include <string>
#include <vector>

namespace untune {

std::string joinPath(const std::string& folder, const std::string& name, char separator);

// The path with "." and ".." worked out and separators made one; a root keeps its separator
// ("/", "C:\"). Windows paths ('\\' separator) take '/' as a separator too.
std::string lexicallyNormal(const std::string& path, char separator);

// Whether removing the tree at target would take a root or one of the protected folders with
// it: target is a root, or one of them, or holds one of them.
bool isProtectedTarget(const std::string& target, const std::vector<std::string>& protectedFolders,
                       char separator, bool caseSensitive);

}  // namespace untune
