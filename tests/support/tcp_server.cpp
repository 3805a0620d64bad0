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
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

pid_t startTcpPostgres(const std::filesystem::path& data, int port, const std::filesystem::path& socketFolder,
                       const std::vector<std::string>& settings) {
    std::vector<std::string> argv{(dbclient::process::postgresBinDir() / "postgres").string(),
                                  "-D",
                                  data.string(),
                                  "-p",
                                  std::to_string(port),
                                  "-c",
                                  "listen_addresses=127.0.0.1",
                                  "-k",
                                  socketFolder.string()};
    for (const auto& setting : settings) {
        argv.insert(argv.end(), {"-c", setting});
    }
    const pid_t pid = dbclient::process::spawnDetached(argv, data / "server.log");
    const std::string portText = std::to_string(port);
    const char* keys[] = {"host", "port", "dbname", nullptr};
    const char* values[] = {"127.0.0.1", portText.c_str(), "postgres", nullptr};
    for (int i = 0; i < 500 && PQpingParams(keys, values, 0) != PQPING_OK; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pid;
}

TcpServer::TcpServer(const std::filesystem::path& data, std::string_view administratorPassword,
                     const std::vector<std::string>& settings) {
    dbclient::local::initialize(data, administratorPassword, "postgres");
    // A remote server takes its clients over TCP, for every database (and its standbys' replication):
    // its own access rules.
    std::ofstream(data / "pg_hba.conf", std::ios::trunc)
        << "host all all 127.0.0.1/32 scram-sha-256\n"
        << "host replication DbSys 127.0.0.1/32 scram-sha-256\n";
    port_ = freeLoopbackPort();
    pid_ = startTcpPostgres(data, port_, dbclient::local::socketDirectoryFor(data), settings);
    address_ = "127.0.0.1:" + std::to_string(port_);
}

TcpServer::~TcpServer() {
    ::kill(pid_, SIGINT);
    ::waitpid(pid_, nullptr, 0);
}

} // namespace crk::test
