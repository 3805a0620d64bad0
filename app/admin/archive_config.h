#pragma once

#include "admin/target.h"

#include <filesystem>
#include <optional>
#include <string>

// A local dictionary's continuous archive as pgBackRest sees it: one configuration file of ours beside
// the dictionary file, "<stem>.pgbackrest.conf", of the server's OS user and readable by it only. It
// names the repository, the stanza (the dictionary's name in the repository) and the instance, so that
// the server's archive_command, the backups, the status and a recovery all read the same. It lies
// beside the dictionary file, not in the instance folder, so that a recovery finds it when the
// instance folder is lost.
namespace crk::admin {

// The longest time an acknowledged change waits in the instance before it is archived: the server
// switches to a new WAL segment at least this often while it writes (archive_timeout). What a lost
// disk can lose is this window plus the time the archive was failing.
inline constexpr int archiveTimeoutSeconds = 60;
// Full backups kept in the repository (with their differential backups and the WAL they need): at
// one full backup a week, recovery reaches four weeks back.
inline constexpr int fullBackupsKept = 4;
// Days after which the backup of `archive --now` is a full one again; a differential one otherwise.
inline constexpr int fullBackupEveryDays = 7;

struct ArchiveConfig {
    std::filesystem::path file;       // <stem>.pgbackrest.conf beside the dictionary file
    std::string stanza;               // <database>-<the instance's 16 hex digits>
    std::filesystem::path repository; // absolute
    std::filesystem::path instance;   // the instance folder
    std::filesystem::path socketDirectory;
};

// The archive a dictionary gets in this repository.
ArchiveConfig archiveConfigFor(const Target& target, const std::filesystem::path& repository);

// The dictionary's archive; nothing when it has none. Throws Error with a Slovak message when the file
// is not a regular file of the server's OS user closed to others, or was written for another
// instance folder (the dictionary was moved: `archive` sets it up again).
std::optional<ArchiveConfig> readArchiveConfig(const Target& target);

// Writes the file through a new file of the server's OS user (0600) renamed over the old one. A path
// with a control character, or with a blank at an end, is refused with an Error: the file holds one
// value per line.
void writeArchiveConfig(const ArchiveConfig& config, const Target& target);

// pgBackRest's program.
std::filesystem::path backrestProgram();

// The shell commands of the server's archive_command (%p: the segment) and restore_command (%f, %p):
// every word quoted for the shell, "%" doubled where the server would read it.
std::string archiveCommand(const ArchiveConfig& config);
std::string restoreCommand(const ArchiveConfig& config);

// The archive's settings for the instance's configuration (instance_configuration::archiveSettingsFile).
std::string archiveSettingsText(const ArchiveConfig& config);

} // namespace crk::admin
