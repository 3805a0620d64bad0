#pragma once

#include <optional>
#include <string>
#include <vector>

// A connection through unixODBC's driver manager, as an ODBC application holds one: what the register
// application's developers' guide shows, in the few calls the tests need. Text goes in and comes out
// as the bytes of the connection's client encoding.
namespace crk::test::odbc {

// A statement's failure: the diagnostic record's SQLSTATE and text, as the driver gives them.
struct Failure {
    std::string sqlState;
    std::string message;
};

// A bound parameter: text (SQL_VARCHAR), an integer (SQL_INTEGER) or a date "YYYY-MM-DD" (SQL_TYPE_DATE).
struct Parameter {
    enum class Kind { Text, Integer, Date } kind;
    std::string value;
};

struct Rows {
    std::vector<std::string> columns; // as the driver names them
    std::vector<short> types;         // their SQL types (SQL_BIT, SQL_CHAR, ...)
    std::vector<std::vector<std::optional<std::string>>> values;
    // The position of a column, found without regard to case (the size of columns when none).
    std::size_t column(const std::string& name) const;
    // The value of the first row's column, found without regard to case, as field-by-name access does.
    std::optional<std::string> field(const std::string& name, std::size_t row = 0) const;
};

class Session {
public:
    // SQLDriverConnect with the connection string (a DSN and the login).
    explicit Session(const std::string& connectionString);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // SQLPrepare, SQLBindParameter for each parameter, SQLExecute and every row fetched with
    // SQLGetData; a failure is thrown as Failure.
    Rows run(const std::string& sql, const std::vector<Parameter>& parameters = {});

private:
    void* environment_{nullptr};
    void* connection_{nullptr};
};

} // namespace crk::test::odbc
