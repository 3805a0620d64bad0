#pragma once

#include <functional>
#include <string_view>

typedef struct pg_conn PGconn;

namespace crk::dbclient {

// Runs a whole script as one request inside a transaction of its own and stops at its first failing
// statement; then nothing of the script remains and the Error names the failing statement's line.
// beforeCommit runs inside the same transaction after the script succeeded.
void runBatch(PGconn* conn, std::string_view script, const std::function<void(PGconn*)>& beforeCommit = {});

} // namespace crk::dbclient
