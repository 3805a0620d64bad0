#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crk::dbclient {

// The client's alias file: an INI file with the section [Databases], one "alias=dictionary path" a line,
// in the configuration folder.
std::filesystem::path aliasFilePath(const std::filesystem::path& configDir);

// The dictionary path the alias names (aliases match without regard to case), or nothing.
std::optional<std::string> resolveAlias(const std::filesystem::path& configDir, std::string_view alias);

// Points the alias at the dictionary: the entry is added when missing and replaced when it names
// another dictionary; every other line of the file stays as it was.
void pointAlias(const std::filesystem::path& configDir, std::string_view alias,
                std::string_view dictionaryPath);

} // namespace crk::dbclient
