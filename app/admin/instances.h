#pragma once

#include "admin/target.h"
#include "dbclient/local_instance.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The local instances a dictionary needs: its own and those of the local dictionaries its links name.
namespace crk::admin {

struct RunningInstances {
    std::shared_ptr<dbclient::local::Lease> own;
    // Linked instances, each holding a parked session so that it is stopped at the end only when this
    // process started it and nobody else is connected.
    std::vector<std::shared_ptr<dbclient::local::Lease>> linked;
};

// Starts what does not run yet. A link whose target has no dictionary file is reported on err and
// skipped: the register works without its code lists until they are there. Then the register's copy
// of the code lists is brought up to the code-list dictionary's load stamp (refreshCodeListCopy).
RunningInstances startInstances(const Target& target, std::ostream& err);

// The register's copy of the code lists brought up to the code-list dictionary's load stamp, on the
// session given (an administrator's). A failure is one line on err, never the caller's failure.
void refreshCodeListCopy(PGconn* session, std::ostream& err);

// Leaves every instance of the set running after this process ends.
void keepRunning(const RunningInstances& instances);

// The client sessions on a running server other than the caller's own, one line each.
std::vector<std::string> connectedClients(PGconn* session);

} // namespace crk::admin
