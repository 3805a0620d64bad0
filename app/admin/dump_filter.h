#pragma once

#include "admin/dump_lexer.h"

#include <functional>
#include <string>
#include <string_view>

namespace crk::admin {

// Passes the text of a plain pg_dump through without its user mappings: their options carry the link's
// password in the clear, and a backup never holds it (a restore makes the mapping again with the Public
// password of the settings). Statements are found by the dump's lexer, so a function body or a table's
// row that holds such text passes untouched. Tells of each table whose data begins.
class DumpFilter {
public:
    DumpFilter(std::function<void(std::string_view)> write,
               std::function<void(const std::string&)> tableBegins);

    void feed(std::string_view piece) { lexer_.feed(piece); }
    void finish() { lexer_.finish(); }

private:
    std::function<void(std::string_view)> write_;
    std::function<void(const std::string&)> tableBegins_;
    bool dropped_{false}; // the line end after a dropped statement goes with it
    DumpLexer lexer_;
};

// The table of a "COPY <table> (<columns>) FROM stdin;" statement.
std::string copyTable(std::string_view statement);

} // namespace crk::admin
