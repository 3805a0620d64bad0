#pragma once

#include "dbclient/create_database_statement.h"
#include "dbclient/pq_session.h"

typedef struct pg_conn PGconn;

namespace crk::dbclient {

// What a directory connection carries out for CREATE DATABASE: the instance (local server), the
// database, the administrator "DbSys" with the statement's password, the server facilities layer,
// and the descriptor at the dictionary path. A half-created dictionary at that path (its descriptor
// says so) is removed first; a failure removes what this creation made.
// remoteServer is the connection to the remote server's maintenance database, nullptr for local.
void createDictionary(const CreateDatabaseRequest& request, PGconn* remoteServer,
                      const pq::Endpoint& remoteEndpoint);

} // namespace crk::dbclient
