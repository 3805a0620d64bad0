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
    // The code-list dictionary that the creation linked this one to, relative to this file's folder
    // ("../StatCis.add"); empty when none is recorded. Only this record, never what the database says,
    // makes a program start or log into another dictionary's instance on the operator's behalf.
    std::string codeLists;

    bool isLocal() const { return server == "local"; }
};

// Foreign: something that is no descriptor is at the path (a folder, a symbolic link, a device or
// pipe, a file with other content); it is not ours to replace, nor a dictionary.
enum class DictionaryState { Absent, Incomplete, Complete, Foreign };

// What is at the dictionary path, looked at without following a symbolic link: a regular file is
// Complete or Incomplete when it is a descriptor that says so.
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
