/*
 * Derives, writes and reads back the pgBackRest configuration of a local dictionary, and builds
 * the server's commands and settings from it. archiveConfigFor computes each path and the stanza
 * from the target, and everything else works on the ArchiveConfig it returns. writeArchiveConfig
 * saves that as text; readArchiveConfig takes only the repository from the file, computes the rest
 * again and refuses the file if the two disagree. The reader looks for the same keys and section
 * headers that fileText writes, so the two must change together.
 */
#include "admin/archive_config.h"

#include "dbclient/error.h"
#include "dbclient/instance_configuration.h"
#include "dbclient/process.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#ifndef CRK_PGBACKREST
// A build may define another program path; it has to be a string literal, because backrestProgram
// returns it as a path.
#define CRK_PGBACKREST "/usr/bin/pgbackrest"
#endif

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// The equals sign belongs to the key, so what valueOf returns starts directly with the value.
// fileText spells both keys out again in its own text.
constexpr std::string_view repositoryKey = "repo1-path=";
constexpr std::string_view instanceKey = "pg1-path=";

fs::path configFileFor(const Target& target) {
    return target.file.parent_path() / (target.file.stem().string() + ".pgbackrest.conf");
}

// A value of pgBackRest's configuration runs to the end of its line and loses blanks at its ends.
void requireOneLine(const std::string& value, std::string_view what) {
    // An empty value is refused too, and testing for it first keeps front() and back() from being
    // called on an empty string. The cast in the loop matters where char is signed: bytes of UTF-8
    // letters would otherwise be negative and count as control characters.
    bool plain = !value.empty() && value.front() != ' ' && value.back() != ' ';
    for (const char c : value) {
        plain = plain && (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
    if (!plain) {
        throw dbclient::Error::other(std::string(what) + " " + value +
                                     " obsahuje riadiaci znak alebo medzeru na okraji; archív do takej "
                                     "cesty nemožno nastaviť.");
    }
}

// A word for the shell: as it stands when it has nothing the shell reads, else in single quotes. The
// server reads "%" in its archive and restore commands, so a "%" of a path is doubled.
std::string shellWord(std::string_view word) {
    // An empty word is not plain, so it becomes '' and still counts as an argument. "%" is not on
    // the list either: /srv/a%b becomes '/srv/a%%b', which the server turns back into a single "%"
    // before the shell sees it.
    bool plain = !word.empty();
    for (const char c : word) {
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-_./=,:+@", c));
    }
    std::string out = plain ? "" : "'";
    for (const char c : word) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
            // is added and a new one opened: it's becomes 'it'\''s'.
            out += "'\\''";
        } else if (c == '%') {
            out += "%%";
        } else {
            out += c;
        }
    }
    return plain ? out : out + "'";
}

std::string commonWords(const ArchiveConfig& config) {
    return shellWord(backrestProgram().string()) + " " + shellWord("--config=" + config.file.string()) + " " +
           shellWord("--stanza=" + config.stanza);
}

// The text opens with comment lines, which puts a line break before each section header, as
// stanzaOf expects. The dictionary's path stands in one of those comments, so a line break in it
// would start a configuration line; writeArchiveConfig checks it for that reason. start-fast makes
// a backup force a checkpoint instead of waiting for the next scheduled one.
std::string fileText(const ArchiveConfig& config, const Target& target) {
    return "# Register obyvateľov: the continuous archive of " + target.file.string() +
           "\n# (pgBackRest), written by crkorlan-admin archive.\n"
           "[global]\n"
           "repo1-path=" +
           config.repository.string() + "\nrepo1-retention-full=" + std::to_string(fullBackupsKept) +
           "\n"
           "compress-type=zst\n"
           "start-fast=y\n"
           "log-level-console=off\n"
           "log-level-stderr=warn\n"
           "log-level-file=off\n"
           "lock-path=" +
           config.socketDirectory.string() + "\n\n[" + config.stanza +
           "]\npg1-path=" + config.instance.string() +
           "\npg1-socket-path=" + config.socketDirectory.string() +
           "\npg1-port=" + std::to_string(dbclient::local::port) +
           "\npg1-user=" + std::string(administrator) + "\n";
}

std::string valueOf(const std::string& text, std::string_view key) {
    for (std::size_t at = 0; at < text.size();) {
        // The last line may lack a line break: find then returns npos and min turns it into the
        // end of the text. The first line that starts with the key wins, and no match gives an
        // empty string.
        const auto end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        if (line.starts_with(key)) {
            return std::string(line.substr(key.size()));
        }
        at = end + 1;
    }
    return {};
}

std::string stanzaOf(const std::string& text) {
    for (std::size_t at = text.find("\n["); at != std::string::npos; at = text.find("\n[", at + 1)) {
        const auto end = text.find(']', at);
        // The name starts two characters after the match, past the line break and the bracket: for
        // "\n[reg-01]" at 0 the closing bracket is at 8, so 6 characters are taken. Without a
        // closing bracket the name is empty, which never equals a computed stanza.
        const auto name = text.substr(at + 2, end == std::string::npos ? 0 : end - at - 2);
        if (name != "global") {
            return name;
        }
    }
    return {};
}

} // namespace

ArchiveConfig archiveConfigFor(const Target& target, const fs::path& repository) {
    ArchiveConfig config;
    config.file = configFileFor(target);
    // The instance path is normalized before the socket folder and the stanza are derived from it,
    // so the later comparison in readArchiveConfig works on one spelling.
    config.instance = target.instanceDirectory().lexically_normal();
    config.socketDirectory = dbclient::local::socketDirectoryFor(config.instance);
    config.stanza = target.descriptor.database + "-" + config.socketDirectory.filename().string();
    config.repository = fs::absolute(repository).lexically_normal();
    // The root "/" has no file name either, but no relative part, so it is left alone.
    if (!config.repository.has_filename() && config.repository.has_relative_path()) {
        config.repository = config.repository.parent_path(); // "/mnt/archive/" as "/mnt/archive"
    }
    return config;
}

std::optional<ArchiveConfig> readArchiveConfig(const Target& target) {
    const auto file = configFileFor(target);
    // O_NOFOLLOW makes a symbolic link an error instead of opening its target, and O_NONBLOCK
    // keeps a named pipe from blocking the open. Only ENOENT means that there is no archive; any
    // other failure must not pass for that.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    struct stat st {};
    // fstat looks at the file already opened, so the checks and the reading concern the same file
    // even if the name changes meanwhile. Any permission for group or others fails: 0600 & 077 is
    // 0, 0640 & 077 is 040.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != dbclient::process::serviceUid() || (st.st_mode & 077) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw dbclient::Error::other(
            "Konfigurácia archívu " + file.string() + " nie je súborom používateľa databázového servera (" +
            dbclient::process::serviceUserName() + ") prístupným len jemu; archív sa podľa nej nepoužije.");
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    ArchiveConfig config = archiveConfigFor(target, valueOf(text, repositoryKey));
    if (config.repository.empty() || config.stanza != stanzaOf(text) ||
        fs::path(valueOf(text, instanceKey)) != config.instance) {
        throw dbclient::Error::other("Konfigurácia archívu " + file.string() +
                                     " patrí inému priečinku servera (databáza bola presunutá?); "
                                     "nastavte archív znova príkazom archive.");
    }
    return config;
}

void writeArchiveConfig(const ArchiveConfig& config, const Target& target) {
    requireOneLine(config.repository.string(), "Cesta k úložisku archívu");
    requireOneLine(config.instance.string(), "Cesta k priečinku servera");
    requireOneLine(target.file.string(), "Cesta k databáze");
    const auto text = fileText(config, target);
    std::random_device random;
    // The new file lies in the same folder as the old one, so rename replaces it in one step and a
    // reader finds either the old text or the new. O_EXCL refuses a name that already exists.
    const auto temporary = fs::path(config.file.string() + ".new-" + std::to_string(random()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw dbclient::Error::other("Súbor " + temporary.string() +
                                     " sa nedá vytvoriť: " + std::strerror(errno));
    }
    bool written = !dbclient::process::runsAsServiceUser() ||
                   ::fchown(fd, dbclient::process::serviceUid(), dbclient::process::serviceGid()) == 0;
    written = written && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The calls stand before "&& written" so that they run even after a failed write; otherwise
    // the descriptor would stay open. Syncing before the rename keeps the final name from pointing
    // to text that has not reached the disk.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), config.file.c_str()) != 0) {
        // Saved first because unlink may change errno.
        const int failure = errno;
        ::unlink(temporary.c_str());
        throw dbclient::Error::other("Konfigurácia archívu " + config.file.string() +
                                     " sa nedá zapísať: " + std::strerror(failure));
    }
}

fs::path backrestProgram() {
    return CRK_PGBACKREST;
}

std::string archiveCommand(const ArchiveConfig& config) {
    // %p is added outside shellWord, so its "%" stays single and the server puts the segment's
    // path there.
    return commonWords(config) + " archive-push %p";
}

std::string restoreCommand(const ArchiveConfig& config) {
    return commonWords(config) + " archive-get %f %p";
}

// PostgreSQL does not start with archive_mode on while wal_level is minimal, hence the first
// setting. The repository stands in a comment line here; setUp calls writeArchiveConfig
// beforehand, which has already refused a path with a line break.
std::string archiveSettingsText(const ArchiveConfig& config) {
    using dbclient::instance_configuration::settingLine;
    return "# Register obyvateľov: the continuous archive into " + config.repository.string() +
           "\n# (pgBackRest, " + config.file.string() +
           "). archive_timeout bounds what a lost disk loses.\n" + settingLine("wal_level", "replica") +
           settingLine("archive_mode", "on") + settingLine("archive_command", archiveCommand(config)) +
           settingLine("archive_timeout", std::to_string(archiveTimeoutSeconds) + "s");
}

} // namespace crk::admin
