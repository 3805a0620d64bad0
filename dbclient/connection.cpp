/*
 * Opens sessions on a dictionary, or on a folder where one can be created, and runs statements
 * there. For a folder, connect() opens at most a server session for execute() to create with; for
 * a dictionary it goes from alias or path to descriptor, endpoint and login. Statements pass
 * through query() and scripts through executeBatch(), and both give a failed foreign key the words
 * of its rule. A local dictionary holds a lease on its server instance, and close() parks the
 * session there before dropping the lease.
 */
#include "dbclient/connection.h"

#include "dbclient/alias_file.h"
#include "dbclient/batch_runner.h"
#include "dbclient/code_lists.h"
#include "dbclient/descriptor.h"
#include "dbclient/dictionary_creation.h"
#include "dbclient/error_mapping.h"
#include "dbclient/local_instance.h"
#include "dbclient/pq_session.h"
#include "dbclient/settings.h"

#include <array>
#include <libpq-fe.h>
#include <map>

namespace crk::dbclient {

namespace fs = std::filesystem;

// The state of one connection. conn stays null on a local folder connection, and lease is set just
// for a local dictionary, so close() can tell from it whether to park or finish the session.
struct Connection::Impl {
    ConnectionParams params;
    std::string path; // the dictionary file
    PGconn* conn{nullptr};
    pq::Endpoint remote; // directory connection to a remote server
    std::shared_ptr<local::Lease> lease;
    std::vector<std::shared_ptr<local::Lease>> linked; // instances of linked local dictionaries
    bool open{false};

    // A folder connection is recognised by what is absent: neither an alias nor a dictionary file
    // was given.
    bool isDirectory() const { return params.aliasName.empty() && params.databasePath.empty(); }

    void connectDirectory() {
        if (params.connectPath.empty()) {
            throw Error::other("Pripojenie nemá zadaný priečinok databázy (prázdna cesta).");
        }
        // With a local server type nothing is opened here: conn stays null, and createDictionary()
        // takes that null as the order to create a local instance.
        if (params.serverType == ServerType::Remote) {
            if (params.remoteServer.empty()) {
                throw Error(ErrorKind::Server, "Nastavenie RemoteServer je prázdne.", code::serverNotFound);
            }
            remote = pq::remoteEndpoint(params.remoteServer);
            // The database to be created does not exist yet, so the session logs in to "postgres",
            // from which databases can be created and dropped.
            remote.database = "postgres";
            remote.user = params.username;
            remote.password = params.password;
            conn = pq::open(remote);
        }
    }

    void connectDictionary() {
        if (!params.aliasName.empty()) {
            auto resolved = resolveAlias(configDirectory(), params.aliasName);
            if (!resolved) {
                throw Error::other("Alias \"" + params.aliasName + "\" nie je definovaný v súbore " +
                                   aliasFilePath(configDirectory()).string() + ".");
            }
            path = *resolved;
        } else {
            path = params.databasePath;
        }
        // The path is made absolute because the instance folder and the code lists are found from
        // its parent folder. A bare "Reg.add" has an empty parent; started in /data it becomes
        // /data/Reg.add.
        const auto file = fs::absolute(toFilesystemPath(path)).lexically_normal();
        const auto descriptor = readDescriptor(file);
        if (!descriptor) {
            throw Error(ErrorKind::Server, "Definičný súbor databázy " + file.string() + " nenájdený.",
                        code::databaseMissing);
        }
        pq::Endpoint endpoint;
        if (descriptor->isLocal()) {
            lease = local::acquire(file.parent_path() / descriptor->instance, descriptor->database);
            endpoint.host = lease->socketDirectory().string();
            endpoint.port = std::to_string(local::port);
        } else {
            endpoint = pq::remoteEndpoint(descriptor->server);
        }
        endpoint.database = descriptor->database;
        endpoint.user = params.username;
        endpoint.password = params.password;
        // A session can be parked just on a lease, so a remote dictionary goes straight to a new
        // login. A null from reuseParked() leads to the same login.
        conn = lease ? reuseParked(endpoint) : nullptr;
        if (conn == nullptr) {
            conn = pq::open(endpoint);
        }
        if (descriptor->isLocal()) {
            startCodeListInstance(file, *descriptor);
        }
        loadRuleMessages();
    }

    // A parked connection that logged in to the same database as the same user with the same
    // password is taken over instead of a new login.
    PGconn* reuseParked(const pq::Endpoint& endpoint) {
        PGconn* parked = lease->unpark();
        if (parked == nullptr) {
            return nullptr;
        }
        // User and password must match as well as the database, otherwise a caller with other
        // credentials would get somebody else's session. A null password counts as an empty one.
        if (endpoint.database == PQdb(parked) && endpoint.user == PQuser(parked) &&
            endpoint.password == (PQpass(parked) ? PQpass(parked) : "")) {
            return parked;
        }
        // unpark() took the session off the lease, so one that does not fit is handed back rather
        // than lost.
        lease->park(parked);
        return nullptr;
    }

    // The code-list dictionary that the creation recorded runs on its own instance: start it too. A
    // link that the dictionary's administrators made or changed starts nothing: they may name any path.
    void startCodeListInstance(const fs::path& file, const Descriptor& descriptor) {
        const auto codeLists = recordedCodeLists(file, descriptor);
        if (!codeLists) {
            return;
        }
        try {
            if (auto d = readDescriptor(*codeLists); d && d->isLocal()) {
                // The lease stays in linked until close() clears it. A descriptor that is missing,
                // or that names a remote server, adds nothing.
                linked.push_back(local::acquire(codeLists->parent_path() / d->instance, d->database));
            }
        } catch (const Error&) {
            // An absent code-list dictionary is reported when the link is read, not here.
        }
    }

    // The messages the referential rules declare, by constraint: [child side, parent side]. Read
    // when the connection opens and again after a violation outside a transaction, so that a
    // violation inside a transaction (where nothing more can be asked) still finds its rule's words.
    std::map<std::string, std::array<std::optional<std::string>, 2>> ruleMessages;

    void loadRuleMessages() {
        try {
            auto has = pq::exec(
                conn, "SELECT to_regprocedure('system.referential_message(text, boolean)') IS NOT NULL");
            if (std::string_view(PQgetvalue(has.get(), 0, 0)) != "t") {
                return;
            }
            auto r = pq::exec(
                conn, "SELECT conname, system.referential_message(conname, false), "
                      "system.referential_message(conname, true) FROM pg_constraint WHERE contype = 'f'");
            // Cleared after both queries have succeeded, so a failed reload keeps the messages
            // read earlier.
            ruleMessages.clear();
            for (int i = 0; i < PQntuples(r.get()); ++i) {
                auto& messages = ruleMessages[PQgetvalue(r.get(), i, 0)];
                for (int side = 0; side < 2; ++side) {
                    // Column 1 holds the child side's message and goes to index 0, column 2 the
                    // parent side's and goes to index 1. A NULL leaves the entry unset, and
                    // withRuleMessage() then keeps the server's text.
                    if (!PQgetisnull(r.get(), i, side + 1)) {
                        messages[static_cast<std::size_t>(side)] = PQgetvalue(r.get(), i, side + 1);
                    }
                }
            }
        } catch (const Error&) {
            // Without the rules' own words the server's messages stand.
        }
    }

    // A foreign-key violation carries the message its rule declares, where one is set.
    Error withRuleMessage(const Error& error) {
        if (error.sqlState() != "23503" || conn == nullptr) {
            return error;
        }
        // Inside a transaction that has failed the server refuses further queries, so the map is
        // refreshed just when the session is idle; otherwise the messages loaded earlier serve.
        if (PQtransactionStatus(conn) == PQTRANS_IDLE) {
            loadRuleMessages();
        }
        const auto found = ruleMessages.find(error.constraintName());
        // One constraint can fail from two sides: removing a parent that still has children picks
        // index 1, any other violation index 0, the child side.
        const std::size_t side = error.sqlErrorCode() == code::childrenExist ? 1 : 0;
        if (found != ruleMessages.end() && found->second[side]) {
            return error.withMessage(*found->second[side]);
        }
        return error;
    }
};

Connection::Connection(ConnectionParams params) : impl_(std::make_unique<Impl>()) {
    impl_->params = std::move(params);
}

Connection::~Connection() {
    close();
}

void Connection::connect() {
    if (isConnected()) {
        return;
    }
    if (impl_->isDirectory()) {
        impl_->connectDirectory();
    } else {
        impl_->connectDictionary();
    }
    // Set last, so a connect() that throws leaves isConnected() false.
    impl_->open = true;
}

void Connection::close() {
    if (impl_->conn != nullptr) {
        // Parking hands the session to the lease and must come before lease.reset(). Without a
        // lease this object owns the session and ends it itself.
        if (impl_->lease) {
            impl_->lease->park(impl_->conn);
        } else {
            PQfinish(impl_->conn);
        }
        // The null pointer makes a second close() harmless, which matters because the destructor
        // calls close() again.
        impl_->conn = nullptr;
    }
    impl_->lease.reset();
    impl_->linked.clear();
    impl_->open = false;
}

bool Connection::isConnected() const {
    return impl_->open;
}

void Connection::execute(std::string_view statement) {
    if (!impl_->open) {
        throw Error::other("Pripojenie nie je otvorené.");
    }
    if (impl_->isDirectory()) {
        const auto request = parseCreateDatabaseStatement(statement);
        if (!request) {
            throw Error(ErrorKind::Server, "Na pripojení k priečinku sa dá vykonať len CREATE DATABASE.",
                        code::sqlError, code::sqlError);
        }
        // The null conn of a local folder connection is passed on as it is and selects the local
        // route.
        createDictionary(*request, impl_->conn, impl_->remote);
        return;
    }
    query(statement);
}

void Connection::executeBatch(std::string_view script, const BatchOptions& options) {
    // conn is tested rather than open, because a local folder connection counts as open but has no
    // session to run a script on.
    if (impl_->conn == nullptr) {
        throw Error::other("Pripojenie nie je otvorené.");
    }
    const auto file = fs::absolute(toFilesystemPath(impl_->path)).lexically_normal();
    // Stays empty unless the batch completes a creation, and an empty descriptor also skips the
    // rewrite of the file below.
    auto descriptor = options.marksCreationComplete ? readDescriptor(file) : std::nullopt;
    try {
        // The callback works on the batch's own session, so the completion mark and the look at
        // the links belong to the same transaction as the script. recordCodeLists() changes just
        // the descriptor in memory here.
        runBatch(impl_->conn, script, [&](PGconn* c) {
            if (options.marksCreationComplete) {
                pq::exec(c, "UPDATE system.creation SET complete = true");
                // Nobody but the creation's administrator can have made a link yet: the principals
                // come with this very transaction.
                if (descriptor) {
                    recordCodeLists(c, *descriptor);
                }
            }
        });
    } catch (const Error& error) {
        throw impl_->withRuleMessage(error);
    }
    // The file is written after the batch has succeeded. After a failed batch it still says
    // incomplete, and a new creation at this path may then clear it away.
    if (descriptor) {
        descriptor->complete = true;
        writeDescriptor(file, *descriptor);
    }
}

std::vector<Row> Connection::query(std::string_view sql,
                                   const std::vector<std::optional<std::string>>& params) {
    if (impl_->conn == nullptr) {
        throw Error::other("Pripojenie nie je otvorené.");
    }
    pq::Result result;
    try {
        result = pq::exec(impl_->conn, sql, params);
    } catch (const Error& error) {
        throw impl_->withRuleMessage(error);
    }
    std::vector<Row> rows;
    const int columns = PQnfields(result.get());
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        Row row;
        for (int c = 0; c < columns; ++c) {
            // PQgetvalue gives an empty string for NULL too, so NULL is asked for separately to
            // keep it apart from an empty text.
            row.push_back(PQgetisnull(result.get(), r, c)
                              ? std::nullopt
                              : std::optional<std::string>(PQgetvalue(result.get(), r, c)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The two logging settings must come before the passwords are sent, since they govern how the
// parameters of later statements are logged.
void Connection::setPasswordSettings(const Settings& settings) {
    // A server that logs statements would log their parameters too: not this session's.
    query("SET log_parameter_max_length_on_error = 0");
    // Changing this setting needs a superuser's rights, so an ordinary session skips it instead of
    // failing.
    query("DO $$ BEGIN IF current_setting('is_superuser') = 'on' THEN SET log_parameter_max_length = 0; END "
          "IF; END $$");
    // The false makes each setting last for the session. Each query() outside a transaction is a
    // transaction of its own, so a transaction-local value would be gone before a script could
    // read it.
    query("SELECT set_config($1, $2, false), set_config($3, $4, false), set_config($5, $6, false)",
          {administratorPasswordSetting, settings.administratorPassword, publicPasswordSetting,
           settings.publicPassword, adminPasswordSetting, settings.adminPassword});
}

const std::string& Connection::dictionaryPath() const {
    return impl_->path;
}

} // namespace crk::dbclient
