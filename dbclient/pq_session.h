#pragma once

#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small pieces over libpq that the connection and the dictionary creation share.
namespace crk::dbclient::pq {

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct Endpoint {
    std::string host; // a socket folder or a host name
    std::string port;
    std::string database;
    std::string user;
    std::string password;
    // Remote servers get TLS as libpq's environment and service files say (PGSSLMODE, PGSSLROOTCERT,
    // PGSERVICE), else when they offer it (sslmode=prefer).
    bool remote{false};
};

struct ConnectionDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Session = std::unique_ptr<PGconn, ConnectionDeleter>;

// Connects; throws Error with the ClientErrorCode of the failure. Never builds a connection string,
// so no character of a name or password can change what is asked.
PGconn* open(const Endpoint& endpoint);
// The same, owned: finished when it goes out of scope.
Session openSession(const Endpoint& endpoint);

// Runs one statement with text parameters; throws Error (statementError) when it fails.
Result exec(PGconn* conn, std::string_view sql, const std::vector<std::optional<std::string>>& params = {});

// "host[:port]" of the RemoteServer setting; the port defaults to 5432.
Endpoint remoteEndpoint(std::string_view server);

} // namespace crk::dbclient::pq
