#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// Starting the PostgreSQL programs: always with an argument vector, never through a shell, so that
// quotes, "$", backquotes and blanks in paths stay plain characters.
namespace crk::dbclient::process {

// The folder of initdb and postgres: $CRKORLAN_PG_BINDIR, else the one found when the program was built.
std::filesystem::path postgresBinDir();

// PostgreSQL refuses to run as root: a root process runs the server programs as the OS user "postgres".
bool runsAsServiceUser();
uid_t serviceUid();
// The name of that OS user.
std::string serviceUserName();
// Its home folder, as the user database gives it.
std::filesystem::path serviceHome();
gid_t serviceGid();

// In a child after fork, before exec: becomes the service user when the process runs as root (true
// when nothing needed changing). Only async-signal-safe calls: serviceUid() must have been called
// before the fork.
bool becomeServiceUser();

// Whether the user the server programs run as may read, write and enter the folder.
bool serviceUserCanUse(const std::filesystem::path& folder);

// Runs a program to its end with stdout and stderr going to logFile; returns its exit status
// (-1 when it could not be started or was killed). The program is killed when the calling thread ends
// (the process killed, for example) before it.
int run(const std::vector<std::string>& argv, const std::filesystem::path& logFile);

// Starts a program in a session of its own, stdout and stderr to logFile; returns its pid.
pid_t spawnDetached(const std::vector<std::string>& argv, const std::filesystem::path& logFile);

} // namespace crk::dbclient::process
