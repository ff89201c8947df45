// Deleting a file at the next start of Windows 95 and 98: a "NULL = <path>" entry under each
// "[rename]" section of WININIT.INI in the Windows directory.
#pragma once

#include <optional>
#include <string>

namespace untune {

// Whether a line opens the "[rename]" section: its first eight characters, once blanks and
// tabs are trimmed and inner runs of them made one blank, are "[rename]" in any letter case.
bool isRenameSection(const std::string& line);

// The new WININIT.INI text for the old one (nullopt: there was none), with the entry for path.
std::string addRenameEntry(const std::optional<std::string>& old, const std::string& path);

// Rewrites WININIT.INI in folder; the old one stays as WININIT.BAK. Returns whether the entry
// is in place.
bool enterInWininit(const std::string& folder, char separator, const std::string& path);

}  // namespace untune
