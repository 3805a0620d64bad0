/*
 * Runs a script through libpq between its own BEGIN and COMMIT and turns the first failure into an
 * Error that carries a script line. The number of statements that succeeded, counted while results
 * are read, serves as the index into splitStatements that finds the failing one, so both must
 * count statements alike.
 */
#include "dbclient/batch_runner.h"

#include "dbclient/batch_splitter.h"
#include "dbclient/error_mapping.h"
#include "dbclient/pq_session.h"

#include <cstdlib>
#include <string>

namespace crk::dbclient {

namespace {

// The line of the failing statement: where the server points inside it, else where it begins.
int failingLine(std::string_view script, std::size_t succeeded, const PGresult* error) {
    const auto statements = splitStatements(script);
    if (succeeded >= statements.size()) {
        return statements.empty() ? 0 : statements.back().line;
    }
    const int statementLine = statements[succeeded].line;
    if (const char* position = PQresultErrorField(error, PG_DIAG_STATEMENT_POSITION)) {
        const int line = lineOfCharacterPosition(script, std::strtol(position, nullptr, 10));
        const bool inside = line >= statementLine &&
                            (succeeded + 1 >= statements.size() || line <= statements[succeeded + 1].line);
        if (inside) {
            return line;
        }
    }
    return statementLine;
}

void rollback(PGconn* conn) {
    PQclear(PQexec(conn, "ROLLBACK"));
}

} // namespace

void runBatch(PGconn* conn, std::string_view script, const std::function<void(PGconn*)>& beforeCommit) {
    pq::exec(conn, "BEGIN");
    const std::string text(script);
    if (PQsendQuery(conn, text.c_str()) != 1) {
        const Error error = lostConnectionError(conn);
        rollback(conn);
        throw error;
    }
    // One result per statement that ran; the first error ends the request.
    std::size_t succeeded = 0;
    pq::Result failure;
    // libpq accepts no new command, ROLLBACK included, until PQgetResult has returned null, so
    // reading goes on after a failure.
    while (PGresult* raw = PQgetResult(conn)) {
        pq::Result result(raw);
        const auto status = PQresultStatus(raw);
        if (status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR) {
            if (!failure) {
                failure = std::move(result);
            }
        } else if (!failure) {
            ++succeeded;
        }
    }
    if (failure) {
        // The Error is built before the rollback, because a further command replaces the
        // connection's error message.
        const Error error = PQstatus(conn) == CONNECTION_OK
                                ? statementError(failure.get(), failingLine(script, succeeded, failure.get()))
                                : lostConnectionError(conn);
        rollback(conn);
        throw error;
    }
    try {
        if (beforeCommit) {
            beforeCommit(conn);
        }
        pq::exec(conn, "COMMIT");
    } catch (...) {
        rollback(conn);
        throw;
    }
}

} // namespace crk::dbclient
