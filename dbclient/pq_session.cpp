/*
 * Opens libpq connections, runs single statements and converts between the written form of a
 * server and an Endpoint. remoteEndpoint splits the text into two parallel comma lists, hosts and
 * ports, which open hands to libpq as they are; serverText and hostsTried join them again for
 * settings and messages. Failures leave open and exec as exceptions made from the connection or
 * the result, so both must still exist when the error is built.
 */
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
    // Keys and values are paired by position and both end at the nullptr, so an entry added to one
    // array needs its partner at the same place in the other.
    const char* keys[] = {"host",
                          "port",
                          "dbname",
                          "user",
                          "password",
                          "sslmode",
                          "application_name",
                          "connect_timeout",
                          "client_encoding",
                          "target_session_attrs",
                          nullptr};
    // libpq treats an empty value as not given, which is how "" leaves a choice to its
    // environment, service file or default.
    const char* values[] = {endpoint.host.c_str(), endpoint.port.c_str(), endpoint.database.c_str(),
                            endpoint.user.c_str(), endpoint.password.c_str(),
                            // A remote server: libpq's own choice, from PGSSLMODE, a service file
                            // (PGSERVICE) or its default "prefer"; a socket never needs TLS.
                            endpoint.remote ? "" : "disable", "crkorlan", "15", "UTF8",
                            endpoint.remote ? endpoint.sessionAttributes.c_str() : "", nullptr};
    // The final 0 turns off the expansion of dbname, so a database name containing "=" stays a
    // plain name instead of being read as a connection string.
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
        // The error is built before PQfinish, which frees the connection together with its message
        // text.
        Error error = connectionError(conn);
        PQfinish(conn);
        if (endpoint.remote) {
            // libpq tells each host's failure in its own words; the operator first needs to know
            // which hosts were asked, and for what.
            throw error.withMessage("Pripojenie k serveru sa nepodarilo; skúšané: " + hostsTried(endpoint) +
                                    (endpoint.sessionAttributes == "read-write"
                                         ? " (hľadá sa ten, ktorý prijíma zápis). "
                                         : ". ") +
                                    error.what());
        }
        throw error;
    }
    // Set only once connected, so it applies to the notices of later statements.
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
        // An absent parameter becomes SQL NULL, an empty string stays an empty text. The pointers
        // lead into params, which outlives the call.
        values.push_back(p ? p->c_str() : nullptr);
    }
    // A string_view need not end in a zero byte, and libpq needs one.
    const std::string text(sql);
    Result result(PQexecParams(conn, text.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    const auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return result;
    }
    // The connection is looked at first: when it broke, the failure is not the statement's own,
    // and there may be no result to describe it.
    if (PQstatus(conn) != CONNECTION_OK) {
        throw lostConnectionError(conn);
    }
    throw statementError(result.get());
}

namespace {

// One "host[:port]": "[v6::addr]:port", "host:port" or "host".
std::pair<std::string, std::string> hostAndPort(std::string_view server) {
    std::string port = "5432";
    if (!server.empty() && server.front() == '[') {
        // For "[::1]:5433" the bracket closes at index 4, so the host is the 3 characters "::1"
        // and the port starts at index 6. Without a closing bracket the rest is the host, with the
        // default port.
        const auto close = server.find(']');
        std::string host(
            server.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        if (close != std::string_view::npos && close + 1 < server.size() && server[close + 1] == ':') {
            port = std::string(server.substr(close + 2));
        }
        return {host, port};
    }
    // Exactly one colon separates a port. A bare "::1" has several, so it is taken whole as a host
    // with port 5432.
    if (const auto colon = server.rfind(':'); colon != std::string_view::npos && server.find(':') == colon) {
        return {std::string(server.substr(0, colon)), std::string(server.substr(colon + 1))};
    }
    return {std::string(server), port};
}

// Gives at least one part, even for an empty list, and keeps empty parts: "a,,b" gives "a", "" and
// "b".
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1) {
        parts.push_back(list.substr(from, comma - from));
    }
    parts.push_back(list.substr(from));
    return parts;
}

std::string hostPort(const std::string& host, const std::string& port) {
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
}

} // namespace

Endpoint remoteEndpoint(std::string_view server) {
    Endpoint endpoint;
    endpoint.remote = true;
    // "h1,[::1]:5433" gives the hosts "h1,::1" and the ports "5432,5433"; the brackets are dropped
    // here and put back by hostPort.
    for (const auto& one : split(std::string(server))) {
        const auto [host, port] = hostAndPort(one);
        endpoint.host += (endpoint.host.empty() ? "" : ",") + host;
        endpoint.port += (endpoint.port.empty() ? "" : ",") + port;
    }
    return endpoint;
}

std::string serverText(const Endpoint& endpoint) {
    const auto hosts = split(endpoint.host);
    const auto ports = split(endpoint.port);
    std::string text;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        // When there are fewer ports than hosts, the last port serves the remaining hosts: "h1,h2"
        // with "5432" gives "h1:5432,h2:5432".
        text += (i ? "," : "") + hostPort(hosts[i], ports[i < ports.size() ? i : ports.size() - 1]);
    }
    return text;
}

std::string hostsTried(const Endpoint& endpoint) {
    std::string shown;
    for (const char c : serverText(endpoint)) {
        shown += c == ',' ? std::string(", ") : std::string(1, c);
    }
    return shown;
}

} // namespace crk::dbclient::pq
