// stop: the dictionary's own local instance only; the instances of its links may serve other
// registers and stop with the process that started them, or by their own stop.
#include "admin/admin_texts.h"
#include "admin/instances.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"

namespace crk::admin {

int stop(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    if (!target.isLocal()) {
        out << connectionString(target.endpoint(command.user)) << '\n';
        return exitDone;
    }
    const auto instance = target.instanceDirectory();
    if (!dbclient::local::isRunning(instance)) {
        out << texts::notRunning(target.file.string()) << '\n';
        return exitDone;
    }
    if (!command.force) {
        const auto session = administratorSession(target);
        const auto clients = connectedClients(session.get());
        if (!clients.empty()) {
            err << texts::stopRefused(clients.size()) << '\n';
            for (const auto& client : clients) {
                err << client << '\n';
            }
            return exitInUse;
        }
    }
    dbclient::local::stop(instance);
    out << texts::stopped(target.file.string()) << '\n';
    return exitDone;
}

} // namespace crk::admin
