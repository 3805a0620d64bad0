// start: the dictionary's local instance and those of its links keep running after this process;
// the connection string is the only line on standard output, so that `psql "$(crkorlan-admin start
// ...)"` works.
#include "admin/instances.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"

namespace crk::admin {

int start(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    if (target.isLocal()) {
        keepRunning(startInstances(target, err));
    }
    out << connectionString(target.endpoint(command.user)) << '\n';
    return exitDone;
}

} // namespace crk::admin
