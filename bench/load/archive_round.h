#pragma once

#include "dbclient/connection.h"

#include <filesystem>
#include <string>

// The load's round with the continuous archive, through crkorlan-admin as an operator runs it: the
// archive set up in the middle of the load, then, once the archive holds the last acknowledged
// operation, the instance killed and its folder removed (a lost disk), and the dictionary recovered
// from the archive.
namespace crk::bench {

// `crkorlan-admin archive <dictionary> <repository>` on the stopped instance; throws with its output
// when it fails.
void setUpArchive(const std::string& dictionary, const std::filesystem::path& repository);

// Waits, without forcing a WAL switch, until the archive holds the WAL segment in which the last
// acknowledged write lies (archive_timeout ends it); returns the seconds waited. Throws after 5 min.
double awaitArchive(dbclient::Connection& admin);

// Kills the instance as a power cut would, removes its folder, and runs `crkorlan-admin recover`.
void loseAndRecover(const std::string& dictionary, const std::filesystem::path& instanceFolder);

} // namespace crk::bench
