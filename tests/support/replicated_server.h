#pragma once

#include "support/tcp_server.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace crk::test {

// What a hosted server that fails over looks like, made with PostgreSQL's own streaming replication on
// the loopback address: a primary and a synchronous standby cloned from it by pg_basebackup, "DbSys"
// (this password) the superuser of both. A commit on the primary returns once the standby has it.
// Both are stopped when this goes out of scope.
class ReplicatedServer {
public:
    ReplicatedServer(const std::filesystem::path& folder, std::string_view administratorPassword);
    ~ReplicatedServer();
    ReplicatedServer(const ReplicatedServer&) = delete;
    ReplicatedServer& operator=(const ReplicatedServer&) = delete;

    // Both hosts, the primary first, as the RemoteServer setting names them: "127.0.0.1:P,127.0.0.1:S".
    std::string address() const;

    // The primary as a power cut leaves it: every one of its processes gets SIGKILL at once.
    void killPrimary();
    // The standby takes writes (pg_promote), as the operator's tools would do after the primary's loss.
    void promoteStandby();

private:
    std::filesystem::path folder_;
    std::string password_;
    std::unique_ptr<TcpServer> primary_;
    pid_t standby_{0};
    int standbyPort_{0};
};

} // namespace crk::test
