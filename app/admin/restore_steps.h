#pragma once

#include "admin/backup_header.h"

#include <filesystem>
#include <string>

typedef struct pg_conn PGconn;

// What a restore does on the server besides loading the dump, each on the administrator's session on the
// new database.
namespace crk::admin {

// The backup's roles: a role the server has already is taken over as it is (its password stays), unless
// it has rights over the server; a missing one is created with its verifier. Superusers are the server's
// own and left alone. Then the memberships among them.
void restoreRoles(PGconn* session, const BackupHeader& header);

// The database's own rights (CONNECT, TEMPORARY for the principals), settings and connection limit.
void restoreDatabaseRights(PGconn* session, const BackupHeader& header);

// What belongs to the new place: where the dictionary lives (path, server, OS user and socket root of
// local instances), the principals' role numbers on this server, and each link's target path and the
// options of its foreign server.
void relocate(PGconn* session, const BackupHeader& header, const std::filesystem::path& dictionaryPath,
              const std::string& server);

// The links' user mappings, with the Public password of the settings where the original had a password.
void restoreMappings(PGconn* session, const BackupHeader& header, const std::string& publicPassword);

} // namespace crk::admin
