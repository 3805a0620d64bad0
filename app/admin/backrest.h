#pragma once

#include "admin/archive_config.h"

#include <string>
#include <vector>

// Running pgBackRest on a dictionary's archive: with our configuration file and the dictionary's
// stanza, as the server's OS user (what it writes into the repository and the instance folder belongs
// to that user), through an argument vector.
namespace crk::admin {

struct BackrestRun {
    int status{-1};        // pgBackRest's exit status (-1: it could not be started or was killed)
    std::string output;    // its standard output (the JSON of `info --output=json`)
    std::string lastError; // its last line of standard error (an ERROR line when there was one)
};

// `pgbackrest --config=<ours> --stanza=<ours> <arguments>`. password: the administrator's, in the
// environment of pgBackRest only (PGPASSWORD), for the commands that log into the instance.
BackrestRun runBackrest(const ArchiveConfig& config, const std::vector<std::string>& arguments,
                        const std::string& password = {});

// Throws Error with the Slovak text of the failure when the run failed.
void requireSuccess(const BackrestRun& run, std::string_view what);

} // namespace crk::admin
