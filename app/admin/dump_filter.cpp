#include "admin/dump_filter.h"

namespace crk::admin {

void DumpFilter::feed(std::string_view piece) {
    partial_ += piece;
    std::size_t start = 0;
    for (auto end = partial_.find('\n', start); end != std::string::npos; end = partial_.find('\n', start)) {
        line(partial_.substr(start, end - start + 1));
        start = end + 1;
    }
    partial_.erase(0, start);
}

void DumpFilter::finish() {
    if (!partial_.empty()) {
        line(partial_);
        partial_.clear();
    }
}

void DumpFilter::line(const std::string& text) {
    if (inData_) {
        inData_ = text != "\\.\n";
    } else if (inMapping_ || text.starts_with("CREATE USER MAPPING ")) {
        // pg_dump ends the statement with a line of its own, ");" after its options, or ";" at once.
        inMapping_ = !(text == ");\n" || (text.starts_with("CREATE USER MAPPING ") && text.ends_with(";\n") &&
                                          text.find(" OPTIONS (") == std::string::npos));
        return;
    } else if (text.starts_with("COPY ") && text.ends_with(" FROM stdin;\n")) {
        inData_ = true;
        tableBegins_(text.substr(5, text.find(" (") - 5));
    }
    write_(text);
}

} // namespace crk::admin
