#include "server_kill.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace crk::test {

namespace fs = std::filesystem;

namespace {

// The parent of a process, from /proc/<pid>/stat ("pid (name) state ppid ..."); 0 when it is gone.
pid_t parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return 0;
    }
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 4 >= line.size()) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(line.substr(close + 4)));
}

std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos &&
            parentOf(std::stoi(name)) == parent) {
            children.push_back(std::stoi(name));
        }
    }
    return children;
}

// Running: not gone and no zombie waiting for its parent.
bool alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

} // namespace

void killServer(const fs::path& instanceDir) {
    std::ifstream pidFile(instanceDir / "postmaster.pid");
    long postmaster = 0;
    if (!(pidFile >> postmaster) || postmaster <= 1 || !alive(static_cast<pid_t>(postmaster))) {
        throw std::runtime_error("no server runs in " + instanceDir.string());
    }
    const auto pid = static_cast<pid_t>(postmaster);
    auto processes = childrenOf(pid);
    processes.insert(processes.begin(), pid);
    for (const pid_t p : processes) {
        if (::kill(p, SIGKILL) != 0 && errno != ESRCH) {
            throw std::runtime_error("the server's process " + std::to_string(p) +
                                     " cannot be killed: " + std::strerror(errno));
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (const pid_t p : processes) {
        while (alive(p) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

} // namespace crk::test
