/*
 * Asks pgBackRest for its report as JSON and reduces it to the status, backups and newest WAL
 * segment of one stanza. backUpNow chooses between a full and a differential backup from lastFull,
 * and backUp prints the label of the last entry, so both rely on the report listing backups from
 * oldest to newest.
 */
#include "admin/archive_info.h"

#include "admin/archive_texts.h"
#include "admin/backrest.h"
#include "dbclient/error.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace crk::admin {

std::optional<ArchiveInfo::Backup> ArchiveInfo::lastFull() const {
    // Searching from the end finds the newest full one: for full, diff, full, diff it returns the
    // third.
    for (auto it = backups.rbegin(); it != backups.rend(); ++it) {
        if (it->full) {
            return *it;
        }
    }
    return std::nullopt;
}

ArchiveInfo readArchiveInfo(const ArchiveConfig& config) {
    const auto run = runBackrest(config, {"info", "--output=json"});
    requireSuccess(run, archive_texts::infoStep);
    ArchiveInfo info;
    try {
        const auto all = nlohmann::json::parse(run.output);
        for (const auto& stanza : all) {
            // A repository can hold several stanzas; if none matches, info keeps its initial
            // values.
            if (stanza.value("name", "") != config.stanza) {
                continue;
            }
            info.statusCode = stanza.at("status").at("code").get<int>();
            info.statusMessage = stanza.at("status").value("message", "");
            for (const auto& backup : stanza.at("backup")) {
                // A missing stop time becomes 0, the year 1970, so backUpNow considers a full
                // backup due.
                info.backups.push_back({backup.value("label", ""), backup.value("type", "") == "full",
                                        backup.at("timestamp").value("stop", std::int64_t{0})});
            }
            for (const auto& archive : stanza.at("archive")) {
                const auto newest = archive.contains("max") && archive.at("max").is_string()
                                        ? archive.at("max").get<std::string>()
                                        : std::string();
                // Segment names sort by timeline, then position.
                info.newestWal = std::max(info.newestWal, newest);
            }
        }
    } catch (const nlohmann::json::exception& failure) {
        throw dbclient::Error::other(
            archive_texts::backrestFailed(archive_texts::infoStep, run.status, failure.what()));
    }
    return info;
}

std::string localTimeText(std::int64_t secondsSince1970) {
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    char text[32] = {};
    // If the time cannot be converted, the plain number of seconds is returned.
    if (::localtime_r(&time, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return std::to_string(secondsSince1970);
    }
    return text;
}

} // namespace crk::admin
