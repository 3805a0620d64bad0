#include "admin/instances.h"

#include "admin/admin_texts.h"
#include "dbclient/descriptor.h"

#include <libpq-fe.h>

namespace crk::admin {

namespace fs = std::filesystem;

RunningInstances startInstances(const Target& target, std::ostream& err) {
    RunningInstances instances;
    instances.own = target.instance();
    auto session = administratorSession(target);
    auto targets = dbclient::pq::exec(session.get(), "SELECT * FROM system.local_link_targets()");
    for (int i = 0; i < PQntuples(targets.get()); ++i) {
        const fs::path linked = PQgetvalue(targets.get(), i, 0);
        const auto descriptor = dbclient::readDescriptor(linked);
        if (!descriptor) {
            err << texts::linkedDictionaryMissing(linked.string()) << '\n';
            continue;
        }
        if (!descriptor->isLocal()) {
            continue;
        }
        const Target linkedTarget{linked, *descriptor, target.settings};
        auto lease = linkedTarget.instance();
        lease->park(administratorSession(linkedTarget).release());
        instances.linked.push_back(std::move(lease));
    }
    instances.own->park(session.release());
    return instances;
}

void keepRunning(const RunningInstances& instances) {
    instances.own->keepRunning();
    for (const auto& lease : instances.linked) {
        lease->keepRunning();
    }
}

std::vector<std::string> connectedClients(PGconn* session) {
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
