/*
 * Composes and writes the text of a local PostgreSQL instance's configuration files. A new
 * instance goes through write, an existing one through bringUpToDate, which looks for known text
 * in postgresql.conf to decide what to add. Settings are appended there, pg_hba.conf is
 * overwritten whole, and the archive's settings live in a file of their own that can be replaced
 * without touching either. The files are opened relative to an already open data folder, so a path
 * that changes meanwhile cannot lead the writes elsewhere.
 */
#include "dbclient/instance_configuration.h"

#include "dbclient/error.h"
#include "dbclient/process.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace crk::dbclient::instance_configuration {

namespace {

constexpr const char* superuser = "DbSys";
// The first line of the settings' block: its presence says the block is there.
constexpr std::string_view settingsMark = "# Register obyvateľov: no statement text or bound parameter";

// A name in pg_hba.conf, in double quotes so that case and characters are taken as they stand.
std::string quoted(std::string_view name) {
    // An inner quote is doubled: a"b becomes "a""b". Quoting also strips keywords of their
    // meaning, so a database called all is just a name and not every database.
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    return out + "\"";
}

// The flags choose between O_APPEND and O_TRUNC. Without O_CREAT among them the file must already
// exist, and O_NOFOLLOW makes the open fail on a symbolic link.
void writeFile(int folderFd, const char* name, int flags, const std::string& text) {
    const int fd = ::openat(folderFd, name, O_WRONLY | O_NOFOLLOW | O_CLOEXEC | flags);
    if (fd < 0) {
        throw Error::other(std::string("Konfigurácia servera ") + name +
                           " sa nedá otvoriť: " + std::strerror(errno));
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const auto n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            // Saved because close may change errno before the message is built.
            const int failure = errno;
            ::close(fd);
            throw Error::other(std::string("Konfigurácia servera ") + name +
                               " sa nedá zapísať: " + std::strerror(failure));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw Error::other(std::string("Konfigurácia servera ") + name +
                           " sa nedá zapísať: " + std::strerror(errno));
    }
}

// The line that makes the archive's settings part of the configuration, whoever starts the server.
std::string includeText() {
    // bringUpToDate searches for this exact text, so rewording it would append a second inclusion
    // to existing instances. The leading newline keeps it apart from a last line that has no
    // ending.
    return "\n# Register obyvateľov: the continuous archive's settings, written by crkorlan-admin "
           "archive.\n" +
           settingLine("include_if_exists", archiveSettingsFile);
}

std::string readFile(int folderFd, const char* name) {
    // O_NONBLOCK keeps the open from hanging should the name be a FIFO. A file that cannot be
    // opened reads as empty, which bringUpToDate takes as no instance.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string text;
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace

std::string settingLine(std::string_view name, std::string_view value) {
    std::string line = std::string(name) + " = '";
    for (const char c : value) {
        // Doubles both characters: the value it's\x is written as 'it''s\\x'.
        if (c == '\'' || c == '\\') {
            line += c;
        }
        line += c;
    }
    return line + "'\n";
}

void writeArchiveSettings(int dataFolderFd, const std::string& text) {
    std::random_device random;
    const std::string temporary = std::string(archiveSettingsFile) + ".new-" + std::to_string(random());
    // O_EXCL refuses a name that already exists, so the file is sure to be a new one, with mode
    // 0600 from the start.
    const int fd =
        ::openat(dataFolderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw Error::other(std::string("Konfigurácia servera ") + archiveSettingsFile +
                           " sa nedá vytvoriť: " + std::strerror(errno));
    }
    const bool owned =
        !process::runsAsServiceUser() || ::fchown(fd, process::serviceUid(), process::serviceGid()) == 0;
    ::close(fd);
    // From here the temporary file exists, so any failure removes it before the exception goes on.
    // The owner is settled before the content is written, and the rename comes last, so the server
    // never finds a partial file under the final name.
    try {
        if (!owned) {
            throw Error::other(std::string("Konfigurácia servera ") + archiveSettingsFile +
                               " sa nedá odovzdať používateľovi servera.");
        }
        writeFile(dataFolderFd, temporary.c_str(), O_TRUNC, text);
        if (::renameat(dataFolderFd, temporary.c_str(), dataFolderFd, archiveSettingsFile) != 0) {
            throw Error::other(std::string("Konfigurácia servera ") + archiveSettingsFile +
                               " sa nedá uložiť: " + std::strerror(errno));
        }
    } catch (...) {
        ::unlinkat(dataFolderFd, temporary.c_str(), 0);
        throw;
    }
}

const std::vector<std::string>& protectiveSettings() {
    // Each entry needs an '=', where serverSettingsText splits it. Values are put between quotes
    // there without escaping, so they must hold no quote or backslash.
    static const std::vector<std::string> settings{
        "listen_addresses=",
        "unix_socket_permissions=0700",
        "log_min_error_statement=panic",
        "log_parameter_max_length=0",
        "log_parameter_max_length_on_error=0",
        "log_statement=none",
        "log_min_duration_statement=-1",
        "log_min_duration_sample=-1",
        "log_transaction_sample_rate=0",
    };
    return settings;
}

std::string serverSettingsText() {
    // The mark is how bringUpToDate knows the block is present. Changing it would append the block
    // again to existing instances, while a setting added to the list does not reach files that
    // already carry the mark.
    std::string text = "\n" + std::string(settingsMark) +
                       " (either may carry a\n# password) reaches the log, and the server listens on its "
                       "socket only.\n";
    for (const auto& setting : protectiveSettings()) {
        const auto eq = setting.find('=');
        text += setting.substr(0, eq) + " = '" + setting.substr(eq + 1) + "'\n";
    }
    return text;
}

// The server takes the first rule that matches and refuses a connection that none matches. That
// refusal is what keeps other roles out of the remaining databases; no explicit reject line is
// needed.
std::string accessRulesText(std::string_view dictionaryDatabase, std::string_view tcpAddress) {
    std::string text =
        "# Register obyvateľov: the socket only, scram authentication. The superuser reaches every\n"
        "# database; every other role only the dictionary's.\n"
        "# TYPE  DATABASE  USER  METHOD\n"
        "local all " +
        quoted(superuser) + " scram-sha-256\n" + "local " + quoted(dictionaryDatabase) +
        " all scram-sha-256\n";
    if (tcpAddress.empty()) {
        return text;
    }
    // The same roles over TCP, scram only: from this machine when the server listens on the loopback
    // address, from anywhere that reaches another address the operator named.
    const bool loopback = tcpAddress == "127.0.0.1" || tcpAddress == "::1" || tcpAddress == "localhost";
    text += "# And over TCP (crkorlan-admin start --port), " +
            std::string(loopback ? "from this machine only" : "from every address that reaches the server") +
            ".\n";
    // One IPv4 and one IPv6 network, each with a superuser line and a dictionary line, so four
    // rules in all, whichever family tcpAddress belongs to.
    for (const char* network :
         loopback ? std::array{"127.0.0.1/32", "::1/128"} : std::array{"0.0.0.0/0", "::/0"}) {
        text += "host all " + quoted(superuser) + " " + network + " scram-sha-256\n";
        text += "host " + quoted(dictionaryDatabase) + " all " + network + " scram-sha-256\n";
    }
    return text;
}

void bringUpToDate(int dataFolderFd, std::string_view dictionaryDatabase) {
    const auto text = readFile(dataFolderFd, "postgresql.conf");
    if (text.empty()) {
        return; // no instance here: the server's own start says what is wrong
    }
    if (text.find(settingsMark) == std::string::npos) {
        // Without the mark both files are written, so existing access rules are replaced by the
        // socket-only ones. With the mark, pg_hba.conf is left alone.
        write(dataFolderFd, dictionaryDatabase);
    } else if (text.find(includeText()) == std::string::npos) {
        writeFile(dataFolderFd, "postgresql.conf", O_APPEND, includeText());
    }
}

void write(int dataFolderFd, std::string_view dictionaryDatabase) {
    // PostgreSQL uses the last occurrence of a setting, so the appended block overrides what
    // initdb wrote above it. Nothing here checks for an earlier block: a second call would append
    // another.
    writeFile(dataFolderFd, "postgresql.conf", O_APPEND, serverSettingsText() + includeText());
    writeAccessRules(dataFolderFd, dictionaryDatabase, {});
}

void writeAccessRules(int dataFolderFd, std::string_view dictionaryDatabase, std::string_view tcpAddress) {
    // The file is rewritten from scratch, so repeated calls do not pile up rules, and an empty
    // tcpAddress drops TCP rules written before. A running server applies the change only after a
    // reload.
    writeFile(dataFolderFd, "pg_hba.conf", O_TRUNC, accessRulesText(dictionaryDatabase, tcpAddress));
}

} // namespace crk::dbclient::instance_configuration
