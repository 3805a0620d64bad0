// status: whether the local instance runs, who is connected, how big the dictionary is, and how its
// continuous archive stands (exit 1 when the archive is failing). It never starts an instance: a
// stopped one is measured on disk.
#include "admin/admin_texts.h"
#include "admin/archive_status.h"
#include "admin/instances.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"

#include <cstdint>
#include <filesystem>
#include <libpq-fe.h>
#include <string>

namespace crk::admin {

namespace {

// Adds up the regular files below the folder. An error in opening or advancing the walk ends it
// and the sum so far is returned, so a missing folder gives 0.
std::uint64_t sizeOnDisk(const std::filesystem::path& folder) {
    std::uint64_t total = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so that a failed query on one entry does not end the whole walk.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            total += it->file_size(sizeError);
        }
    }
    return total;
}

} // namespace

int status(const Command& command, std::ostream& out, std::ostream&) {
    const auto target = openTarget(command.paths[0]);
    const auto endpoint = target.endpoint(command.user);
    out << texts::dictionaryLine(target.file.string(), target.descriptor.database) << '\n';
    if (!target.isLocal()) {
        out << texts::remoteServerLine(target.descriptor.server) << '\n'
            << texts::connectionLine(connectionString(endpoint)) << '\n';
        return exitDone;
    }
    const bool running = dbclient::local::isRunning(target.instanceDirectory());
    out << texts::localServerLine(running, endpoint.host) << '\n';
    if (!running) {
        // This counts the instance's whole folder, while a running server reports only the current
        // database, so the two sizes are not comparable. The archive report gets a null session
        // because there is no server to ask.
        out << texts::sizeLine(sizeOnDisk(target.instanceDirectory())) << '\n';
        return reportArchive(target, nullptr, out) ? exitDone : exitFailed;
    }
    // Opened only after the check above, since administratorSession does not start an instance.
    // This session is also the one that connectedClients and reportArchive use.
    const auto session = administratorSession(target);
    const auto size = dbclient::pq::exec(session.get(), "SELECT pg_database_size(current_database())");
    out << texts::sizeLine(std::stoull(PQgetvalue(size.get(), 0, 0))) << '\n';
    const auto clients = connectedClients(session.get());
    out << texts::clientsLine(clients.size()) << '\n';
    for (const auto& client : clients) {
        out << client << '\n';
    }
    // Kept until the end, so that the connection line is printed even when the archive makes the
    // exit code a failure.
    const bool archiveWhole = reportArchive(target, session.get(), out);
    out << texts::connectionLine(connectionString(endpoint)) << '\n';
    return archiveWhole ? exitDone : exitFailed;
}

} // namespace crk::admin
