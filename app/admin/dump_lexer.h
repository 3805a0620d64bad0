#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Splits the text of a plain pg_dump as psql reads it: statements end at ";" outside string
// constants (standard, E'' with backslash escapes, U&''), quoted identifiers, dollar quotes, comments,
// parentheses and the BEGIN ATOMIC ... END body of a routine, and the rows after "COPY ... FROM stdin;" are
// data up to the line "\.". So a line in a function body or in a table's row that looks like a statement or
// like one of pg_dump's entry comments is never taken for one. Every byte of the input reaches exactly one of
// the callbacks, in order, so the text can be passed on unchanged.
namespace crk::admin {

class DumpLexer {
public:
    struct Sink {
        // A whole line outside statements: blank, a "--" comment (pg_dump's entry headers), or a psql
        // meta-command ("\restrict <key>" that pg_dump writes around the dump).
        std::function<void(std::string_view)> between;
        // A statement from its first character to its ";" (comments inside it included).
        std::function<void(std::string_view)> statement;
        // One row of COPY data with its line end, and the end line "\." of the rows.
        std::function<void(std::string_view)> copyRow;
        std::function<void(std::string_view)> copyEnd;
    };

    explicit DumpLexer(Sink sink) : sink_(std::move(sink)) {}

    void feed(std::string_view piece);
    // The end of the input: a last line without line end, a statement without ";" (passed on as it
    // stands).
    void finish();

private:
    enum class Mode { Between, Statement, Copy };
    enum class Quote { None, Single, SingleEscaped, Double, Dollar, Block };

    void line(std::string_view text);
    // Scans statement text from position at; returns where the statement ends (after ";") or npos.
    std::size_t scan(std::string_view text, std::size_t at);
    void word(std::string_view text);

    Sink sink_;
    std::string pending_; // a line not complete yet
    std::string statement_;
    Mode mode_{Mode::Between};
    Quote quote_{Quote::None};
    std::string dollarTag_;
    int blockDepth_{0};
    int parenDepth_{0};
    int beginDepth_{0};
    std::size_t words_{0};
    std::array<char, 4> firstWords_{};
    char previous_{' '};
    char beforePrevious_{' '};
};

} // namespace crk::admin
