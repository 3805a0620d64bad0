/*
 * Turns a dictionary path into a Target and derives from it how to reach the database. openTarget
 * fills the Target; endpoint computes an address for a user without connecting, and
 * connectionString, clientEnvironment and administratorSession build on such an endpoint. Only
 * Target::instance acquires a local instance, so the caller must do that before it opens a session
 * on one that is not running.
 */
#include "admin/target.h"

#include "dbclient/error.h"
#include "dbclient/local_instance.h"

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// A value of a connection string: as it stands when it is a plain word, else in single quotes with
// backslash and quote escaped.
std::string conninfoValue(std::string_view value) {
    // An empty value must be quoted: libpq skips spaces after the equals sign and would read the
    // next keyword as the value. The cast keeps bytes above 127, as in UTF-8 letters, from being
    // negative and passing for control characters. As an example, a b'c becomes 'a b\'c'.
    bool plain = !value.empty();
    for (const char c : value) {
        plain = plain && c != '\'' && c != '\\' && static_cast<unsigned char>(c) > ' ';
    }
    if (plain) {
        return std::string(value);
    }
    std::string quoted = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "'";
}

} // namespace

fs::path Target::instanceDirectory() const {
    return file.parent_path() / descriptor.instance;
}

// The lease is shared with the caller: run holds it during its loop, and start calls keepRunning
// on it.
std::shared_ptr<dbclient::local::Lease>
Target::instance(const std::optional<dbclient::local::TcpListening>& tcp) const {
    return dbclient::local::acquire(instanceDirectory(), descriptor.database, tcp);
}

dbclient::pq::Endpoint Target::endpoint(std::string_view user,
                                        const std::optional<dbclient::local::TcpListening>& tcp) const {
    dbclient::pq::Endpoint endpoint;
    if (isLocal() && tcp) {
        endpoint.host = tcp->address == "*" || tcp->address == "0.0.0.0" ? "127.0.0.1"
                        : tcp->address == "::"                           ? "::1"
                                                                         : tcp->address;
        endpoint.port = std::to_string(tcp->port);
    } else if (isLocal()) {
        endpoint.host = dbclient::local::socketDirectoryFor(instanceDirectory()).string();
        endpoint.port = std::to_string(dbclient::local::port);
    } else {
        endpoint = dbclient::pq::remoteEndpoint(descriptor.server);
    }
    // Set after the branches, because the remote one replaces the whole endpoint. The password is
    // not set here; administratorSession adds it.
    endpoint.database = descriptor.database;
    endpoint.user = std::string(user);
    return endpoint;
}

dbclient::Settings programSettings() {
    return dbclient::loadSettings(dbclient::configDirectory());
}

Target openTarget(std::string_view dictionaryPath) {
    Target target;
    // Made absolute first, because the instance folder is found from the file's parent, which is
    // empty for a bare file name.
    target.file = fs::absolute(dbclient::toFilesystemPath(dictionaryPath)).lexically_normal();
    const auto descriptor = dbclient::readDescriptor(target.file);
    if (!descriptor) {
        throw dbclient::Error::other("Definičný súbor databázy " + target.file.string() +
                                     " sa nenašiel alebo nie je definičným súborom databázy.");
    }
    target.descriptor = *descriptor;
    target.settings = programSettings();
    return target;
}

// The port alone decides: without it the listen address has no effect.
std::optional<dbclient::local::TcpListening> tcpListening(const Command& command) {
    if (!command.port) {
        return std::nullopt;
    }
    return dbclient::local::TcpListening{command.listenAddress, *command.port};
}

std::string connectionString(const dbclient::pq::Endpoint& endpoint) {
    std::string text = "host=" + conninfoValue(endpoint.host) + " port=" + conninfoValue(endpoint.port) +
                       " dbname=" + conninfoValue(endpoint.database) +
                       " user=" + conninfoValue(endpoint.user);
    // A server that fails over: the client takes whichever host accepts writes, as the programs do.
    if (endpoint.remote && endpoint.host.find(',') != std::string::npos) {
        text += " target_session_attrs=" + conninfoValue(endpoint.sessionAttributes);
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> clientEnvironment(const dbclient::pq::Endpoint& endpoint) {
    std::vector<std::pair<std::string, std::string>> environment{
        {"PGHOST", endpoint.host},    {"PGPORT", endpoint.port},         {"PGDATABASE", endpoint.database},
        {"PGUSER", endpoint.user},    {"PGPASSWORD", endpoint.password}, {"PGAPPNAME", "crkorlan-admin"},
        {"PGCLIENTENCODING", "UTF8"},
    };
    // PGTARGETSESSIONATTRS is set for every remote endpoint, even with one host, while
    // connectionString names it only for a list of hosts.
    if (!endpoint.remote) {
        environment.emplace_back("PGSSLMODE", "disable");
    } else {
        environment.emplace_back("PGTARGETSESSIONATTRS", endpoint.sessionAttributes);
    }
    return environment;
}

// The password goes into this local endpoint only, so the strings printed from other endpoints do
// not carry it.
dbclient::pq::Session administratorSession(const Target& target) {
    auto endpoint = target.endpoint(administrator);
    endpoint.password = target.settings.administratorPassword;
    return dbclient::pq::openSession(endpoint);
}

} // namespace crk::admin
