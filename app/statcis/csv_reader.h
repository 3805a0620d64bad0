#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace crk::statcis {

// A CSV file with a header row. Fields are separated by "," or ";" (whichever the header uses more),
// may be quoted with '"' (a doubled quote inside stands for one, a quoted field may span lines); a
// UTF-8 byte order mark and empty lines are skipped; lines end with LF or CRLF.
struct CsvTable {
    struct Row {
        int line; // the 1-based line on which the row begins
        std::vector<std::string> fields;
    };
    std::vector<std::string> header;
    std::vector<Row> rows;
};

// A file that cannot be read as such a table; the message names the line.
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole text; a row whose number of fields differs from the header's is refused.
CsvTable parseCsv(std::string_view text);

} // namespace crk::statcis
