#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// What an attack by another OS user needs: that user's number, folders handed to a user, and a
// process of theirs that must outlive what the program does.
namespace crk::test {

// Whether the test runs as root (only root can act as another user).
bool runningAsRoot();

// The number of an OS user ("nobody", "postgres").
uid_t uidOf(const std::string& user);

// Gives the folder and everything below it to the user (and that user's group).
void giveTo(const std::filesystem::path& path, uid_t uid);

// A program run as another user in a folder of choice; killed when this goes out of scope.
class ProcessOfUser {
public:
    ProcessOfUser(uid_t uid, const std::filesystem::path& workingFolder,
                  const std::vector<std::string>& argv);
    ~ProcessOfUser();
    ProcessOfUser(const ProcessOfUser&) = delete;
    ProcessOfUser& operator=(const ProcessOfUser&) = delete;

    pid_t pid() const { return pid_; }
    // Still running: no signal has ended it.
    bool alive();

private:
    pid_t pid_{-1};
    bool reaped_{false};
};

} // namespace crk::test
