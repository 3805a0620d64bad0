/*
 * Prints the archive's part of a status report and returns whether the archive works.
 * reportArchive reads the configuration, looks for the repository folder and asks pgBackRest for
 * its backups; the archiving state then comes from the running server through askServer or,
 * without a session, from the instance folder through waitingOnDisk. A missing repository, a bad
 * pgBackRest status or a failed latest attempt sets the flag `whole` to false, and nothing sets it
 * back. These problems become lines of the report and do not cut it short.
 */
#include "admin/archive_status.h"

#include "admin/archive_config.h"
#include "admin/archive_info.h"
#include "admin/archive_texts.h"
#include "dbclient/error.h"
#include "dbclient/pq_session.h"

#include <filesystem>
#include <libpq-fe.h>
#include <string>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// The archiver's own record (pg_stat_archiver) and the segments waiting for it.
struct ArchiverState {
    std::string lastArchivedWal;
    std::string lastArchivedAt;
    std::string lastFailedWal;
    std::string lastFailedAt;
    long failures{0};
    bool failing{false}; // the latest attempt failed
    long waiting{0};     // segments ready for archiving
    long lagSeconds{0};  // how long the oldest of them has waited
};

// Row 0 can be read unchecked: pg_stat_archiver has a single row, and the subselect is an
// aggregate without GROUP BY, so it yields one row even when no segment waits. The coalesce calls
// turn nulls into empty text or 0, so that stol gets digits. An attempt counts as failing when the
// last failure is later than the last success: failure 10:05 after success 10:00 is failing, a
// success at 10:06 ends it, though failed_count stays. With no success yet, '-infinity' lets the
// first failure count.
ArchiverState askServer(PGconn* session) {
    const auto row = dbclient::pq::exec(
        session, "SELECT coalesce(a.last_archived_wal, ''), "
                 "coalesce(to_char(a.last_archived_time, 'YYYY-MM-DD HH24:MI:SS'), ''), "
                 "coalesce(a.last_failed_wal, ''), coalesce(to_char(a.last_failed_time, 'YYYY-MM-DD "
                 "HH24:MI:SS'), ''), "
                 "a.failed_count, "
                 "coalesce(a.last_failed_time > coalesce(a.last_archived_time, '-infinity'), false), "
                 "w.waiting, coalesce(extract(epoch FROM now() - w.oldest)::bigint, 0) "
                 "FROM pg_stat_archiver a, "
                 "(SELECT count(*) AS waiting, min(modification) AS oldest FROM pg_ls_archive_statusdir() "
                 "WHERE name LIKE '%.ready') w");
    ArchiverState state;
    state.lastArchivedWal = PQgetvalue(row.get(), 0, 0);
    state.lastArchivedAt = PQgetvalue(row.get(), 0, 1);
    state.lastFailedWal = PQgetvalue(row.get(), 0, 2);
    state.lastFailedAt = PQgetvalue(row.get(), 0, 3);
    state.failures = std::stol(PQgetvalue(row.get(), 0, 4));
    state.failing = std::string_view(PQgetvalue(row.get(), 0, 5)) == "t";
    state.waiting = std::stol(PQgetvalue(row.get(), 0, 6));
    state.lagSeconds = std::stol(PQgetvalue(row.get(), 0, 7));
    return state;
}

// A stopped instance: the segments its folder still marks as waiting.
long waitingOnDisk(const fs::path& instance) {
    long waiting = 0;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends
    // and the count so far, perhaps 0, is returned.
    for (auto it = fs::directory_iterator(instance / "pg_wal" / "archive_status", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        waiting += it->path().extension() == ".ready" ? 1 : 0;
    }
    return waiting;
}

} // namespace

bool reportArchive(const Target& target, PGconn* session, std::ostream& out) {
    const auto config = readArchiveConfig(target);
    if (!config) {
        return true;
    }
    bool whole = true;
    out << archive_texts::repositoryLine(config->repository.string(), config->stanza) << '\n';
    std::error_code ec;
    if (!fs::is_directory(config->repository, ec)) {
        out << archive_texts::repositoryMissing(config->repository.string()) << '\n';
        whole = false;
    }
    ArchiveInfo info;
    try {
        // On failure statusCode keeps its initial -1, so the test below reports the exception's
        // text just like a bad status from pgBackRest.
        info = readArchiveInfo(*config);
    } catch (const dbclient::Error& failure) {
        info.statusMessage = failure.what();
    }
    // Testing `whole` first gives a missing repository one error line, not a second one for the
    // pgBackRest failure that follows from it.
    if (whole && info.statusCode != 0) {
        out << archive_texts::repositoryState(info.statusMessage) << '\n';
        whole = false;
    }
    if (info.backups.empty()) {
        out << archive_texts::noBackupLine << '\n';
    } else {
        const auto& last = info.backups.back();
        out << archive_texts::lastBackupLine(localTimeText(last.stopped), last.full, last.label) << '\n';
    }
    if (session == nullptr) {
        // Without a server the archiving time and the age of the waiting segments are unknown; ""
        // and -1 make the texts leave them out.
        out << archive_texts::lastArchivedLine(info.newestWal, "") << '\n'
            << archive_texts::lagLine(waitingOnDisk(config->instance), -1) << '\n';
        return whole;
    }
    const auto state = askServer(session);
    // The server's record can be empty, for example after its statistics were reset; the newest
    // segment in the repository stands in then.
    out << archive_texts::lastArchivedLine(
               state.lastArchivedWal.empty() ? info.newestWal : state.lastArchivedWal, state.lastArchivedAt)
        << '\n'
        << archive_texts::lagLine(state.waiting, state.lagSeconds) << '\n';
    if (state.failing) {
        out << archive_texts::failingLine(state.lastFailedAt, state.lastFailedWal, state.failures) << '\n';
        whole = false;
    }
    return whole;
}

} // namespace crk::admin
