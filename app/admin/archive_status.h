#pragma once

#include "admin/target.h"

#include <ostream>

typedef struct pg_conn PGconn;

// The archive's lines of `status`: the repository, the last backup, the last archived WAL, how far the
// archive lags, and a failing archive (repository missing or full, archive_command failing) as a line
// that says so.
namespace crk::admin {

// Prints nothing when the dictionary has no archive. session: the administrator's session on the
// running instance, or nullptr when it does not run (what the instance folder holds is read then).
// False when the archive is failing.
bool reportArchive(const Target& target, PGconn* session, std::ostream& out);

} // namespace crk::admin
