#include "dbclient/descriptor.h"

#include "dbclient/ini_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace crk::dbclient {

namespace {
constexpr std::string_view section = "Dictionary";
// A descriptor is a few lines; a larger file is something else and is not read whole.
constexpr off_t largestDescriptor = 64 * 1024;
} // namespace

std::optional<Descriptor> readDescriptor(const std::filesystem::path& dictionaryPath) {
    IniFile ini;
    try {
        ini = IniFile::load(dictionaryPath);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    Descriptor d;
    auto server = ini.value(section, "Server");
    auto database = ini.value(section, "Database");
    if (!server || !database || server->empty() || database->empty()) {
        return std::nullopt;
    }
    d.server = *server;
    d.database = *database;
    d.instance = ini.value(section, "Instance").value_or("");
    d.complete = ini.value(section, "Complete").value_or("") == "true";
    if (d.isLocal() && d.instance.empty()) {
        return std::nullopt;
    }
    return d;
}

DictionaryState dictionaryState(const std::filesystem::path& dictionaryPath) {
    struct stat st {};
    if (::lstat(dictionaryPath.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? DictionaryState::Absent : DictionaryState::Foreign;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > largestDescriptor) {
        return DictionaryState::Foreign;
    }
    const auto descriptor = readDescriptor(dictionaryPath);
    if (!descriptor) {
        return DictionaryState::Foreign;
    }
    return descriptor->complete ? DictionaryState::Complete : DictionaryState::Incomplete;
}

void writeDescriptor(const std::filesystem::path& dictionaryPath, const Descriptor& d) {
    IniFile ini = IniFile::parse("; Register obyvateľov: definičný súbor databázy\n");
    ini.set(section, "Server", d.server);
    ini.set(section, "Database", d.database);
    if (d.isLocal()) {
        ini.set(section, "Instance", d.instance);
    }
    ini.set(section, "Complete", d.complete ? "true" : "false");
    ini.save(dictionaryPath, readableByAll);
}

std::filesystem::path toFilesystemPath(std::string_view dictionaryPath) {
    std::string path(dictionaryPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string databaseNameFor(const std::filesystem::path& dictionaryPath) {
    std::string name;
    for (unsigned char c : dictionaryPath.stem().string()) {
        const char lower = static_cast<char>(std::tolower(c));
        name += (std::isalnum(static_cast<unsigned char>(lower)) && c < 0x80) ? lower : '_';
    }
    if (name.empty()) {
        name = "_";
    }
    return name.substr(0, 63);
}

std::string instanceFolderFor(const std::filesystem::path& dictionaryPath) {
    return dictionaryPath.stem().string() + ".pgdata";
}

} // namespace crk::dbclient
