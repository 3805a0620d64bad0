/*
 * Starts the server programs under the right OS user. Under root that is the system user
 * "postgres", otherwise the user already running this process. run and spawnDetached share
 * forkExec, which prepares everything in the parent, then changes user, redirects the standard
 * streams and executes the program in the child; run waits for the end, spawnDetached returns at
 * once. The service user is looked up once and kept, and code that forks makes that lookup
 * beforehand.
 */
#include "dbclient/process.h"

#include "dbclient/error.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CRK_PG_BINDIR
// Used unless the build defines another folder; CRKORLAN_PG_BINDIR overrides either at run time.
#define CRK_PG_BINDIR "/usr/lib/postgresql/15/bin"
#endif

namespace crk::dbclient::process {

namespace {

struct ServiceUser {
    uid_t uid{0};
    gid_t gid{0};
};

const ServiceUser& serviceUser() {
    // Looked up on the first call and kept. If the lookup throws, the static stays uninitialised
    // and the next call tries again.
    static const ServiceUser user = [] {
        const passwd* pw = ::getpwnam("postgres");
        if (pw == nullptr) {
            throw Error::other(
                "Používateľ systému \"postgres\" neexistuje: databázový server nemožno spustiť "
                "pod správcom (root).");
        }
        return ServiceUser{pw->pw_uid, pw->pw_gid};
    }();
    return user;
}

// The pointers lead into argv, which must stay alive and unchanged until execv; the closing
// nullptr marks the end of the list for it.
std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const auto& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Everything that may throw or allocate happens before fork.
pid_t forkExec(const std::vector<std::string>& argv, const std::filesystem::path& logFile, bool newSession) {
    // Fills the cached user now: in the child a failed lookup would throw up through a copy of the
    // caller's stack.
    if (runsAsServiceUser()) {
        serviceUser();
    }
    auto pointers = argvPointers(argv);
    const std::string log = logFile.string();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    // The parent leaves here, also with -1 when fork failed.
    if (pid != 0) {
        return pid;
    }
    if (newSession) {
        ::setsid();
    }
    if (!becomeServiceUser()) {
        ::_exit(126);
    }
    // A program run to its end (initdb) ends with this process: one killed midway leaves no initdb
    // behind that would go on writing in (or, failing, empty) the instance folder that the next
    // creation at the path makes anew. Set after the change of user, which clears it.
    if (!newSession && (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)) {
        ::_exit(126);
    }
    const int in = ::open("/dev/null", O_RDONLY);
    // Opened after the change of user, so a new log belongs to the service user; O_APPEND keeps
    // what earlier runs wrote.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) {
        ::_exit(126);
    }
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
}

} // namespace

bool becomeServiceUser() {
    if (!runsAsServiceUser()) {
        return true;
    }
    const auto& user = serviceUser();
    // The order is fixed: after setuid the process no longer has the right to change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

std::filesystem::path postgresBinDir() {
    const char* dir = std::getenv("CRKORLAN_PG_BINDIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(CRK_PG_BINDIR);
}

// True under root, the one case in which the service user is someone other than the current user.
bool runsAsServiceUser() {
    return ::geteuid() == 0;
}
uid_t serviceUid() {
    return runsAsServiceUser() ? serviceUser().uid : ::geteuid();
}
gid_t serviceGid() {
    return runsAsServiceUser() ? serviceUser().gid : ::getegid();
}

std::string serviceUserName() {
    const passwd* pw = ::getpwuid(serviceUid());
    if (pw == nullptr) {
        throw Error::other("Používateľ systému s číslom " + std::to_string(serviceUid()) + " nemá meno.");
    }
    return pw->pw_name;
}

std::filesystem::path serviceHome() {
    const passwd* pw = ::getpwuid(serviceUid());
    if (pw == nullptr || pw->pw_dir == nullptr || *pw->pw_dir != '/') {
        throw Error::other("Používateľ systému s číslom " + std::to_string(serviceUid()) +
                           " nemá domovský priečinok.");
    }
    return pw->pw_dir;
}

bool serviceUserCanUse(const std::filesystem::path& folder) {
    if (!runsAsServiceUser()) {
        return ::access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
    }
    // As in forkExec, the lookup and the path text are ready before the fork.
    serviceUser();
    const std::string path = folder.string();
    // access judges by the real user id, so a child takes on the service user for good and answers
    // through its exit status; this process stays root.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(becomeServiceUser() && ::access(path.c_str(), R_OK | W_OK | X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int run(const std::vector<std::string>& argv, const std::filesystem::path& logFile) {
    const pid_t pid = forkExec(argv, logFile, false);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    // A signal handler can interrupt the wait, which is then simply repeated.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // The program's own exit status, or -1 when a signal ended it. 126 can also mean that the
    // child's preparation failed, and 127 that execv did.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t spawnDetached(const std::vector<std::string>& argv, const std::filesystem::path& logFile) {
    // Success means only that the fork worked; a program that cannot be executed shows up later as
    // a child that exited with 127.
    const pid_t pid = forkExec(argv, logFile, true);
    if (pid < 0) {
        throw Error::other(std::string("Databázový server sa nedá spustiť: ") + std::strerror(errno));
    }
    return pid;
}

} // namespace crk::dbclient::process
