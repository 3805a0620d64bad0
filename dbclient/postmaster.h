#pragma once

#include "dbclient/owned_folder.h"

#include <chrono>
#include <optional>
#include <sys/types.h>
#include <vector>

// The postmaster of a local instance, as a process this program may signal. A pid read from a file
// proves nothing: a process is taken for the postmaster of a data folder only when the system says
// that it runs a postgres program as the service user, that its working folder is that very data
// folder (the postmaster changes into it) and that its parent is not such a process too (a backend).
// It is then held by a pidfd, so a pid used again by another process is never signalled.
namespace crk::dbclient::postmaster {

class Process {
public:
    // A child this process has just started (it cannot be replaced before it is reaped).
    static Process ofChild(pid_t pid);
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // Fast shutdown (SIGINT); when it has not ended within the time, immediate shutdown (SIGQUIT).
    void stop(std::chrono::seconds patience);

    // SIGHUP: the server reads its configuration again and wakes each of its processes.
    void reload();

private:
    Process(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
    friend std::optional<Process> find(const OwnedFolder& dataFolder);

    pid_t pid_{0};
    int pidfd_{-1};
};

// The running postmaster of the data folder, proven as above; nothing when there is none.
std::optional<Process> find(const OwnedFolder& dataFolder);

// The postgres programs of the service user that work in the data folder (its postmaster and every
// process it started; a zombie no longer counts), as /proc says now.
std::vector<pid_t> workingIn(const OwnedFolder& dataFolder);

// Waits until no postgres program of the service user works in the data folder any more (a backend
// finishing, the bootstrap server of an initdb that was killed reading the rest of its input); none is
// signalled. False when one is still there after the time.
bool waitUntilNoneWorksIn(const OwnedFolder& dataFolder, std::chrono::seconds patience);

} // namespace crk::dbclient::postmaster
