#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace crk::admin {

// Passes the text of a plain pg_dump through, line by line, without its user mappings: their options
// carry the link's password in the clear, and a backup never holds it (a restore makes the mapping
// again with the Public password of the settings). Rows of table data pass untouched. Tells of each
// table whose data begins.
class DumpFilter {
public:
    DumpFilter(std::function<void(std::string_view)> write,
               std::function<void(const std::string&)> tableBegins)
        : write_(std::move(write)), tableBegins_(std::move(tableBegins)) {}

    void feed(std::string_view piece);
    void finish();

private:
    void line(const std::string& text);

    std::function<void(std::string_view)> write_;
    std::function<void(const std::string&)> tableBegins_;
    std::string partial_;
    bool inData_{false};
    bool inMapping_{false};
};

} // namespace crk::admin
