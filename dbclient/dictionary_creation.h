#pragma once

#include "dbclient/create_database_statement.h"
#include "dbclient/pq_session.h"

#include <filesystem>
#include <functional>
#include <string>

typedef struct pg_conn PGconn;

namespace crk::dbclient {

// What a directory connection carries out for CREATE DATABASE: the instance (local server), the
// database, the administrator "DbSys" with the statement's password, the server facilities layer,
// and the descriptor at the dictionary path. A half-created dictionary at that path (its descriptor
// says so) is removed first; a failure removes what this creation made.
// remoteServer is the connection to the remote server's maintenance database, nullptr for local.
void createDictionary(const CreateDatabaseRequest& request, PGconn* remoteServer,
                      const pq::Endpoint& remoteEndpoint);

// What fills the new, empty database: the administrator's session on it and where it is reached, the
// dictionary file's absolute path, and the server ("local" or "host:port").
using DictionaryFiller =
    std::function<void(PGconn* dictionary, const pq::Endpoint& endpoint,
                       const std::filesystem::path& dictionaryPath, const std::string& server)>;

// The same, with the database filled by fill instead of the server facilities layer (a restore brings
// its own). A failure of fill removes the dictionary like any other.
void createDictionary(const CreateDatabaseRequest& request, PGconn* remoteServer,
                      const pq::Endpoint& remoteEndpoint, const DictionaryFiller& fill);

} // namespace crk::dbclient
