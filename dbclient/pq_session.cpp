#include "dbclient/pq_session.h"

#include "dbclient/error_mapping.h"

#include <cstdio>

namespace crk::dbclient::pq {

namespace {

// A notice of the server (the scripts write theirs in Slovak) reaches the user as its text alone,
// without libpq's English severity word in front.
void printNotice(void*, const PGresult* notice) {
    if (const char* text = PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY)) {
        std::fprintf(stderr, "%s\n", text);
    }
}

} // namespace

PGconn* open(const Endpoint& endpoint) {
    const char* keys[] = {"host",
                          "port",
                          "dbname",
                          "user",
                          "password",
                          "sslmode",
                          "application_name",
                          "connect_timeout",
                          "client_encoding",
                          nullptr};
    const char* values[] = {endpoint.host.c_str(), endpoint.port.c_str(), endpoint.database.c_str(),
                            endpoint.user.c_str(), endpoint.password.c_str(),
                            // A remote server: libpq's own choice, from PGSSLMODE, a service file
                            // (PGSERVICE) or its default "prefer"; a socket never needs TLS.
                            endpoint.remote ? "" : "disable", "crkorlan", "15", "UTF8", nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
        Error error = connectionError(conn);
        PQfinish(conn);
        throw error;
    }
    PQsetNoticeReceiver(conn, &printNotice, nullptr);
    return conn;
}

Session openSession(const Endpoint& endpoint) {
    return Session(open(endpoint));
}

Result exec(PGconn* conn, std::string_view sql, const std::vector<std::optional<std::string>>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) {
        values.push_back(p ? p->c_str() : nullptr);
    }
    const std::string text(sql);
    Result result(PQexecParams(conn, text.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    const auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return result;
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        throw lostConnectionError(conn);
    }
    throw statementError(result.get());
}

Endpoint remoteEndpoint(std::string_view server) {
    Endpoint endpoint;
    endpoint.remote = true;
    endpoint.port = "5432";
    // "[v6::addr]:port", "host:port" or "host"
    if (!server.empty() && server.front() == '[') {
        const auto close = server.find(']');
        endpoint.host = std::string(
            server.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        if (close != std::string_view::npos && close + 1 < server.size() && server[close + 1] == ':') {
            endpoint.port = std::string(server.substr(close + 2));
        }
    } else if (const auto colon = server.rfind(':');
               colon != std::string_view::npos && server.find(':') == colon) {
        endpoint.host = std::string(server.substr(0, colon));
        endpoint.port = std::string(server.substr(colon + 1));
    } else {
        endpoint.host = std::string(server);
    }
    return endpoint;
}

} // namespace crk::dbclient::pq
