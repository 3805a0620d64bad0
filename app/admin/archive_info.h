#pragma once

#include "admin/archive_config.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What pgBackRest's repository says of a dictionary's archive (`info --output=json`).
namespace crk::admin {

struct ArchiveInfo {
    int statusCode{-1};        // pgBackRest's status of the stanza: 0 ok, 2 no valid backup, ...
    std::string statusMessage; // its words for it
    struct Backup {
        std::string label;
        bool full{false};
        std::int64_t stopped{0}; // seconds since 1970
    };
    std::vector<Backup> backups; // oldest first
    std::string newestWal;       // the newest WAL segment in the repository; empty when none

    // The newest full backup; nothing when there is none.
    std::optional<Backup> lastFull() const;
};

// Runs `info`; throws Error when pgBackRest fails or answers with no JSON of this stanza.
ArchiveInfo readArchiveInfo(const ArchiveConfig& config);

// A moment of the repository's records as local time, "YYYY-MM-DD HH:MM:SS".
std::string localTimeText(std::int64_t secondsSince1970);

} // namespace crk::admin
