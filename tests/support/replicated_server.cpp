/*
 * Runs a primary and a standby PostgreSQL server on loopback ports, so that a test can lose the
 * one and go on with the other. The constructor starts the primary, clones it, starts the clone
 * and returns only when the primary reports it as synchronous. killPrimary() followed by
 * promoteStandby() then plays a failover. The checks on both servers go through ask(), which opens
 * a new connection for each question.
 */
#include "support/replicated_server.h"

#include "dbclient/process.h"
#include "support/file_text.h"
#include "support/server_kill.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <libpq-fe.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crk::test {

namespace fs = std::filesystem;

namespace {

// A file or folder for the OS user the servers run as (they refuse to run as root).
void giveToServerUser(const fs::path& path) {
    if (dbclient::process::runsAsServiceUser() &&
        ::chown(path.c_str(), dbclient::process::serviceUid(), dbclient::process::serviceGid()) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " to the server's user");
    }
}

// The first value of a query as DbSys on a loopback port; empty when the server does not answer.
std::string ask(int port, const std::string& password, const std::string& sql) {
    // A named variable, because the array below keeps only a pointer to its text.
    const std::string portText = std::to_string(port);
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {"127.0.0.1", portText.c_str(), "postgres", "DbSys", password.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    std::string value;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* result = PQexec(conn, sql.c_str());
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) {
            // Copies the value before PQclear frees the result it points into. A failed query
            // leaves the text empty just as a failed connection does, so callers compare with the
            // one answer they expect.
            value = PQgetvalue(result, 0, 0);
        }
        PQclear(result);
    }
    PQfinish(conn);
    return value;
}

} // namespace

ReplicatedServer::ReplicatedServer(const fs::path& folder, std::string_view administratorPassword)
    : folder_(folder), password_(administratorPassword) {
    fs::create_directories(folder_);
    giveToServerUser(folder_);
    // The name in synchronous_standby_names must match the application_name in the standby's
    // connection text below. Until a standby of that name is attached, a commit on the primary
    // waits.
    primary_ = std::make_unique<TcpServer>(folder_ / "primary.pgdata", administratorPassword,
                                           std::vector<std::string>{"wal_level=replica", "max_wal_senders=4",
                                                                    "synchronous_standby_names=standby",
                                                                    "synchronous_commit=on"});
    // The standby's password for the primary, in a file only the servers' OS user reads.
    const auto passfile = folder_ / "replication.pass";
    // The fields are host, port, database, user and password, and the stars fit any port and
    // database. libpq ignores a password file that group or others may read, hence the mode 0600.
    std::ofstream(passfile) << "127.0.0.1:*:*:DbSys:" << password_ << '\n';
    ::chmod(passfile.c_str(), 0600);
    giveToServerUser(passfile);
    const auto standbyData = folder_ / "standby.pgdata";
    // pg_basebackup accepts an existing folder only when it is empty, and a server refuses to
    // start on a data folder that belongs to another user or is open to everyone.
    fs::create_directory(standbyData);
    ::chmod(standbyData.c_str(), 0700);
    giveToServerUser(standbyData);
    // Serves twice: for the copy, and as the standby's own setting. The last entry of a name in
    // postgresql.auto.conf counts, so the appended line overrides the one that -R writes.
    const std::string conninfo = "host=127.0.0.1 port=" + std::to_string(primary_->port()) +
                                 " user=DbSys passfile=" + passfile.string() + " application_name=standby";
    const auto log = folder_ / "basebackup.log";
    // -R marks the copy as a standby, -X stream brings along the log written during the copy, and
    // -c fast avoids waiting for a slow checkpoint.
    if (dbclient::process::run({(dbclient::process::postgresBinDir() / "pg_basebackup").string(), "-D",
                                standbyData.string(), "-d", conninfo, "-X", "stream", "-c", "fast", "-R"},
                               log) != 0) {
        throw std::runtime_error("pg_basebackup: " + fileText(log));
    }
    // The standby names itself, so that the primary counts it as its synchronous standby.
    std::ofstream(standbyData / "postgresql.auto.conf", std::ios::app)
        << "primary_conninfo = '" << conninfo << "'\n";
    standbyPort_ = freeLoopbackPort();
    standby_ = startTcpPostgres(standbyData, standbyPort_, {}, {});
    // 1500 pauses of 20 ms give the standby at least 30 seconds to catch up.
    for (int i = 0; i < 1500; ++i) {
        if (ask(primary_->port(), password_,
                "SELECT count(*) FROM pg_stat_replication WHERE application_name = 'standby' AND "
                "sync_state = 'sync'") == "1") {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the standby did not become synchronous: " +
                             fileText(standbyData / "server.log"));
}

// The standby stops first, as the member primary_ is destroyed only after this body. SIGINT asks
// PostgreSQL for a fast shutdown, which does not wait for clients to leave.
ReplicatedServer::~ReplicatedServer() {
    ::kill(standby_, SIGINT);
    ::waitpid(standby_, nullptr, 0);
}

std::string ReplicatedServer::address() const {
    return primary_->address() + ",127.0.0.1:" + std::to_string(standbyPort_);
}

void ReplicatedServer::killPrimary() {
    // The folder name must stay the one the constructor gives the primary; the standby works in a
    // different folder and lives on.
    killServer(folder_ / "primary.pgdata");
}

void ReplicatedServer::promoteStandby() {
    // The server waits up to 60 seconds for the promotion and answers "t" on success; an
    // unreachable standby gives an empty text and so throws too.
    if (ask(standbyPort_, password_, "SELECT pg_promote(true, 60)") != "t") {
        throw std::runtime_error("the standby was not promoted: " +
                                 fileText(folder_ / "standby.pgdata" / "server.log"));
    }
}

} // namespace crk::test
