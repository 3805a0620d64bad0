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
    std::string host; // a socket folder or a host name; a remote server's hosts as a list "h1,h2"
    std::string port; // and their ports "p1,p2", in the same order
    std::string database;
    std::string user;
    std::string password;
    // Remote servers get TLS as libpq's environment and service files say (PGSSLMODE, PGSSLROOTCERT,
    // PGSERVICE), else when they offer it (sslmode=prefer).
    bool remote{false};
    // Which of a remote server's hosts is taken (libpq's target_session_attrs): the first that accepts
    // writes, so that after a failover the programs find the promoted standby. "any" only to report
    // on a server that takes no writes.
    std::string sessionAttributes{"read-write"};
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

// "host[:port]" of the RemoteServer setting, or several ("host1:port1,host2:port2", a server that
// fails over); a port defaults to 5432, an IPv6 address stands in brackets ("[::1]:5433").
Endpoint remoteEndpoint(std::string_view server);

// The same server as the setting and the descriptor write it: "host1:port1,host2:port2".
std::string serverText(const Endpoint& endpoint);

// Every host of the endpoint with its port, as a message names them: "h1:p1, h2:p2".
std::string hostsTried(const Endpoint& endpoint);

} // namespace crk::dbclient::pq
