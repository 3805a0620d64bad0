/*
 * Looks up the processes that work in an instance folder and sends them SIGKILL, again and again
 * until a look-up finds none. The folder is opened once and serves all the look-ups.
 */
#include "server_kill.h"

#include "dbclient/owned_folder.h"
#include "dbclient/postmaster.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace crk::test {

void killServer(const std::filesystem::path& instanceDir) {
    using namespace dbclient;
    const auto folder = OwnedFolder::open(instanceDir, FolderAccess::NoOtherWriters);
    // A folder that cannot be opened gives an empty list as well, and so ends in the same
    // exception as one without a server.
    const auto processes = folder ? postmaster::workingIn(*folder) : std::vector<pid_t>{};
    if (processes.empty()) {
        throw std::runtime_error("no server runs in " + instanceDir.string());
    }
    // Whatever the postmaster starts before its own signal lands goes the same way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (auto remaining = processes; !remaining.empty(); remaining = postmaster::workingIn(*folder)) {
        for (const pid_t p : remaining) {
            // ESRCH only means that the process ended after the list was made, which is the aim
            // anyway.
            if (::kill(p, SIGKILL) != 0 && errno != ESRCH) {
                throw std::runtime_error("the server's process " + std::to_string(p) +
                                         " cannot be killed: " + std::strerror(errno));
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the server in " + instanceDir.string() + " outlived SIGKILL");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace crk::test
