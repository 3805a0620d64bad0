/*
 * Runs a PostgreSQL server that clients reach over TCP on 127.0.0.1. The constructor prepares the
 * data folder, replaces its access rules, starts the server on a free port and polls it until it
 * answers; the destructor stops and reaps it. The rules are written before the start because the
 * server reads them then.
 */
#include "support/tcp_server.h"

#include "dbclient/local_instance.h"
#include "dbclient/process.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crk::test {

int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which makes the kernel choose a free one that getsockname reads back. It
    // is free at that moment, not reserved for the caller.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TcpServer::TcpServer(const std::filesystem::path& data, std::string_view administratorPassword) {
    // This comes first because the next step writes into the data folder. The single rule written
    // there admits TCP clients with a password; a connection over the socket matches no rule and
    // is refused.
    dbclient::local::initialize(data, administratorPassword, "postgres");
    // A remote server takes its clients over TCP, for every database: its own access rules.
    std::ofstream(data / "pg_hba.conf", std::ios::trunc) << "host all all 127.0.0.1/32 scram-sha-256\n";
    const int port = freeLoopbackPort();
    pid_ = dbclient::process::spawnDetached({(dbclient::process::postgresBinDir() / "postgres").string(),
                                             "-D", data.string(), "-p", std::to_string(port), "-c",
                                             "listen_addresses=127.0.0.1", "-k",
                                             dbclient::local::socketDirectoryFor(data).string()},
                                            data / "server.log");
    const std::string portText = std::to_string(port);
    const char* keys[] = {"host", "port", "dbname", nullptr};
    const char* values[] = {"127.0.0.1", portText.c_str(), "postgres", nullptr};
    // A ping needs no user or password. At most 500 pauses of 20 ms make about ten seconds.
    for (int i = 0; i < 500 && PQpingParams(keys, values, 0) != PQPING_OK; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    address_ = "127.0.0.1:" + portText;
}

// SIGINT makes the server end open sessions, so a client that is still connected does not hold up
// the end of the test.
TcpServer::~TcpServer() {
    ::kill(pid_, SIGINT);
    ::waitpid(pid_, nullptr, 0);
}

} // namespace crk::test
