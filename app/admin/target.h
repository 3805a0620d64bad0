#pragma once

#include "admin/command_line.h"
#include "dbclient/descriptor.h"
#include "dbclient/local_instance.h"
#include "dbclient/pq_session.h"
#include "dbclient/settings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The dictionary a verb works on: its file, its descriptor, where its server is, and the settings
// with the administrator's password.
namespace crk::admin {

inline constexpr std::string_view administrator = "DbSys";

struct Target {
    std::filesystem::path file; // absolute and normalised
    dbclient::Descriptor descriptor;
    dbclient::Settings settings;

    bool isLocal() const { return descriptor.isLocal(); }
    // Local server: the instance folder beside the file.
    std::filesystem::path instanceDirectory() const;
    // Local server: its instance, started when it does not run yet (dbclient::local::acquire).
    // With tcp, it listens there too (dbclient::local::TcpListening).
    std::shared_ptr<dbclient::local::Lease>
    instance(const std::optional<dbclient::local::TcpListening>& tcp = std::nullopt) const;
    // Where a client reaches the database (local: the instance's socket folder, or with tcp that
    // address and port, the loopback address for a wildcard), as this user.
    dbclient::pq::Endpoint
    endpoint(std::string_view user,
             const std::optional<dbclient::local::TcpListening>& tcp = std::nullopt) const;
};

// Reads the descriptor and the settings; throws Error with a Slovak message when the file is no
// dictionary.
Target openTarget(std::string_view dictionaryPath);

// The TCP listening that start's and run's options ask for, if any.
std::optional<dbclient::local::TcpListening> tcpListening(const Command& command);

// Reads only the settings (a target that does not exist yet).
dbclient::Settings programSettings();

// A libpq connection string that psql and every PostgreSQL client accept; no password in it.
std::string connectionString(const dbclient::pq::Endpoint& endpoint);

// The environment in which the server's client programs (pg_dump, psql) reach the endpoint, its password
// included: for a child process only, never on a command line. A remote endpoint keeps libpq's own
// variables of this process (PGSSLMODE, PGSSLROOTCERT, PGSERVICE).
std::vector<std::pair<std::string, std::string>> clientEnvironment(const dbclient::pq::Endpoint& endpoint);

// The administrator's session on the dictionary's database; a local instance must be running.
dbclient::pq::Session administratorSession(const Target& target);

} // namespace crk::admin
