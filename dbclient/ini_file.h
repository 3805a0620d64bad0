#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crk::dbclient {

// Modes for IniFile::save: a file others may read, and one that holds secrets.
inline constexpr auto readableByAll =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::others_read;
inline constexpr auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Creates the folder (and its parents) when missing; throws Error (kind Other) when it cannot.
void ensureFolder(const std::filesystem::path& folder);

// A small INI file kept line by line, so that rewriting one key leaves comments, order and unknown
// entries as they were. Section and key names match without regard to case.
class IniFile {
public:
    static IniFile parse(std::string_view text);
    // A missing file reads as empty; an unreadable one throws Error (kind Other).
    static IniFile load(const std::filesystem::path& path);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    std::string text() const;

    // Writes through a new temporary file in the same folder renamed over the target; the file gets
    // the given mode.
    void save(const std::filesystem::path& path, std::filesystem::perms mode) const;

private:
    std::vector<std::string> lines_;
};

} // namespace crk::dbclient
