#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace crk::test {

// A TCP port on the loopback address that nothing listens on at the moment.
int freeLoopbackPort();

// A PostgreSQL server of its own that takes clients over TCP on the loopback address, for every
// database, with "DbSys" (this password) as its superuser: what connection type 1 calls a remote
// server. Stopped when this goes out of scope.
class TcpServer {
public:
    TcpServer(const std::filesystem::path& dataFolder, std::string_view administratorPassword);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // "127.0.0.1:<port>", as the RemoteServer setting names it.
    const std::string& address() const { return address_; }

private:
    pid_t pid_{0};
    std::string address_;
};

} // namespace crk::test
