// start: the dictionary's local instance and those of its links keep running after this process;
// the connection string is the only line on standard output, so that `psql "$(crkorlan-admin start
// ...)"` works. With --port it names the TCP address instead of the socket.
#include "admin/instances.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"

namespace crk::admin {

int start(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    const auto tcp = target.isLocal() ? tcpListening(command) : std::nullopt;
    if (target.isLocal()) {
        // The own instance first, so that it starts with its TCP port; startInstances finds it running.
        target.instance(tcp)->keepRunning();
        keepRunning(startInstances(target, err));
    }
    out << connectionString(target.endpoint(command.user, tcp)) << '\n';
    return exitDone;
}

} // namespace crk::admin
