// Files and folders through the standard library: the part of a platform that both the Linux
// uninstaller and the tests' scratch trees use.
#pragma once

#include "untune/platform.h"

namespace untune {

class LocalFiles : public Platform {
  public:
    char separator() const override;
    bool caseSensitivePaths() const override;
    bool directoryExists(const std::string& path) override;
    bool fileExists(const std::string& path) override;
    bool isLink(const std::string& path) override;
    std::string fullPath(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    void makeFileNormal(const std::string& path) override;
    bool removeLink(const std::string& path) override;
    bool removeDirectory(const std::string& path) override;
    std::optional<std::vector<DirEntry>> listDirectory(const std::string& path) override;
};

}  // namespace untune
