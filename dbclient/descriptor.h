#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crk::dbclient {

// The dictionary file: a small UTF-8 INI descriptor of where the dictionary's database lives.
struct Descriptor {
    std::string server;   // "local", or "host:port" of a remote server
    std::string database; // the database name on that server
    std::string instance; // local server: the instance folder, relative to the dictionary file
    bool complete{false}; // the creation ran to its end

    bool isLocal() const { return server == "local"; }
};

enum class DictionaryState { Absent, Incomplete, Complete };

// Complete only when the file is a descriptor that says so; any other file counts as incomplete
// only when it is one of our descriptors, else as complete (it is not ours to replace).
DictionaryState dictionaryState(const std::filesystem::path& dictionaryPath);

std::optional<Descriptor> readDescriptor(const std::filesystem::path& dictionaryPath);
// Written to a temporary file and renamed over the old one, so a reader never sees half a file.
void writeDescriptor(const std::filesystem::path& dictionaryPath, const Descriptor& descriptor);

// A dictionary path as the file system reads it: "\" separates folders as "/" does.
std::filesystem::path toFilesystemPath(std::string_view dictionaryPath);

// The database name for a dictionary file: its stem in lower case, other characters than [a-z0-9_] as "_".
std::string databaseNameFor(const std::filesystem::path& dictionaryPath);
// The local instance folder name: "<stem>.pgdata", beside the dictionary file.
std::string instanceFolderFor(const std::filesystem::path& dictionaryPath);

} // namespace crk::dbclient
