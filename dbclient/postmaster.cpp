/*
 * Finds, signals and waits for the postgres processes that work in one data folder. find takes a
 * pid from the lock file, holds it with a pidfd and only then tests the process through /proc; the
 * resulting Process owns that descriptor and sends its signals through it. workingIn puts the
 * numeric entries of /proc through the same test, and waitUntilNoneWorksIn repeats that scan until
 * it comes back empty. The order in find matters: facts read before the pidfd was taken could
 * describe an earlier holder of the pid.
 */
#include "dbclient/postmaster.h"

#include "dbclient/process.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace crk::dbclient::postmaster {

namespace {

namespace fs = std::filesystem;

// The system calls themselves: the C library's declarations of them lack C linkage in some versions.
int openPidfd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

bool sendSignal(int pidfd, int signal) {
    return ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
}

// The first line of postmaster.pid in the data folder: where the search starts, nothing more.
pid_t pidFromLockFile(const OwnedFolder& dataFolder) {
    // O_NOFOLLOW refuses a symbolic link at this name, and O_NONBLOCK keeps the open from hanging
    // on a FIFO.
    const int fd =
        ::openat(dataFolder.fd(), "postmaster.pid", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    char text[32] = {};
    // Reading one byte less than the buffer leaves a terminating zero for strtol, which stops at
    // the first non-digit: "4711\n/srv/data" gives 4711.
    const auto n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) {
        return 0;
    }
    const long pid = std::strtol(text, nullptr, 10);
    // 0 means "no candidate"; text without a number, negative numbers and pid 1 end there too.
    return pid > 1 && pid != ::getpid() ? static_cast<pid_t>(pid) : 0;
}

// Each fact starts out false, so a process that vanishes or cannot be read fails servesDataFolder.
struct ProcessFacts {
    bool known{false};
    pid_t parent{0};
    bool serviceUser{false};
    bool runsPostgres{false};
    bool inDataFolder{false};
};

// What /proc says about a process, read while the pidfd holds it.
ProcessFacts factsOf(pid_t pid, const OwnedFolder& dataFolder) {
    ProcessFacts facts;
    const fs::path proc = fs::path("/proc") / std::to_string(pid);
    std::ifstream status(proc / "status");
    std::string key;
    while (status >> key) {
        if (key == "PPid:") {
            status >> facts.parent;
        } else if (key == "Uid:") {
            // The real, effective, saved and filesystem user ids; one that differs is enough to
            // refuse the process.
            unsigned long ids[4] = {};
            status >> ids[0] >> ids[1] >> ids[2] >> ids[3];
            facts.serviceUser = true;
            for (const auto id : ids) {
                facts.serviceUser = facts.serviceUser && id == process::serviceUid();
            }
            // PPid stands before Uid in this file, so a stream still good here means that both
            // were parsed.
            facts.known = static_cast<bool>(status);
        }
        status.ignore(4096, '\n');
    }
    std::error_code ec;
    std::string exe = fs::read_symlink(proc / "exe", ec).string();
    constexpr std::string_view deleted = " (deleted)"; // the binary was replaced since it started
    if (exe.ends_with(deleted)) {
        exe.resize(exe.size() - deleted.size());
    }
    // The exe link of a zombie cannot be read, which sets ec and so rules the zombie out.
    facts.runsPostgres = !ec && fs::path(exe).filename() == "postgres";
    struct stat cwd {};
    // stat follows the cwd link, and device and inode identify the folder whatever path led to it.
    facts.inDataFolder = ::stat((proc / "cwd").c_str(), &cwd) == 0 && cwd.st_dev == dataFolder.device() &&
                         cwd.st_ino == dataFolder.inode();
    return facts;
}

bool servesDataFolder(const ProcessFacts& facts) {
    return facts.known && facts.serviceUser && facts.runsPostgres && facts.inDataFolder;
}

} // namespace

Process Process::ofChild(pid_t pid) {
    return Process(pid, openPidfd(pid));
}

Process::~Process() {
    if (pidfd_ >= 0) {
        ::close(pidfd_);
    }
}

Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)), pidfd_(std::exchange(other.pidfd_, -1)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        if (pidfd_ >= 0) {
            ::close(pidfd_);
        }
        pid_ = std::exchange(other.pid_, 0);
        pidfd_ = std::exchange(other.pidfd_, -1);
    }
    return *this;
}

void Process::stop(std::chrono::seconds patience) {
    if (pidfd_ < 0) {
        return;
    }
    const auto ended = [&](int timeoutMs) {
        // A pidfd turns readable when its process ends, so this also works for a postmaster that
        // is not a child.
        pollfd p{pidfd_, POLLIN, 0};
        int ready = 0;
        while ((ready = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
        }
        return ready > 0;
    };
    // Fast shutdown: sessions are ended, work in flight rolled back.
    if (sendSignal(pidfd_, SIGINT) && !ended(static_cast<int>(std::chrono::milliseconds(patience).count()))) {
        // The second wait gets the full patience again: stop(30s) can take about 60 seconds.
        sendSignal(pidfd_, SIGQUIT);
        ended(static_cast<int>(std::chrono::milliseconds(patience).count()));
    }
    ::waitpid(pid_, nullptr, WNOHANG); // reaps it when it was this process's child
    ::close(pidfd_);
    // From here on stop, reload and the destructor do nothing, while pid() still gives the number.
    pidfd_ = -1;
}

void Process::reload() {
    if (pidfd_ >= 0) {
        sendSignal(pidfd_, SIGHUP);
    }
}

std::optional<Process> find(const OwnedFolder& dataFolder) {
    const pid_t pid = pidFromLockFile(dataFolder);
    if (pid == 0) {
        return std::nullopt;
    }
    const int pidfd = openPidfd(pid);
    if (pidfd < 0) {
        return std::nullopt;
    }
    // The candidate owns the pidfd from here, so the early return below closes it.
    Process candidate(pid, pidfd);
    // A backend passes the same tests, but so does its parent, the postmaster, which is how the
    // two are told apart. Signal 0 delivers nothing and only asks whether the process can still be
    // signalled.
    const auto facts = factsOf(pid, dataFolder);
    // The facts were read after the pidfd was taken: if the pid has meanwhile gone to another
    // process, the pidfd still names the first one and no signal reaches the other.
    if (!servesDataFolder(facts) || servesDataFolder(factsOf(facts.parent, dataFolder)) ||
        !sendSignal(pidfd, 0)) {
        return std::nullopt;
    }
    return candidate;
}

std::vector<pid_t> workingIn(const OwnedFolder& dataFolder) {
    std::vector<pid_t> working;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const auto name = entry.path().filename().string();
        pid_t pid = 0;
        // Names such as "self" do not start with a digit, fail to parse and are skipped.
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ec == std::errc() &&
            servesDataFolder(factsOf(pid, dataFolder))) {
            working.push_back(pid);
        }
    }
    return working;
}

bool waitUntilNoneWorksIn(const OwnedFolder& dataFolder, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The scan comes before the time check, so even a patience of zero gets one look.
    while (!workingIn(dataFolder).empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace crk::dbclient::postmaster
