#include "dbclient/local_instance.h"

#include "dbclient/error.h"
#include "dbclient/instance_configuration.h"
#include "dbclient/owned_folder.h"
#include "dbclient/postmaster.h"
#include "dbclient/process.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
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
// The longest name in a socket folder: the server's lock file beside its socket.
constexpr std::string_view longestSocketName = "/.s.PGSQL.5432.lock";

std::string md5Hex(const std::string& text);

fs::path normalised(const fs::path& p) {
    return fs::absolute(p).lexically_normal();
}

// The last line of a server log, which lies in a folder of the service user: read only when it is a
// regular file there, never through a link.
std::string tailOf(const fs::path& log) {
    const int fd = ::open(log.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) {
            ::close(fd);
        }
        return {};
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > 65536) {
            text.erase(0, text.size() - 65536);
        }
    }
    ::close(fd);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text.substr(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
}

// The socket folder of an instance, inside the socket root; both are made when missing and must
// belong to the service user, the socket folder closed to everybody else.
OwnedFolder prepareSocketDirectory(const fs::path& dir) {
    const auto root = dir.parent_path();
    if (!fs::is_directory(root.parent_path())) {
        throw Error::other("Domovský priečinok " + root.parent_path().string() + " používateľa " +
                           process::serviceUserName() +
                           " neexistuje; v ňom majú byť sokety lokálnych databázových serverov.");
    }
    if (dir.string().size() + longestSocketName.size() >= sizeof(sockaddr_un{}.sun_path)) {
        throw Error::other("Cesta k soketu databázového servera v " + dir.string() +
                           " je príliš dlhá; domovský priečinok používateľa " + process::serviceUserName() +
                           " musí mať kratšiu cestu.");
    }
    OwnedFolder::openOrCreate(root, FolderAccess::NoOtherWriters);
    return OwnedFolder::openOrCreate(dir, FolderAccess::OwnerOnly);
}

// An exclusive lock on the instance's start and stop, held across processes.
class StartStopLock {
public:
    explicit StartStopLock(const OwnedFolder& socketDir) {
        fd_ = ::openat(socketDir.fd(), "crkorlan.lock", O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            throw Error::other("Zámok v priečinku " + socketDir.path().string() +
                               " sa nedá otvoriť: " + std::strerror(errno));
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

// The instance folder: the service user's, not writable by others; nothing when there is none.
std::optional<OwnedFolder> openInstance(const fs::path& instanceDir) {
    return OwnedFolder::open(instanceDir, FolderAccess::NoOtherWriters);
}

class LeaseImpl final : public Lease {
public:
    LeaseImpl(fs::path socketDir, std::optional<postmaster::Process> started)
        : socketDir_(std::move(socketDir)), started_(std::move(started)) {}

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

    void keepRunning() override {
        std::lock_guard guard(mutex_);
        started_.reset();
    }

    // The server no longer answers. When it was this process's child and has ended (killed, crashed),
    // it is reaped now: PostgreSQL takes the pid of an unreaped postmaster in its lock file for a
    // running server and would refuse to start the instance again.
    void forgetEnded() {
        std::lock_guard guard(mutex_);
        if (started_) {
            int status = 0;
            if (::waitpid(started_->pid(), &status, WNOHANG) == started_->pid()) {
                started_.reset();
            }
        }
    }

private:
    // Stops the instance when this process started it and the server says no other client is there.
    void stopWhenIdle() {
        std::lock_guard guard(mutex_);
        if (!started_) {
            finishParked();
            return;
        }
        auto started = std::exchange(started_, std::nullopt);
        const auto socketDir = OwnedFolder::open(socketDir_, FolderAccess::OwnerOnly);
        if (!socketDir) {
            finishParked();
            return;
        }
        StartStopLock lock(*socketDir);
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
            started->stop(stopTimeout);
        }
    }

    void finishParked() {
        if (parked_ != nullptr) {
            PQfinish(parked_);
            parked_ = nullptr;
        }
    }

    std::mutex mutex_;
    fs::path socketDir_;
    std::optional<postmaster::Process> started_; // the postmaster this process started, if it did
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

std::string socketName(int socketPort) {
    return ".s.PGSQL." + std::to_string(socketPort);
}

// The name every client knows, ".s.PGSQL.5432", as a link to the socket of a server that listens on
// another port (a name in the folder's own place; the server replaces it when it next starts on 5432).
void linkSocketName(const OwnedFolder& socketDir, int serverPort) {
    const std::string known = socketName(port);
    ::unlinkat(socketDir.fd(), known.c_str(), 0);
    if (::symlinkat(socketName(serverPort).c_str(), socketDir.fd(), known.c_str()) != 0) {
        throw Error::other("Odkaz na soket v priečinku " + socketDir.path().string() +
                           " sa nedá vytvoriť: " + std::strerror(errno));
    }
}

// Whether the running server of the instance listens on the TCP address and port (its postmaster.pid:
// line 4 the port, line 6 the first listen address).
bool listensOn(const fs::path& instanceDir, const TcpListening& tcp) {
    std::ifstream pidFile(instanceDir / "postmaster.pid");
    std::vector<std::string> lines;
    for (std::string line; lines.size() < 6 && std::getline(pidFile, line);) {
        lines.push_back(line);
    }
    return lines.size() == 6 && lines[3] == std::to_string(tcp.port) && lines[5] == tcp.address;
}

postmaster::Process startPostmaster(const fs::path& instanceDir, const OwnedFolder& socketFolder,
                                    const std::optional<TcpListening>& tcp) {
    const auto log = instanceDir / "server.log";
    const fs::path& socketDir = socketFolder.path();
    std::vector<std::string> argv{
        (process::postgresBinDir() / "postgres").string(),
        "-D",
        instanceDir.string(),
        "-k",
        socketDir.string(),
        "-p",
        std::to_string(tcp ? tcp->port : port),
    };
    // The instance's configuration holds these too; on the command line they also beat ALTER SYSTEM.
    for (const auto& setting : instance_configuration::protectiveSettings()) {
        argv.push_back("-c");
        argv.push_back(setting);
    }
    if (tcp) {
        argv.push_back("-c");
        argv.push_back("listen_addresses=" + tcp->address);
        if (tcp->port != port) {
            linkSocketName(socketFolder, tcp->port);
        }
    }
    const pid_t pid = process::spawnDetached(argv, log);
    auto started = postmaster::Process::ofChild(pid);
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (!answers(socketDir)) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            throw Error::database("Databázový server sa nespustil: " + tailOf(log));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            started.stop(stopTimeout);
            throw Error::database("Databázový server neodpovedá: " + tailOf(log));
        }
        std::this_thread::sleep_for(10ms);
    }
    // The checkpointer sleeps through the server's start as long as checkpoint_timeout, since
    // archive_timeout does not count during recovery: woken now, it ends a WAL segment for the archive
    // within archive_timeout from the start on.
    started.reload();
    return started;
}

// The superuser's password for initdb, in a file of the closed socket folder that only the service
// user can read; removed when it goes out of scope.
class PasswordFile {
public:
    PasswordFile(const OwnedFolder& socketDir, std::string_view password)
        : folder_(socketDir), path_(socketDir.path() / name) {
        ::unlinkat(folder_.fd(), name, 0);
        const int fd =
            ::openat(folder_.fd(), name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            throw Error::other("Súbor " + path_.string() + " sa nedá vytvoriť: " + std::strerror(errno));
        }
        const std::string line = std::string(password) + "\n";
        const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                             (!process::runsAsServiceUser() ||
                              ::fchown(fd, process::serviceUid(), process::serviceGid()) == 0);
        ::close(fd);
        if (!written) {
            ::unlinkat(folder_.fd(), name, 0);
            throw Error::other("Súbor " + path_.string() + " sa nedá zapísať.");
        }
    }
    ~PasswordFile() { ::unlinkat(folder_.fd(), name, 0); }
    PasswordFile(const PasswordFile&) = delete;
    PasswordFile& operator=(const PasswordFile&) = delete;

    const fs::path& path() const { return path_; }

private:
    static constexpr const char* name = "initdb.pw";
    const OwnedFolder& folder_;
    fs::path path_;
};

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

fs::path socketRoot() {
    return process::serviceHome() / ".crkorlan-run";
}

fs::path socketDirectoryFor(const fs::path& instanceDir) {
    return socketRoot() / md5Hex(normalised(instanceDir).string()).substr(0, 16);
}

void initialize(const fs::path& instanceDir, std::string_view superuserPassword,
                std::string_view dictionaryDatabase) {
    const auto socketDir = prepareSocketDirectory(socketDirectoryFor(instanceDir));
    const auto instance = OwnedFolder::create(instanceDir, FolderAccess::OwnerOnly);
    if (!process::serviceUserCanUse(instanceDir)) {
        throw Error::other("Používateľ databázového servera (" + process::serviceUserName() +
                           ") nemá prístup do priečinka " + instanceDir.parent_path().string() +
                           ". Zvoľte priečinok, ktorý môže čítať aj tento používateľ.");
    }
    const auto log = socketDir.path() / "initdb.log";
    ::unlinkat(socketDir.fd(), "initdb.log", 0);
    int status = 0;
    {
        const PasswordFile pwfile(socketDir, superuserPassword);
        const std::vector<std::string> argv{
            (process::postgresBinDir() / "initdb").string(),
            "--pgdata=" + instanceDir.string(),
            "--username=DbSys",
            "--pwfile=" + pwfile.path().string(),
            "--auth=scram-sha-256",
            "--encoding=UTF8",
            "--locale-provider=icu",
            "--icu-locale=sk-SK",
            "--locale=C.UTF-8",
        };
        status = process::run(argv, log);
    }
    if (status != 0) {
        throw Error::database("Inicializácia databázového servera zlyhala: " + tailOf(log));
    }
    instance_configuration::write(instance.fd(), dictionaryDatabase);
}

void destroy(const fs::path& instanceDir) {
    const auto socketPath = socketDirectoryFor(instanceDir);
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
    auto instance = openInstance(instanceDir);
    // A socket folder that is not the service user's was never this instance's: it stays as it is.
    std::optional<OwnedFolder> socketDir;
    try {
        socketDir = OwnedFolder::open(socketPath, FolderAccess::OwnerOnly);
    } catch (const Error&) {
    }
    if (instance) {
        std::optional<StartStopLock> lock;
        if (socketDir) {
            lock.emplace(*socketDir);
        }
        if (auto running = postmaster::find(*instance)) {
            running->stop(stopTimeout);
        }
        // What a killed creation left may still be writing here for a moment: its initdb's server.
        postmaster::waitUntilNoneWorksIn(*instance, stopTimeout);
        instance->removeWithContents();
    }
    if (socketDir) {
        socketDir->removeWithContents();
    }
}

std::shared_ptr<Lease> acquire(const fs::path& instanceDir, std::string_view dictionaryDatabase,
                               const std::optional<TcpListening>& tcp) {
    const auto key = normalised(instanceDir);
    const auto refuseWithoutTcp = [&] {
        if (tcp && !listensOn(key, *tcp)) {
            throw Error::other("Databázový server " + key.string() + " už beží, ale nepočúva na " +
                               tcp->address + ":" + std::to_string(tcp->port) +
                               ". Zastavte ho (crkorlan-admin stop) a spustite znova s týmto portom.");
        }
    };
    auto& reg = registry();
    std::lock_guard guard(reg.mutex);
    if (auto it = reg.leases.find(key); it != reg.leases.end()) {
        if (answers(it->second->socketDirectory())) {
            refuseWithoutTcp();
            return it->second;
        }
        it->second->forgetEnded();
        reg.leases.erase(it); // stopped from outside meanwhile: start it again
    }
    const auto instance = openInstance(key);
    if (!instance) {
        throw Error(ErrorKind::Server, "Priečinok databázového servera " + key.string() + " neexistuje.",
                    code::databaseMissing);
    }
    const auto socketDir = prepareSocketDirectory(socketDirectoryFor(key));
    std::optional<postmaster::Process> started;
    {
        StartStopLock lock(socketDir);
        if (!answers(socketDir.path())) {
            instance_configuration::bringUpToDate(instance->fd(), dictionaryDatabase);
            if (tcp) {
                instance_configuration::writeAccessRules(instance->fd(), dictionaryDatabase, tcp->address);
            }
            started = startPostmaster(key, socketDir, tcp);
        } else {
            refuseWithoutTcp();
        }
    }
    auto lease = std::make_shared<LeaseImpl>(socketDir.path(), std::move(started));
    reg.leases[key] = lease;
    return lease;
}

bool isRunning(const fs::path& instanceDir) {
    return answers(socketDirectoryFor(instanceDir));
}

void stop(const fs::path& instanceDir) {
    const auto key = normalised(instanceDir);
    {
        auto& reg = registry();
        std::lock_guard guard(reg.mutex);
        if (auto it = reg.leases.find(key); it != reg.leases.end()) {
            it->second->keepRunning();
            if (PGconn* parked = it->second->unpark()) {
                PQfinish(parked);
            }
            reg.leases.erase(it);
        }
    }
    const auto instance = openInstance(key);
    const auto socketDir = OwnedFolder::open(socketDirectoryFor(key), FolderAccess::OwnerOnly);
    if (!instance || !socketDir) {
        return;
    }
    StartStopLock lock(*socketDir);
    if (auto running = postmaster::find(*instance)) {
        running->stop(stopTimeout);
    }
}

void stopIdleInstances() {
    registry().stopAll();
}

} // namespace crk::dbclient::local
