/*
 * Reads, judges and writes the small INI file that stands for a dictionary, and derives the
 * database and instance folder names from its path. Reading yields nothing for a file that is not
 * regular, is too large or lacks a needed key, and dictionaryState() reports such a file as
 * Foreign so that a creation leaves it alone. The two name functions must keep giving the same
 * result for the same path, because a later creation compares them with what an older descriptor
 * recorded.
 */
#include "dbclient/descriptor.h"

#include "dbclient/ini_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace crk::dbclient {

namespace {
constexpr std::string_view section = "Dictionary";
// A descriptor is a few lines; a larger file is something else and is not read whole.
constexpr off_t largestDescriptor = 64 * 1024;

// The text of a descriptor: a regular file of a descriptor's size (a pipe or device at the path is
// not waited for, a large file not read).
std::optional<std::string> descriptorText(const std::filesystem::path& dictionaryPath) {
    const int fd = ::open(dictionaryPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    // The checks use the opened descriptor, not the path, so they concern the very file that is
    // read below.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > largestDescriptor) {
        if (fd >= 0) {
            ::close(fd);
        }
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // The size is tested again because the file may grow while it is read; the text can pass the
    // limit by at most one buffer.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= largestDescriptor;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// The instance folder lies beside the descriptor: one plain name, never a way elsewhere.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

} // namespace

std::optional<Descriptor> readDescriptor(const std::filesystem::path& dictionaryPath) {
    const auto text = descriptorText(dictionaryPath);
    if (!text) {
        return std::nullopt;
    }
    const IniFile ini = IniFile::parse(*text);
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
    d.codeLists = ini.value(section, "CodeLists").value_or("");
    if (d.isLocal() && !isPlainName(d.instance)) {
        return std::nullopt;
    }
    return d;
}

DictionaryState dictionaryState(const std::filesystem::path& dictionaryPath) {
    struct stat st {};
    if (::lstat(dictionaryPath.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is no folder, so nothing can be there. Any other
        // failure, such as a denied access, counts as Foreign because absence is not proven.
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
    // The file is built anew from the descriptor, so keys of an older file are not carried over.
    IniFile ini = IniFile::parse("; Register obyvateľov: definičný súbor databázy\n");
    ini.set(section, "Server", d.server);
    ini.set(section, "Database", d.database);
    if (d.isLocal()) {
        ini.set(section, "Instance", d.instance);
    }
    ini.set(section, "Complete", d.complete ? "true" : "false");
    if (!d.codeLists.empty()) {
        ini.set(section, "CodeLists", d.codeLists);
    }
    ini.save(dictionaryPath, readableByAll);
}

std::filesystem::path toFilesystemPath(std::string_view dictionaryPath) {
    std::string path(dictionaryPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string databaseNameFor(const std::filesystem::path& dictionaryPath) {
    std::string name;
    // Works byte by byte: "Reg-2.add" gives "reg_2", and a letter of two UTF-8 bytes gives two
    // underscores. Different files can therefore share a name.
    for (unsigned char c : dictionaryPath.stem().string()) {
        const char lower = static_cast<char>(std::tolower(c));
        name += (std::isalnum(static_cast<unsigned char>(lower)) && c < 0x80) ? lower : '_';
    }
    if (name.empty()) {
        name = "_";
    }
    // PostgreSQL's usual limit for a name is 63 bytes; a longer one would be cut by the server and
    // no longer match this text.
    return name.substr(0, 63);
}

// The stem keeps its case here, so Reg.add gives "Reg.pgdata" while its database is "reg".
std::string instanceFolderFor(const std::filesystem::path& dictionaryPath) {
    return dictionaryPath.stem().string() + ".pgdata";
}

} // namespace crk::dbclient
