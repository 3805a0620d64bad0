/*
 * Wraps the system calls that let a test running as root act as another OS user. uidOf() turns a
 * name into the number that giveTo() and ProcessOfUser take; both use the user's main group, or
 * the user's number as the group when there is no passwd entry. ProcessOfUser reaps its child
 * once, in alive() or in the destructor.
 */
#include "support/other_users.h"

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crk::test {

namespace fs = std::filesystem;

bool runningAsRoot() {
    return ::geteuid() == 0;
}

uid_t uidOf(const std::string& user) {
    const passwd* pw = ::getpwnam(user.c_str());
    if (pw == nullptr) {
        throw std::runtime_error("no OS user " + user);
    }
    return pw->pw_uid;
}

void giveTo(const fs::path& path, uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    const gid_t gid = pw ? pw->pw_gid : static_cast<gid_t>(uid);
    if (::lchown(path.c_str(), uid, gid) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " away");
    }
    // The status of the path itself is asked, so a link to a folder is not walked; lchown likewise
    // changes a link and not its target.
    if (fs::is_directory(fs::symlink_status(path))) {
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            ::lchown(entry.path().c_str(), uid, gid);
        }
    }
}

ProcessOfUser::ProcessOfUser(uid_t uid, const fs::path& workingFolder, const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const auto& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);
    const passwd* pw = ::getpwuid(uid);
    const gid_t gid = pw ? pw->pw_gid : static_cast<gid_t>(uid);
    const std::string folder = workingFolder.string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setsid();
        // The order matters: chdir still has root's rights, and the groups must change before
        // setuid gives up the right to change them.
        if (::chdir(folder.c_str()) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 ||
            ::setuid(uid) != 0) {
            ::_exit(126);
        }
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    // Until the program runs, the process is still this test's copy.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

ProcessOfUser::~ProcessOfUser() {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool ProcessOfUser::alive() {
    if (reaped_) {
        return false;
    }
    // Once reaped, the number may pass to another process; reaped_ keeps the destructor from
    // signalling it.
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        reaped_ = true;
        return false;
    }
    return true;
}

} // namespace crk::test
