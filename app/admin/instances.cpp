/*
 * Brings up the instances a dictionary works with and hands them back as leases that hold parked
 * sessions. startInstances() starts the dictionary's own instance first, then the recorded
 * code-list one, names the remaining links on err, and refreshes the code-list copy last. The
 * leases share ownership of the instances, and keepRunning() passes the wish to leave them up to
 * each lease.
 */
#include "admin/instances.h"

#include "admin/admin_texts.h"
#include "dbclient/code_lists.h"
#include "dbclient/descriptor.h"

#include <exception>
#include <libpq-fe.h>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// The code-list dictionary that the creation recorded: its instance, with a parked administrator's
// session. Only this one is started and logged into with the administrator's password.
std::shared_ptr<dbclient::local::Lease> startCodeLists(const Target& target, std::ostream& err) {
    // Nothing recorded, or a code-list dictionary that is not local, gives null without a message;
    // a missing descriptor is reported on err as well.
    const auto codeLists = dbclient::recordedCodeLists(target.file, target.descriptor);
    if (!codeLists) {
        return nullptr;
    }
    const auto descriptor = dbclient::readDescriptor(*codeLists);
    if (!descriptor) {
        err << texts::linkedDictionaryMissing(codeLists->string()) << '\n';
        return nullptr;
    }
    if (!descriptor->isLocal()) {
        return nullptr;
    }
    const Target linkedTarget{*codeLists, *descriptor, target.settings};
    auto lease = linkedTarget.instance();
    lease->park(administratorSession(linkedTarget).release());
    return lease;
}

} // namespace

RunningInstances startInstances(const Target& target, std::ostream& err) {
    RunningInstances instances;
    instances.own = target.instance();
    // Needs the instance started above. The session stays owned here until the end, as the link
    // query and the refresh both run on it.
    auto session = administratorSession(target);
    const auto codeLists = dbclient::recordedCodeLists(target.file, target.descriptor);
    if (auto lease = startCodeLists(target, err)) {
        instances.linked.push_back(std::move(lease));
    }
    // The other links are the dictionary's administrators' choice: named for the operator, never
    // started (their paths are shown as text, never followed).
    auto targets = dbclient::pq::exec(session.get(), "SELECT * FROM system.local_link_targets()");
    for (int i = 0; i < PQntuples(targets.get()); ++i) {
        const std::string linked = PQgetvalue(targets.get(), i, 0);
        // The normal form is worked out on the text alone, without touching the disk: /d/x/../k
        // becomes /d/k. The recorded code-list dictionary was dealt with above, so it gets no
        // message here.
        if (!codeLists || fs::path(linked).lexically_normal() != *codeLists) {
            err << texts::linkNotStarted(linked) << '\n';
        }
    }
    refreshCodeListCopy(session.get(), err);
    instances.own->park(session.release());
    return instances;
}

void refreshCodeListCopy(PGconn* session, std::ostream& err) {
    try {
        // The qualifier matters: without it the call would find this function itself and recurse
        // without end.
        dbclient::refreshCodeListCopy(session);
    } catch (const std::exception& failure) {
        err << texts::codeListCopyFailed(failure.what()) << '\n';
    }
}

void keepRunning(const RunningInstances& instances) {
    instances.own->keepRunning();
    for (const auto& lease : instances.linked) {
        lease->keepRunning();
    }
}

std::vector<std::string> connectedClients(PGconn* session) {
    // The coalesce calls put a visible mark where a column is null, such as client_addr for a
    // Unix-socket connection; nullif treats an empty application name the same way.
    auto rows = dbclient::pq::exec(
        session, "SELECT usename, coalesce(nullif(application_name, ''), '-'), "
                 "coalesce(host(client_addr), 'soket'), to_char(backend_start, 'YYYY-MM-DD HH24:MI:SS'), "
                 "coalesce(state, '-'), datname "
                 "FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid() "
                 "ORDER BY backend_start");
    std::vector<std::string> clients;
    for (int i = 0; i < PQntuples(rows.get()); ++i) {
        clients.push_back(texts::clientLine(PQgetvalue(rows.get(), i, 0), PQgetvalue(rows.get(), i, 1),
                                            PQgetvalue(rows.get(), i, 2), PQgetvalue(rows.get(), i, 3),
                                            PQgetvalue(rows.get(), i, 4), PQgetvalue(rows.get(), i, 5)));
    }
    return clients;
}

} // namespace crk::admin
