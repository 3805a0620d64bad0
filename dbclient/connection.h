#pragma once

#include "error.h"
#include "principal_logins.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crk::dbclient {

struct Settings;

enum class ServerType { Local, Remote };

struct ConnectionParams {
    std::string aliasName;    // resolved in the alias file; takes precedence over databasePath
    std::string databasePath; // a dictionary file, when no alias is given
    std::string connectPath;  // a folder: a directory connection, which only creates dictionaries
    ServerType serverType{ServerType::Local};
    std::string username;
    std::string password;
    std::string remoteServer; // host[:port]: where a directory connection of type Remote creates
    // A creation's: the principals its scripts make, or take over when the server has them already,
    // with the settings' passwords. A directory connection to a remote server refuses, before it
    // creates anything, a principal of the server that is not shown to be the operator's
    // (ownPrincipals); setPasswordSettings tells the scripts which ones were; the batch that marks the
    // creation complete fails while a configured password does not log in as its principal.
    std::vector<PrincipalLogin> principals;
};

using Row = std::vector<std::optional<std::string>>;

struct BatchOptions {
    // In the batch's own transaction, mark the dictionary's creation complete (database and descriptor).
    bool marksCreationComplete{false};
};

// One connection to a dictionary (or to a folder, for creating a dictionary).
class Connection {
public:
    explicit Connection(ConnectionParams params);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void connect(); // throws Error
    void close();
    bool isConnected() const;

    // One statement without parameters. On a directory connection only CREATE DATABASE "<path>" PASSWORD
    // '<pw>'.
    void execute(std::string_view statement);

    // A whole script as one request, atomically: it stops at the first failing statement, and then
    // nothing of the script remains. The error's line() is the line of the failing statement.
    void executeBatch(std::string_view script, const BatchOptions& options = {});

    // A statement with bound text parameters (NULL for std::nullopt); returns its rows as text.
    std::vector<Row> query(std::string_view sql, const std::vector<std::optional<std::string>>& params = {});

    // Hands the three passwords to the session (set_config with bound parameters).
    void setPasswordSettings(const Settings& settings);

    // The dictionary file this connection is on (empty on a directory connection).
    const std::string& dictionaryPath() const;

private:
    std::vector<PrincipalLogin> presentPrincipals();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace crk::dbclient
