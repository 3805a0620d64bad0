/*
 * Turns CSV text into a CsvTable or throws a CsvError carrying a Slovak message. parseCsv drops a
 * byte order mark, picks the separator once for the whole text, then pulls records from a Reader:
 * the first becomes the header, and later ones are checked against it. Reader walks the text once,
 * sharing one position and one line counter among its methods, so whichever method consumes a line
 * end must also count it.
 */
#include "statcis/csv_reader.h"

#include "core/utf8.h"

#include <algorithm>
#include <optional>

namespace crk::statcis {

namespace {

std::string lineError(int line, std::string_view what) {
    return "riadok " + std::to_string(line) + ": " + std::string(what);
}

// The separator the header row uses more often, outside quotes; "," when it uses neither.
char detectSeparator(std::string_view text) {
    int commas = 0;
    int semicolons = 0;
    // A doubled quote flips this twice and so leaves it unchanged. For "a,b";c;d the quoted comma
    // is ignored and the two semicolons win.
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted && c == ',') {
            ++commas;
        } else if (!quoted && c == ';') {
            ++semicolons;
        }
    }
    // A tie goes to the comma, as does a text with a single column.
    return semicolons > commas ? ';' : ',';
}

class Reader {
public:
    Reader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next record with the line it begins on; nothing at the end of the text.
    std::optional<CsvTable::Row> next() {
        skipEmptyLines();
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        // The line is stored before the fields are read, because a quoted field that spans lines
        // moves line_ on.
        CsvTable::Row row{line_, {}};
        while (true) {
            // A separator at the end of a line still opens a field: a;b; gives three, the last one
            // empty.
            row.fields.push_back(field());
            if (pos_ >= text_.size()) {
                return row;
            }
            const char c = text_[pos_++];
            if (c == separator_) {
                continue;
            }
            // CRLF is taken as one line end; a leftover LF would be counted again by
            // skipEmptyLines.
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
                ++pos_;
            }
            ++line_; // c is the end of the line
            return row;
        }
    }

private:
    void skipEmptyLines() {
        while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) {
            if (text_[pos_] == '\n') {
                ++line_;
            }
            ++pos_;
        }
    }

    bool atFieldEnd() const {
        return pos_ >= text_.size() || text_[pos_] == separator_ || text_[pos_] == '\n' ||
               text_[pos_] == '\r';
    }

    std::string field() {
        if (pos_ < text_.size() && text_[pos_] == '"') {
            return quotedField();
        }
        // Unquoted text is kept as it stands, spaces included. A quote is accepted only as the
        // first character, so a"b is refused.
        const auto start = pos_;
        while (!atFieldEnd()) {
            if (text_[pos_] == '"') {
                throw CsvError(lineError(line_, "úvodzovky uprostred poľa"));
            }
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string quotedField() {
        // Kept for the message about a missing closing quote: by then line_ has run on to the end
        // of the text.
        const int startLine = line_;
        std::string value;
        ++pos_; // the opening quote
        while (true) {
            if (pos_ >= text_.size()) {
                throw CsvError(lineError(startLine, "neukončené úvodzovky"));
            }
            const char c = text_[pos_++];
            if (c == '"') {
                // Two quotes in a row stand for one and the field goes on: "a""b" yields a"b.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    value.push_back('"');
                    ++pos_;
                    continue;
                }
                // Only a separator, a line end or the end of the text may follow the closing
                // quote; even a space is refused.
                if (!atFieldEnd()) {
                    throw CsvError(lineError(line_, "za úvodzovkami nasleduje text"));
                }
                return value;
            }
            if (c == '\n') {
                ++line_;
            }
            value.push_back(c);
        }
    }

    // Not owned: the text must outlive the Reader.
    std::string_view text_;
    char separator_;
    std::size_t pos_{0};
    int line_{1};
};

} // namespace

CsvTable parseCsv(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first column name, or put a quote there in
    // mid-field.
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    Reader reader(text, detectSeparator(text));
    CsvTable table;
    auto header = reader.next();
    // A first record made only of separators, such as ;; counts as no header.
    if (!header || std::all_of(header->fields.begin(), header->fields.end(),
                               [](const std::string& name) { return name.empty(); })) {
        throw CsvError("chýba riadok s názvami stĺpcov");
    }
    for (const auto& name : header->fields) {
        if (!isUtf8(name)) {
            throw CsvError(lineError(header->line, "text nie je v kódovaní UTF-8"));
        }
    }
    table.header = std::move(header->fields);
    while (auto row = reader.next()) {
        for (const auto& field : row->fields) {
            if (!isUtf8(field)) {
                throw CsvError(lineError(row->line, "text nie je v kódovaní UTF-8"));
            }
        }
        // With the header a;b;c the row 1;2 is refused as "2 polí namiesto 3".
        if (row->fields.size() != table.header.size()) {
            throw CsvError(lineError(row->line, std::to_string(row->fields.size()) + " polí namiesto " +
                                                    std::to_string(table.header.size())));
        }
        table.rows.push_back(std::move(*row));
    }
    return table;
}

} // namespace crk::statcis
