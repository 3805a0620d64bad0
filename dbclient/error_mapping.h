#pragma once

#include "dbclient/error.h"

#include <cstdint>
#include <string_view>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace crk::dbclient {

// The error number for a statement's SQLSTATE ("R2531" gives 2531). parentDelete tells the two faces
// of a foreign-key violation apart.
std::uint32_t numberForSqlState(std::string_view sqlState, bool parentDelete);

// A failed connection attempt: ClientErrorCode says why, SQLErrorCode is 0.
Error connectionError(PGconn* conn);

// A failed statement: ClientErrorCode 7200, SQLErrorCode from the SQLSTATE, the server's message.
Error statementError(const PGresult* result, int line = 0);

// A failure of the connection itself while a statement ran (server gone).
Error lostConnectionError(PGconn* conn);

} // namespace crk::dbclient
