#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Slovak texts of crkorlan-admin.
namespace crk::admin::texts {

extern const std::string_view help;
inline constexpr std::string_view usageHint = "Použitie: crkorlan-admin --help";

std::string linkedDictionaryMissing(std::string_view path);
// A link that the creation did not record (its administrators made or changed it, or the dictionary
// is older than the record): its server is left to the operator.
std::string linkNotStarted(std::string_view path);
// The register's copy of the code lists could not be brought up to date (reason: the server's words);
// the register works on with the copy it has.
std::string codeListCopyFailed(std::string_view reason);
std::string clientLine(std::string_view user, std::string_view application, std::string_view from,
                       std::string_view since, std::string_view state, std::string_view database);

// status
std::string dictionaryLine(std::string_view path, std::string_view database);
std::string localServerLine(bool running, std::string_view socketFolder);
std::string remoteServerLine(std::string_view server);
// host: the host of a remote server that answered ("host:port").
std::string answeredLine(std::string_view host, bool acceptsWrites);
// hosts: every host tried, "h1:p1, h2:p2"; reason: the failure's own text.
std::string noHostAnswered(std::string_view hosts, std::string_view reason);
std::string sizeLine(std::uint64_t bytes);
std::string clientsLine(std::size_t count);
std::string connectionLine(std::string_view connectionString);

// stop and run
std::string notRunning(std::string_view path);
std::string stopped(std::string_view path);
std::string stopRefused(std::size_t clients);
std::string serverEnded(std::string_view path);

// verify
inline constexpr std::string_view buildingReference =
    "Vytváram porovnávaciu databázu zo skriptov programu...";
std::string referenceFailed(std::string_view reason);
std::string missingLine(std::string_view key, std::string_view expected);
std::string extraLine(std::string_view key, std::string_view found);
std::string changedLine(std::string_view key, std::string_view expected, std::string_view found);
inline constexpr std::string_view addedPrincipalsLine =
    "Používatelia a skupiny, ktorých pridali správcovia databázy (nie sú rozdielom):";
std::string wholeLine(std::string_view path);
std::string brokenLine(std::string_view path, std::size_t differences);

// backup and restore
std::string tableProgress(std::string_view action, std::string_view table, std::size_t done,
                          std::size_t total);
inline constexpr std::string_view backingUp = "Zálohujem tabuľku";
inline constexpr std::string_view restoring = "Obnovujem tabuľku";
std::string backupDone(std::string_view file);
std::string restoreDone(std::string_view path);
std::string targetExists(std::string_view path);
std::string notABackup(std::string_view file);
std::string toolFailed(std::string_view tool, std::string_view lastLine);
std::string roleRefused(std::string_view role);
std::string fileFailed(std::string_view path, std::string_view reason);
std::string destinationTaken(std::string_view path);
std::string backupRefused(std::string_view file);
std::string membershipRefused(std::string_view member, std::string_view group);
std::string settingRefused(std::string_view setting);
std::string grantRefused(std::string_view grantee);
std::string mappingRefused(std::string_view server, std::string_view user);
std::string ownerUnknown(std::string_view entry);
std::string statementFailed(std::size_t line, std::string_view message);
std::string temporaryObjectsLeft(std::string_view owner, std::size_t line);
std::string untrustedSuperuserTable(std::string_view table);

} // namespace crk::admin::texts
