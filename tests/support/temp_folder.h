#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace crk::test {

// A fresh folder under /tmp that the database server's OS user can enter too. On destruction the
// local instances inside it are stopped and everything is removed.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Points the program's configuration folder (settings and aliases) at a folder for this scope.
class ScopedConfigDir {
public:
    explicit ScopedConfigDir(const std::filesystem::path& dir);
    ~ScopedConfigDir();
    ScopedConfigDir(const ScopedConfigDir&) = delete;
    ScopedConfigDir& operator=(const ScopedConfigDir&) = delete;

private:
    std::string previous_;
    bool hadPrevious_;
};

// Every entry below the folder, links not followed: its path and kind ("link", "folder", or a file's
// size), sorted; what a run made or removed shows as a difference.
std::vector<std::string> entriesBelow(const std::filesystem::path& folder);

// Stops and removes every local instance (a "*.pgdata" folder) below the folder.
void destroyInstancesBelow(const std::filesystem::path& folder);

} // namespace crk::test
