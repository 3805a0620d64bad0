#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct pg_conn PGconn;

// The PostgreSQL instance that belongs to a local dictionary: its data folder lies beside the
// dictionary file, its socket in a short folder of its own, and no TCP port unless the operator asks
// for one.
namespace crk::dbclient::local {

inline constexpr int port = 5432; // only names the socket file; every instance has its own folder

// A TCP port the instance listens on besides its socket, for clients that cannot use a socket (JDBC):
// on the loopback address unless the operator names another. PostgreSQL names its socket after its
// port, so the socket folder then also holds ".s.PGSQL.5432" as a link to the server's own socket,
// and every client that knows the socket goes on finding it.
struct TcpListening {
    std::string address{"127.0.0.1"};
    int port{0};
};

// The folder of the socket folders: ".crkorlan-run" in the home folder of the OS user the server
// programs run as. Only that user (and root) may write there, so nobody else can take a socket
// folder's name first; every process whose server programs run as that user finds the same one.
std::filesystem::path socketRoot();

// The socket root and the first 16 hex digits of the MD5 of the absolute, normalised instance path.
std::filesystem::path socketDirectoryFor(const std::filesystem::path& instanceDir);

// Creates the instance (initdb): UTF-8, ICU locale sk-SK, scram authentication, superuser "DbSys".
// The password goes through a file only the server's user can read, removed at once. The instance's
// own configuration keeps secrets out of its log however it is started, and lets every role but
// "DbSys" reach only dictionaryDatabase.
void initialize(const std::filesystem::path& instanceDir, std::string_view superuserPassword,
                std::string_view dictionaryDatabase);

// Stops the instance when it runs and removes its folder and socket folder. Only a folder of the
// service user that no other user may write is touched (anything else is refused with an Error), and
// only a postmaster proven to serve that very folder is signalled.
void destroy(const std::filesystem::path& instanceDir);

// A running instance as this process knows it. The process that started an instance stops it once
// it has no connection left and no other client is connected: a closed connection is kept idle
// ("parked") so that the next one opens at once and so that it can ask the server at the end
// whether other clients remain; otherwise the instance stays up for them.
class Lease {
public:
    virtual ~Lease() = default;
    virtual const std::filesystem::path& socketDirectory() const = 0;
    // Takes a connection that its owner closes: kept when no other is parked, else finished.
    virtual void park(PGconn* conn) = 0;
    // A parked connection handed back for reuse (nullptr when there is none).
    virtual PGconn* unpark() = 0;
    // The instance outlives this process, as if another process had started it: nothing here stops it.
    virtual void keepRunning() = 0;
};

// Starts the instance when it does not answer yet and waits until it does. An instance folder that is
// not the service user's, or that others may write, is refused. An instance made before its own
// configuration kept secrets out of its log gets that configuration (dictionaryDatabase: the only
// database its principals may reach) before it starts.
// With tcp, an instance that this call starts listens there too (pg_hba.conf then lets the same roles
// in from there, scram only); one that runs already must listen there, or Error.
std::shared_ptr<Lease> acquire(const std::filesystem::path& instanceDir, std::string_view dictionaryDatabase,
                               const std::optional<TcpListening>& tcp = std::nullopt);

// Whether the instance answers on its socket; never starts it.
bool isRunning(const std::filesystem::path& instanceDir);

// Stops the instance when it runs (fast shutdown: connected clients are cut off). Only a folder of the
// service user that no other user may write is touched, and only a postmaster proven to serve it is
// signalled; anything else is refused with an Error.
void stop(const std::filesystem::path& instanceDir);

// Lets go of every instance this process knows: those it started are stopped unless other clients
// use them; one that a connection of this process still holds, once that connection closes. Runs by
// itself when the process ends normally.
void stopIdleInstances();

} // namespace crk::dbclient::local
