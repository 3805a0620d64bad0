#pragma once

#include "dbclient/connection.h"
#include "dbclient/settings.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace crk::statcis {

struct StatcisRequest {
    std::string dictionaryPath;
    dbclient::ServerType serverType{dbclient::ServerType::Local};
    std::optional<std::filesystem::path> csvFolder; // none: the sample code lists
    dbclient::Settings settings;
};

enum class StatcisOutcome {
    Created,
    Failed,        // the message has been written
    AlreadyExists, // a complete dictionary is already at the path; nothing was touched
};

// Creates the code-list dictionary like a register dictionary (same server, same descriptor, the
// server facilities layer), then its code lists, filled from the CSV folder or with the sample.
// The files are read before anything is created; the code lists are loaded in one statement, so a
// refused row leaves none of them filled, and the dictionary is marked complete only afterwards.
// Writes one Slovak line per step to out and a failure to err.
StatcisOutcome createCodeListDictionary(const StatcisRequest& request, std::ostream& out, std::ostream& err);

} // namespace crk::statcis
