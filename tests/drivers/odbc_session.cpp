/*
 * Runs SQL through the ODBC driver manager and hands the result back as plain text values. A
 * session holds one environment and one connection; each run prepares, binds and executes a
 * statement of its own and copies its rows out before that statement is freed. Return codes given
 * to check become a thrown Failure, filled from the first diagnostic record of the handle
 * concerned.
 */
#include "drivers/odbc_session.h"

#include <algorithm>
#include <cctype>
#include <sql.h>
#include <sqlext.h>

namespace crk::test::odbc {

namespace {

Failure diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLCHAR text[2048] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length))) {
        return {"", "no diagnostic record"};
    }
    return {reinterpret_cast<const char*>(state), reinterpret_cast<const char*>(text)};
}

// SQL_SUCCESS_WITH_INFO counts as success. SQL_NO_DATA passes too, since ODBC 3 returns it for an
// UPDATE or DELETE that touches no row.
void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        throw diagnostics(type, handle);
    }
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// The first match wins when names repeat. With columns rc1 and Priezv, "PRIEZV" gives 1 and "tp"
// gives 2, the size.
std::size_t Rows::column(const std::string& name) const {
    std::size_t i = 0;
    while (i < columns.size() && lowered(columns[i]) != lowered(name)) {
        ++i;
    }
    return i;
}

// An empty optional can mean an unknown column, a row past the end or an SQL NULL.
std::optional<std::string> Rows::field(const std::string& name, std::size_t row) const {
    const auto i = column(name);
    return i < columns.size() && row < values.size() ? values[row][i] : std::nullopt;
}

Session::Session(const std::string& connectionString) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_);
    // The ODBC version has to be set before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_);
    check(SQLDriverConnect(connection_, nullptr,
                           reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectionString.c_str())), SQL_NTS,
                           nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, connection_);
}

Session::~Session() {
    // ODBC wants this order: a connection is disconnected before it is freed, and the environment
    // goes last.
    SQLDisconnect(connection_);
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

Rows Session::run(const std::string& sql, const std::vector<Parameter>& parameters) {
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement);
    // Frees the statement on every way out, also when check throws; by then the diagnostic text
    // has been copied into the Failure.
    struct Free {
        SQLHSTMT handle;
        ~Free() { SQLFreeHandle(SQL_HANDLE_STMT, handle); }
    } freed{statement};

    check(SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
          SQL_HANDLE_STMT, statement);
    // Binding stores addresses that are read only at SQLExecute, so both vectors get their full
    // size here and must not grow afterwards.
    std::vector<SQLLEN> lengths(parameters.size());
    std::vector<SQLINTEGER> integers(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& p = parameters[i];
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        auto* text = reinterpret_cast<SQLPOINTER>(const_cast<char*>(p.value.c_str()));
        lengths[i] = static_cast<SQLLEN>(p.value.size());
        SQLRETURN rc = SQL_SUCCESS;
        switch (p.kind) {
        case Parameter::Kind::Text:
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, p.value.size(),
                                  0, text, lengths[i], &lengths[i]);
            break;
        case Parameter::Kind::Integer:
            // Text that is not a number leaves as the exception of std::stoi, not as a Failure.
            integers[i] = std::stoi(p.value);
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                  &integers[i], 0, nullptr);
            break;
        case Parameter::Kind::Date:
            // The date travels as characters and is converted to SQL_TYPE_DATE; 10 is the length
            // of "YYYY-MM-DD".
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_TYPE_DATE, 10, 0, text,
                                  lengths[i], &lengths[i]);
            break;
        }
        check(rc, SQL_HANDLE_STMT, statement);
    }
    check(SQLExecute(statement), SQL_HANDLE_STMT, statement);

    Rows rows;
    SQLSMALLINT count = 0;
    SQLNumResultCols(statement, &count);
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLDescribeCol(statement, static_cast<SQLUSMALLINT>(c), name, sizeof name, &nameLength, &type, &size,
                       &digits, &nullable);
        rows.columns.emplace_back(reinterpret_cast<const char*>(name));
        rows.types.push_back(type);
    }
    // A statement without a result set has no columns, and fetching from it would be an error, so
    // it returns empty Rows.
    while (count > 0 && SQL_SUCCEEDED(SQLFetch(statement))) {
        auto& row = rows.values.emplace_back();
        for (SQLSMALLINT c = 1; c <= count; ++c) {
            std::string value;
            char buffer[512];
            SQLLEN indicator = 0;
            SQLRETURN rc;
            // Each call yields the next piece of a long value. One of 1200 bytes comes as 511, 511
            // and 178, and the SQL_SUCCESS of the last piece ends the loop.
            while (SQL_SUCCEEDED(rc = SQLGetData(statement, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, buffer,
                                                 sizeof buffer, &indicator)) &&
                   indicator != SQL_NULL_DATA) {
                // The indicator tells what was left before this call, not what fitted; a full
                // buffer holds one byte less than its size because of the terminator.
                const auto got = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer)
                                     ? sizeof buffer - 1
                                     : static_cast<std::size_t>(indicator);
                value.append(buffer, got);
                if (rc == SQL_SUCCESS) {
                    break;
                }
            }
            check(rc, SQL_HANDLE_STMT, statement);
            // NULL becomes an empty optional, while an empty string stays a value.
            row.push_back(indicator == SQL_NULL_DATA ? std::nullopt : std::optional(value));
        }
    }
    return rows;
}

} // namespace crk::test::odbc
