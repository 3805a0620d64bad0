#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a local instance's own configuration files say, so that it holds however it is started (by
// this program, by pg_ctl by hand, by a service unit).
namespace crk::dbclient::instance_configuration {

// "name=value" of every setting that keeps secrets out of the server's log and the server off the
// network: no statement text (it may carry a password) with an error, no bound parameter in the log,
// no TCP, a socket only its OS user may use.
const std::vector<std::string>& protectiveSettings();

// postgresql.conf's addition: the protective settings.
std::string serverSettingsText();

// pg_hba.conf: on the socket only, scram authentication; the superuser "DbSys" reaches every
// database, every other role only the dictionary's database.
// With a TCP address, the same rules for TCP clients (scram only): from this machine for a loopback
// address, from any address otherwise.
std::string accessRulesText(std::string_view dictionaryDatabase, std::string_view tcpAddress = {});

// The file in the data folder that holds the continuous archive's settings (written by
// writeArchiveSettings); postgresql.conf includes it when it is there.
inline constexpr const char* archiveSettingsFile = "crkorlan-archive.conf";

// A setting's line for postgresql.conf: the value in single quotes, quotes doubled, backslashes
// escaped (the server reads escapes in quoted values).
std::string settingLine(std::string_view name, std::string_view value);

// Replaces archiveSettingsFile in the data folder open as dataFolderFd with these lines, through a new
// file of the service user (0600) renamed into place, never following a link. Throws Error.
void writeArchiveSettings(int dataFolderFd, const std::string& text);

// Writes both into the data folder open as dataFolderFd, right after initdb made it: appends the
// settings to postgresql.conf and replaces pg_hba.conf. Never follows a symbolic link. Throws Error.
void write(int dataFolderFd, std::string_view dictionaryDatabase);

// The same for an instance made before its configuration said so: written when postgresql.conf
// lacks the protective settings, and the inclusion of archiveSettingsFile added when it lacks that;
// else nothing is changed. Runs before the instance starts.
void bringUpToDate(int dataFolderFd, std::string_view dictionaryDatabase);

// Replaces pg_hba.conf with the access rules (for TCP too when tcpAddress is not empty).
void writeAccessRules(int dataFolderFd, std::string_view dictionaryDatabase, std::string_view tcpAddress);

} // namespace crk::dbclient::instance_configuration
