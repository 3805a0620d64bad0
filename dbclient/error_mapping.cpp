/*
 * Turns libpq failures into Error values that carry the client's numbers. A failed connection
 * attempt is classified by the wording of its message and puts the specific number in
 * clientErrorCode. A failed statement is classified by its SQLSTATE and puts it in sqlErrorCode,
 * under the general 7200.
 */
#include "dbclient/error_mapping.h"

#include <algorithm>
#include <array>
#include <libpq-fe.h>
#include <string>

namespace crk::dbclient {

namespace {

struct StateNumber {
    std::string_view sqlState;
    std::uint32_t number;
};

constexpr std::array stateNumbers{
    StateNumber{"42501", code::permissionDenied},
    StateNumber{"42703", code::columnNotFound},
    StateNumber{"42P01", code::tableNotFound},
    StateNumber{"23502", code::notNull},
    StateNumber{"23514", code::fieldRule},
    StateNumber{"23505", code::uniqueViolation},
    StateNumber{"22001", code::valueTooLong},
    StateNumber{"3D000", code::databaseMissing},
    StateNumber{"28P01", code::authenticationFailed},
    StateNumber{"28000", code::authenticationFailed},
};

// An R and exactly four digits: "R2531" passes, "R25" and "R25A1" do not. The digit check is what
// lets numberForSqlState call std::stoul without it throwing.
bool isRefusalCode(std::string_view s) {
    return s.size() == 5 && s[0] == 'R' &&
           std::all_of(s.begin() + 1, s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// libpq ends its messages with a newline, which would show in the middle of a composed text. A
// null pointer gives an empty message.
std::string trimmedMessage(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

} // namespace

std::uint32_t numberForSqlState(std::string_view sqlState, bool parentDelete) {
    if (isRefusalCode(sqlState)) {
        return static_cast<std::uint32_t>(std::stoul(std::string(sqlState.substr(1))));
    }
    if (sqlState == "23503") {
        // SQLSTATE 23503 covers both directions of a foreign key, so it cannot be a row of
        // stateNumbers: the number also depends on parentDelete.
        return parentDelete ? code::childrenExist : code::parentMissing;
    }
    for (const auto& row : stateNumbers) {
        if (row.sqlState == sqlState) {
            return row.number;
        }
    }
    return code::sqlError;
}

Error connectionError(PGconn* conn) {
    const std::string message = trimmedMessage(conn ? PQerrorMessage(conn) : "out of memory");
    std::uint32_t number = code::serverNotFound;
    // Matching relies on the server's English wording; a message that fits no branch stays
    // serverNotFound. The database branch needs both fragments, since a missing role also "does
    // not exist".
    if (message.find("authentication failed") != std::string::npos ||
        message.find("no password supplied") != std::string::npos ||
        message.find("is not permitted to log in") != std::string::npos ||
        message.find("no pg_hba.conf entry") != std::string::npos) {
        number = code::authenticationFailed;
    } else if (message.find("database \"") != std::string::npos &&
               message.find("does not exist") != std::string::npos) {
        number = code::databaseMissing;
    } else if (message.find("permission denied for database") != std::string::npos) {
        number = code::permissionDenied;
    }
    return Error(ErrorKind::Server, message, number, 0);
}

Error statementError(const PGresult* result, int line) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const std::string sqlState = state ? state : "";
    const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
    // The detail "... is still referenced from table ..." means a parent row was deleted or
    // changed (5141); without it the violation counts as a missing parent (7076).
    const bool parentDelete =
        detail && std::string_view(detail).find("is still referenced") != std::string_view::npos;
    Error error(ErrorKind::Server, trimmedMessage(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)),
                code::sqlError, numberForSqlState(sqlState, parentDelete), sqlState, line);
    if (const char* constraint = PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME)) {
        error.withConstraint(constraint);
    }
    return error;
}

Error lostConnectionError(PGconn* conn) {
    return Error(ErrorKind::Server, trimmedMessage(PQerrorMessage(conn)), code::sqlError,
                 code::serverNotFound, "08006");
}

} // namespace crk::dbclient
