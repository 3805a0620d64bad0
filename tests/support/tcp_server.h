#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace crk::test {

// A TCP port on the loopback address that nothing listens on at the moment.
int freeLoopbackPort();

// Starts `postgres` on a data folder, taking clients over TCP on the loopback address at the port and
// on a socket in socketFolder (empty: none), with further "name=value" settings on its command line,
// and waits until it answers; its pid.
pid_t startTcpPostgres(const std::filesystem::path& dataFolder, int port,
                       const std::filesystem::path& socketFolder, const std::vector<std::string>& settings);

// A PostgreSQL server of its own that takes clients over TCP on the loopback address, for every
// database, with "DbSys" (this password) as its superuser: what connection type 1 calls a remote
// server. Stopped when this goes out of scope.
class TcpServer {
public:
    // settings: further "name=value" settings of the server's command line.
    TcpServer(const std::filesystem::path& dataFolder, std::string_view administratorPassword,
              const std::vector<std::string>& settings = {});
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // "127.0.0.1:<port>", as the RemoteServer setting names it.
    const std::string& address() const { return address_; }
    int port() const { return port_; }

private:
    pid_t pid_{0};
    int port_{0};
    std::string address_;
};

} // namespace crk::test
