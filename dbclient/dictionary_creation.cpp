/*
 * Creates a dictionary: a new database, on a local instance beside the dictionary file or on a
 * remote server, and the descriptor that points to it. run() looks at what is at the path, clears
 * an unfinished attempt and then takes the local or the remote route. Both routes write the
 * descriptor as incomplete, create the database, hand an open session to the filler and try to
 * undo their work on failure. The descriptor is still incomplete on success;
 * Connection::executeBatch() marks it complete later.
 */
#include "dbclient/dictionary_creation.h"

#include "dbclient/batch_runner.h"
#include "dbclient/descriptor.h"
#include "dbclient/error.h"
#include "dbclient/local_instance.h"
#include "dbclient/process.h"
#include "scripts/embedded_scripts.h"

#include <cerrno>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace crk::dbclient {

namespace {

namespace fs = std::filesystem;

constexpr const char* administrator = "DbSys";

// CREATE DATABASE and ALTER ROLE take no bound parameters, so names go into the text quoted. The
// quotes also keep the capitals of DbSys, which the server would otherwise fold to dbsys. libpq
// allocates the result, hence the copy and PQfreemem.
std::string quotedIdentifier(PGconn* conn, std::string_view name) {
    char* quoted = PQescapeIdentifier(conn, name.data(), name.size());
    if (quoted == nullptr) {
        throw Error::database(PQerrorMessage(conn));
    }
    std::string out(quoted);
    PQfreemem(quoted);
    return out;
}

// The schema "system" and the record of where this dictionary lives, in one transaction.
void installServerLayer(PGconn* conn, const fs::path& dictionaryPath, const std::string& server) {
    const bool local = server == "local";
    runBatch(conn, scripts::server(), [&](PGconn* c) {
        // The recorded path is what ensureRemoteIsOurs() later compares with its own. The service
        // user and socket folder have a meaning just on a local instance and are NULL for a remote
        // one.
        pq::exec(c,
                 "INSERT INTO system.creation (dictionary_path, server, server_os_user, socket_root) "
                 "VALUES ($1, $2, $3, $4)",
                 {dictionaryPath.string(), server,
                  local ? std::optional<std::string>(process::serviceUserName()) : std::nullopt,
                  local ? std::optional<std::string>(local::socketRoot().string()) : std::nullopt});
    });
}

// The error code is dropped on purpose: a missing file or a failed removal must not replace the
// failure being handled.
void removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// One attempt to create a dictionary at one path. remoteServer is borrowed, not closed here, and a
// null one means a local creation.
class Creation {
public:
    Creation(const CreateDatabaseRequest& request, PGconn* remoteServer, const pq::Endpoint& remoteEndpoint,
             DictionaryFiller fill)
        : fill_(std::move(fill)), password_(request.password), remote_(remoteServer),
          endpoint_(remoteEndpoint),
          path_(fs::absolute(toFilesystemPath(request.dictionaryPath)).lexically_normal()),
          folder_(path_.parent_path()), database_(databaseNameFor(path_)) {}

    void run() {
        // A path that ends in a separator, such as /data/reg/, names a folder and has no file
        // name.
        if (path_.filename().empty()) {
            throw Error::other("Cesta " + path_.string() + " nepomenúva súbor databázy.");
        }
        std::error_code ec;
        fs::create_directories(folder_, ec);
        // create_directories() also returns false when the folder exists already, so the error
        // code is what tells a failure.
        if (ec) {
            throw Error::database("Priečinok " + folder_.string() + " sa nedá vytvoriť: " + ec.message());
        }
        switch (dictionaryState(path_)) {
        case DictionaryState::Complete:
            throw Error::database("Databáza " + path_.string() + " už existuje.");
        case DictionaryState::Foreign:
            throw Error::database("Na ceste " + path_.string() +
                                  " je niečo iné ako definičný súbor databázy; nič sa nevytvorí.");
        case DictionaryState::Incomplete:
            // An attempt that was cut short is cleared first. If that is refused it throws, and
            // nothing new is created.
            removeIncomplete(*readDescriptor(path_));
            break;
        case DictionaryState::Absent:
            break;
        }
        if (remote_ == nullptr) {
            createLocal();
        } else {
            createRemote();
        }
    }

private:
    void createLocal() {
        const auto instance = folder_ / instanceFolderFor(path_);
        struct stat st {};
        // lstat also sees a symbolic link that leads nowhere. An error other than ENOENT refuses
        // as well, because the folder's absence is not certain then.
        if (::lstat(instance.c_str(), &st) == 0 || errno != ENOENT) {
            throw Error::database(
                "Priečinok " + instance.string() +
                " už existuje a nepatrí žiadnej databáze; odstráňte ho alebo zvoľte inú cestu.");
        }
        // The descriptor comes first, marked incomplete, so that whatever a crash leaves behind is
        // found and removed by the next creation at this path.
        writeDescriptor(path_, Descriptor{"local", database_, instanceFolderFor(path_), false, {}});
        try {
            local::initialize(instance, password_, database_);
            auto lease = local::acquire(instance, database_);
            pq::Endpoint endpoint{lease->socketDirectory().string(),
                                  std::to_string(local::port),
                                  "postgres",
                                  administrator,
                                  password_,
                                  false};
            // The first session is on "postgres", since the dictionary's own database has yet to
            // be created from it.
            auto maintenance = pq::openSession(endpoint);
            pq::exec(maintenance.get(), "CREATE DATABASE " + quotedIdentifier(maintenance.get(), database_));
            // release() passes the session to the lease; without it both the smart pointer and the
            // lease would own it.
            lease->park(maintenance.release());
            endpoint.database = database_;
            auto dictionary = pq::openSession(endpoint);
            fill_(dictionary.get(), endpoint, path_, "local");
            // The finished session is parked on the new database. reuseParked() accepts such a
            // session for a connection with the same database, user and password, which saves a
            // login.
            lease->park(dictionary.release());
        } catch (...) {
            // The failure itself is what the user needs to see. What cannot be removed (a folder that
            // is not ours) stays with its incomplete descriptor, for the next creation to find.
            try {
                // Leaving the try block has already destroyed the lease and any session still held
                // there, so this object no longer uses the instance when its folder is removed. If
                // destroy() throws, removeFile() is skipped.
                local::destroy(instance);
                removeFile(path_);
            } catch (const std::exception&) {
            }
            throw;
        }
    }

    void createRemote() {
        // Must stay ahead of the try block, whose handler drops the database of this name: one
        // found here belongs to somebody and has to survive.
        if (databaseExists()) {
            throw Error::database("Databáza " + database_ + " na serveri " + serverName() +
                                  " už existuje; existujúca databáza sa nepoužije.");
        }
        // Written before the database exists, so an interrupted creation can be recognised by
        // removeIncomplete().
        writeDescriptor(path_, Descriptor{serverName(), database_, {}, false, {}});
        try {
            // PostgreSQL accepts an encoding or locale that differs from the template's just with
            // template0. The statement cannot run inside a transaction block, so remote_ must not
            // have one open.
            pq::exec(remote_,
                     "CREATE DATABASE " + quotedIdentifier(remote_, database_) +
                         " TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'sk-SK'");
            // Must come before the login below, which uses DbSys with this password.
            setAdministratorPassword();
            pq::Endpoint endpoint = endpoint_;
            endpoint.database = database_;
            endpoint.user = administrator;
            endpoint.password = password_;
            // The temporary session lives until fill_ returns or throws, so it is closed before
            // the handler drops the database.
            fill_(pq::openSession(endpoint).get(), endpoint, path_, serverName());
        } catch (...) {
            dropRemoteDatabase();
            removeFile(path_);
            throw;
        }
    }

    // The statement's password becomes DbSys's password. It is sent already hashed by the client,
    // so the clear text never reaches the server or its log.
    void setAdministratorPassword() {
        if (password_ == endpoint_.password) {
            return;
        }
        // The null algorithm lets libpq ask the server which password hashing it is set to use.
        char* hashed = PQencryptPasswordConn(remote_, password_.c_str(), administrator, nullptr);
        if (hashed == nullptr) {
            throw Error::database(PQerrorMessage(remote_));
        }
        const std::string verifier(hashed);
        PQfreemem(hashed);
        // ALTER ROLE takes no bound parameter, so the hash goes in as an escaped literal. If
        // escaping fails the text is empty and the server refuses the unfinished statement.
        char* literal = PQescapeLiteral(remote_, verifier.c_str(), verifier.size());
        const std::string quoted(literal ? literal : "");
        PQfreemem(literal);
        pq::exec(remote_, "ALTER ROLE " + quotedIdentifier(remote_, administrator) + " PASSWORD " + quoted);
    }

    bool databaseExists() {
        return PQntuples(
                   pq::exec(remote_, "SELECT 1 FROM pg_database WHERE datname = $1", {database_}).get()) > 0;
    }

    void dropRemoteDatabase() {
        try {
            // IF EXISTS covers a failure before the database was made. FORCE ends sessions still
            // connected to it, which would otherwise block the drop. remote_ is on another
            // database, as a session cannot drop its own.
            pq::exec(remote_,
                     "DROP DATABASE IF EXISTS " + quotedIdentifier(remote_, database_) + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The original failure is what the user needs to see.
        }
    }

    std::string serverName() const { return endpoint_.host + ":" + endpoint_.port; }

    // Only what this program made at this path is removed: the local instance folder the descriptor
    // names beside it, or the remote database that records this very path (or holds nothing yet).
    // A descriptor of another user is theirs to remove, not ours.
    void removeIncomplete(const Descriptor& old) {
        struct stat st {};
        // The file may belong to the user running this program or to the service user; any other
        // owner stops the removal before anything is touched.
        if (::lstat(path_.c_str(), &st) == 0 && st.st_uid != ::geteuid() &&
            st.st_uid != process::serviceUid()) {
            throw Error::database("Nedokončená databáza " + path_.string() +
                                  " patrí inému používateľovi; program ju neodstráni.");
        }
        if (old.isLocal()) {
            // The folder name must be the one derived from this path: for /data/Reg.add that is
            // "Reg.pgdata". An edited descriptor thus cannot direct the removal to another folder.
            if (old.instance != instanceFolderFor(path_)) {
                throw Error::database("Definičný súbor " + path_.string() + " ukazuje na cudzí priečinok " +
                                      old.instance + "; odstráňte ho ručne.");
            }
            local::destroy(folder_ / old.instance);
        } else {
            // The old server and database must be the ones this creation would use itself; without
            // a remote session there is nothing to drop them with.
            if (remote_ == nullptr || old.server != serverName() || old.database != database_) {
                throw Error::database("Nedokončená databáza " + path_.string() + " je na serveri " +
                                      old.server + "; odstráňte ju tam.");
            }
            // An attempt cut short between writing the descriptor and CREATE DATABASE left no
            // database, and then just the file goes.
            if (databaseExists()) {
                ensureRemoteIsOurs();
                dropRemoteDatabase();
            }
        }
        // Comes last, so that an exception above keeps the descriptor for another try.
        removeFile(path_);
    }

    void ensureRemoteIsOurs() {
        pq::Endpoint endpoint = endpoint_;
        endpoint.database = database_;
        // The record lies inside the database in question, so it takes a session there; remote_ is
        // on a different one.
        const auto session = pq::openSession(endpoint);
        PGconn* conn = session.get();
        bool ours = false;
        try {
            // The temporary result lives to the end of the whole expression, so the view into it
            // is still valid when compared.
            const bool hasRecord =
                std::string_view(PQgetvalue(
                    pq::exec(conn, "SELECT to_regclass('system.creation') IS NOT NULL").get(), 0, 0)) == "t";
            // With a record, its path must be this one. Without it, the database must hold no
            // relation outside the system schemas, as after an interruption right after CREATE
            // DATABASE. The test of $1 in the second query is true for any path; it is there
            // because the server refuses a parameter that the statement does not use.
            const char* check =
                hasRecord ? "SELECT EXISTS (SELECT 1 FROM system.creation WHERE dictionary_path = $1)"
                          : "SELECT NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = "
                            "c.relnamespace"
                            " WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast')"
                            " AND $1 IS NOT NULL)";
            // If a query fails, ours stays false and the database is kept.
            ours = std::string_view(PQgetvalue(pq::exec(conn, check, {path_.string()}).get(), 0, 0)) == "t";
        } catch (const Error&) {
        }
        if (!ours) {
            throw Error::database("Databáza " + database_ + " na serveri " + serverName() +
                                  " nepatrí tejto ceste; nevytvorí sa nanovo.");
        }
    }

    DictionaryFiller fill_;
    std::string password_;
    PGconn* remote_;
    pq::Endpoint endpoint_;
    // Must be declared before folder_ and database_: the constructor computes both from path_, and
    // members are initialised in the order of declaration.
    fs::path path_;
    fs::path folder_;
    std::string database_;
};

} // namespace

// The plain form, which fills the new database with just the server layer; the other overload lets
// the caller decide what goes in.
void createDictionary(const CreateDatabaseRequest& request, PGconn* remoteServer,
                      const pq::Endpoint& remoteEndpoint) {
    createDictionary(request, remoteServer, remoteEndpoint,
                     [](PGconn* dictionary, const pq::Endpoint&, const fs::path& path,
                        const std::string& server) { installServerLayer(dictionary, path, server); });
}

void createDictionary(const CreateDatabaseRequest& request, PGconn* remoteServer,
                      const pq::Endpoint& remoteEndpoint, const DictionaryFiller& fill) {
    Creation(request, remoteServer, remoteEndpoint, fill).run();
}

} // namespace crk::dbclient
