#include "dbclient/local_instance.h"

#include "dbclient/error.h"
#include "dbclient/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace crk::dbclient::local {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto startTimeout = 120s;
constexpr auto stopTimeout = 60s;

std::string md5Hex(const std::string& text);

fs::path normalised(const fs::path& p) {
    return fs::absolute(p).lexically_normal();
}

std::string tailOf(const fs::path& log) {
    std::ifstream in(log);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

// The socket folder lies in a folder everybody may write to: it must be ours, a real folder, closed.
void prepareSocketDirectory(const fs::path& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        throw Error::other("Priečinok " + dir.string() + " sa nedá vytvoriť: " + std::strerror(errno));
    }
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        throw Error::other("Priečinok servera " + dir.string() + " nie je priečinok.");
    }
    if (st.st_uid == ::geteuid() && st.st_uid != process::serviceUid()) {
        process::giveToServiceUser(dir);
        ::lstat(dir.c_str(), &st);
    }
    if (st.st_uid != process::serviceUid() || (st.st_mode & 077) != 0) {
        throw Error::other("Priečinok servera " + dir.string() +
                           " patrí inému používateľovi alebo je otvorený "
                           "pre iných; odstráňte ho.");
    }
}

// An exclusive lock on the instance's start and stop, held across processes.
class StartStopLock {
public:
    explicit StartStopLock(const fs::path& socketDir) {
        const auto path = socketDir / "crkorlan.lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            throw Error::other("Zámok " + path.string() + " sa nedá otvoriť: " + std::strerror(errno));
        }
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~StartStopLock() { ::close(fd_); }
    StartStopLock(const StartStopLock&) = delete;
    StartStopLock& operator=(const StartStopLock&) = delete;

private:
    int fd_{-1};
};

bool answers(const fs::path& socketDir) {
    const std::string host = socketDir.string();
    const std::string portText = std::to_string(port);
    const char* keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
    const char* values[] = {host.c_str(), portText.c_str(), "postgres", "5", nullptr};
    return PQpingParams(keys, values, 0) == PQPING_OK;
}

// The postmaster's pid from its lock file, when the file names a live process.
pid_t runningPostmaster(const fs::path& instanceDir) {
    std::ifstream in(instanceDir / "postmaster.pid");
    long pid = 0;
    if (!(in >> pid) || pid <= 0) {
        return 0;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM ? static_cast<pid_t>(pid) : 0;
}

bool gone(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
        return true; // our own child, reaped
    }
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void stopPostmaster(pid_t pid) {
    ::kill(pid, SIGINT); // fast shutdown: sessions are ended, work in flight rolled back
    const auto deadline = std::chrono::steady_clock::now() + stopTimeout;
    while (!gone(pid)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGQUIT);
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
}

class LeaseImpl final : public Lease {
public:
    LeaseImpl(fs::path socketDir, pid_t startedPid)
        : socketDir_(std::move(socketDir)), startedPid_(startedPid) {}

    ~LeaseImpl() override {
        try {
            stopWhenIdle();
        } catch (const std::exception&) {
            // The socket folder is gone (the instance was removed): nothing is left to stop.
        }
    }

    const fs::path& socketDirectory() const override { return socketDir_; }

    void park(PGconn* conn) override {
        std::lock_guard guard(mutex_);
        if (parked_ == nullptr && PQstatus(conn) == CONNECTION_OK) {
            // Nothing of the session (settings, open transaction) survives into the next use.
            if (PQtransactionStatus(conn) != PQTRANS_IDLE) {
                PQclear(PQexec(conn, "ROLLBACK"));
            }
            PQclear(PQexec(conn, "DISCARD ALL"));
            parked_ = conn;
        } else {
            PQfinish(conn);
        }
    }

    PGconn* unpark() override {
        std::lock_guard guard(mutex_);
        return std::exchange(parked_, nullptr);
    }

private:
    // Stops the instance when this process started it and the server says no other client is there.
    void stopWhenIdle() {
        std::lock_guard guard(mutex_);
        if (startedPid_ == 0) {
            finishParked();
            return;
        }
        StartStopLock lock(socketDir_);
        bool othersConnected = parked_ == nullptr;
        if (parked_ != nullptr) {
            PGresult* res =
                PQexec(parked_, "SELECT count(*) FROM pg_stat_activity "
                                "WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
            othersConnected =
                PQresultStatus(res) != PGRES_TUPLES_OK || std::strcmp(PQgetvalue(res, 0, 0), "0") != 0;
            PQclear(res);
        }
        finishParked();
        if (!othersConnected) {
            stopPostmaster(startedPid_);
        }
        startedPid_ = 0;
    }

    void finishParked() {
        if (parked_ != nullptr) {
            PQfinish(parked_);
            parked_ = nullptr;
        }
    }

    std::mutex mutex_;
    fs::path socketDir_;
    pid_t startedPid_;
    PGconn* parked_{nullptr};
};

// Instances this process has seen, for its whole life; those it started are stopped at its end.
struct Registry {
    std::mutex mutex;
    std::map<fs::path, std::shared_ptr<LeaseImpl>> leases;

    ~Registry() { stopAll(); }

    // Each lease stops its instance when its last holder lets go: here, or later when a connection
    // still open is closed.
    void stopAll() {
        std::map<fs::path, std::shared_ptr<LeaseImpl>> all;
        {
            std::lock_guard guard(mutex);
            all.swap(leases);
        }
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

pid_t startPostmaster(const fs::path& instanceDir, const fs::path& socketDir) {
    const auto log = instanceDir / "server.log";
    const std::vector<std::string> argv{
        (process::postgresBinDir() / "postgres").string(),
        "-D",
        instanceDir.string(),
        "-k",
        socketDir.string(),
        "-p",
        std::to_string(port),
        "-c",
        "listen_addresses=",
        "-c",
        "log_min_error_statement=panic", // no statement text, which may carry a secret, reaches the log
        "-c",
        "unix_socket_permissions=0700",
    };
    const pid_t pid = process::spawnDetached(argv, log);
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (!answers(socketDir)) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            throw Error::database("Databázový server sa nespustil: " + tailOf(log));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            stopPostmaster(pid);
            throw Error::database("Databázový server neodpovedá: " + tailOf(log));
        }
        std::this_thread::sleep_for(10ms);
    }
    return pid;
}

std::string md5Hex(const std::string& text) {
    // MD5 here only shortens a path into a folder name (the server's md5() gives the same); it protects
    // nothing.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw Error::other("MD5 is not available.");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : std::string_view(reinterpret_cast<const char*>(digest), length)) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

} // namespace

fs::path socketDirectoryFor(const fs::path& instanceDir) {
    return fs::path("/tmp") / ("crk-" + md5Hex(normalised(instanceDir).string()).substr(0, 16));
}

void initialize(const fs::path& instanceDir, std::string_view superuserPassword) {
    const auto socketDir = socketDirectoryFor(instanceDir);
    prepareSocketDirectory(socketDir);
    if (::mkdir(instanceDir.c_str(), 0700) != 0) {
        throw Error::other("Priečinok " + instanceDir.string() +
                           " sa nedá vytvoriť: " + std::strerror(errno));
    }
    process::giveToServiceUser(instanceDir);
    if (!process::serviceUserCanUse(instanceDir)) {
        throw Error::other("Používateľ databázového servera (postgres) nemá prístup do priečinka " +
                           instanceDir.parent_path().string() +
                           ". Zvoľte priečinok, ktorý môže čítať aj tento používateľ.");
    }
    // The password file lives in the closed socket folder and exists only while initdb runs.
    const auto pwfile = socketDir / "initdb.pw";
    {
        const int fd = ::open(pwfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            throw Error::other("Súbor " + pwfile.string() + " sa nedá vytvoriť: " + std::strerror(errno));
        }
        const std::string line = std::string(superuserPassword) + "\n";
        const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(fd);
        process::giveToServiceUser(pwfile);
        if (!written) {
            ::unlink(pwfile.c_str());
            throw Error::other("Súbor " + pwfile.string() + " sa nedá zapísať.");
        }
    }
    const auto log = socketDir / "initdb.log";
    ::unlink(log.c_str());
    const std::vector<std::string> argv{
        (process::postgresBinDir() / "initdb").string(),
        "--pgdata=" + instanceDir.string(),
        "--username=DbSys",
        "--pwfile=" + pwfile.string(),
        "--auth=scram-sha-256",
        "--encoding=UTF8",
        "--locale-provider=icu",
        "--icu-locale=sk-SK",
        "--locale=C.UTF-8",
    };
    const int status = process::run(argv, log);
    ::unlink(pwfile.c_str());
    if (status != 0) {
        throw Error::database("Inicializácia databázového servera zlyhala: " + tailOf(log));
    }
}

void destroy(const fs::path& instanceDir) {
    const auto socketDir = socketDirectoryFor(instanceDir);
    {
        auto& reg = registry();
        std::lock_guard guard(reg.mutex);
        if (auto it = reg.leases.find(normalised(instanceDir)); it != reg.leases.end()) {
            if (PGconn* parked = it->second->unpark()) {
                PQfinish(parked);
            }
            reg.leases.erase(it);
        }
    }
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(socketDir, ec))) {
        StartStopLock lock(socketDir);
        if (const pid_t pid = runningPostmaster(instanceDir)) {
            stopPostmaster(pid);
        }
    }
    fs::remove_all(instanceDir, ec);
    if (ec) {
        throw Error::other("Priečinok " + instanceDir.string() + " sa nedá odstrániť: " + ec.message());
    }
    fs::remove_all(socketDir, ec);
}

std::shared_ptr<Lease> acquire(const fs::path& instanceDir) {
    const auto key = normalised(instanceDir);
    auto& reg = registry();
    std::lock_guard guard(reg.mutex);
    if (auto it = reg.leases.find(key); it != reg.leases.end()) {
        if (answers(it->second->socketDirectory())) {
            return it->second;
        }
        reg.leases.erase(it); // stopped from outside meanwhile: start it again
    }
    if (!fs::is_directory(key)) {
        throw Error(ErrorKind::Server, "Priečinok databázového servera " + key.string() + " neexistuje.",
                    code::databaseMissing);
    }
    const auto socketDir = socketDirectoryFor(key);
    prepareSocketDirectory(socketDir);
    pid_t started = 0;
    {
        StartStopLock lock(socketDir);
        if (!answers(socketDir)) {
            started = startPostmaster(key, socketDir);
        }
    }
    auto lease = std::make_shared<LeaseImpl>(socketDir, started);
    reg.leases[key] = lease;
    return lease;
}

void stopIdleInstances() {
    registry().stopAll();
}

} // namespace crk::dbclient::local
