/*
 * Cuts dump text into statements, COPY rows and the text between them, and hands these to the sink
 * in input order. feed() collects bytes until a line is complete, line() routes it by mode_,
 * scan() looks for the semicolon that ends a statement, and word() tracks routine bodies for it.
 * Quote state, depths and the last two characters live in members, so a statement may run over
 * many lines and pieces. The caller must end with finish(), or an unfinished last line stays in
 * pending_.
 */
#include "admin/dump_lexer.h"

namespace crk::admin {

namespace {

// Letters, digits, "_" and every byte of a multibyte character continue an identifier.
bool identifierByte(char c) {
    // char may be signed; without the cast, bytes from 0x80 up would compare as negative and break
    // an identifier apart.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u >= 0x80;
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isCopyFromStdin(std::string_view statement) {
    return statement.starts_with("COPY ") && statement.ends_with(" FROM stdin;");
}

} // namespace

void DumpLexer::feed(std::string_view piece) {
    // Feeding "a;\nb" passes "a;\n" on and keeps "b" for the next piece. The views given to line()
    // point into pending_, so the used part is erased only after the loop.
    pending_ += piece;
    std::size_t start = 0;
    for (auto end = pending_.find('\n', start); end != std::string::npos; end = pending_.find('\n', start)) {
        line(std::string_view(pending_).substr(start, end - start + 1));
        start = end + 1;
    }
    pending_.erase(0, start);
}

void DumpLexer::finish() {
    if (!pending_.empty()) {
        const std::string last = std::move(pending_);
        pending_.clear();
        line(last);
    }
    // Comes after the last line, because line() may have just added that line to an open
    // statement.
    if (!statement_.empty()) {
        sink_.statement(statement_);
        statement_.clear();
    }
}

void DumpLexer::line(std::string_view text) {
    if (mode_ == Mode::Copy) {
        // The form without a line end is the end mark as finish() passes it when the input stops
        // right there.
        if (text == "\\.\n" || text == "\\.") {
            mode_ = Mode::Between;
            sink_.copyEnd(text);
        } else {
            sink_.copyRow(text);
        }
        return;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        if (mode_ == Mode::Between) {
            auto first = at;
            while (first < text.size() && blank(text[first])) {
                ++first;
            }
            // A psql meta-command of pg_dump (\restrict, \unrestrict) takes its whole line, too.
            if (first == text.size() || text.substr(first).starts_with("--") ||
                (first == at && at == 0 && text.starts_with("\\"))) {
                sink_.between(text.substr(at));
                return;
            }
            // Leading blanks go out on their own, so a statement starts at its first character and
            // prefix tests such as "COPY " work on it.
            if (first > at) {
                sink_.between(text.substr(at, first - at));
            }
            at = first;
            mode_ = Mode::Statement;
            quote_ = Quote::None;
            previous_ = beforePrevious_ = ' ';
            parenDepth_ = beginDepth_ = 0;
            words_ = 0;
            firstWords_ = {};
        }
        const auto end = scan(text, at);
        if (end == std::string_view::npos) {
            statement_ += text.substr(at);
            return;
        }
        statement_ += text.substr(at, end - at);
        sink_.statement(statement_);
        // The mode is chosen while statement_ still holds the text, so the clear has to come after
        // it.
        mode_ = isCopyFromStdin(statement_) ? Mode::Copy : Mode::Between;
        statement_.clear();
        at = end;
        if (mode_ == Mode::Copy) {
            // The rows begin on the next line; the rest of this one is the line end.
            if (at < text.size()) {
                sink_.between(text.substr(at));
            }
            return;
        }
    }
}

// As psql reads a statement: a function or procedure body in BEGIN ATOMIC ... END holds semicolons
// that do not end the statement. The first words tell whether the statement is CREATE [OR REPLACE]
// FUNCTION or PROCEDURE; there BEGIN opens a block, CASE inside one opens another, END closes one.
void DumpLexer::word(std::string_view text) {
    // Setting bit 0x20 folds ASCII capitals: 'B' (0x42) becomes 'b' (0x62). Keywords must
    // therefore be given in lower case.
    const auto is = [&](std::string_view keyword) {
        if (text.size() != keyword.size()) {
            return false;
        }
        for (std::size_t k = 0; k < text.size(); ++k) {
            if ((text[k] | 0x20) != keyword[k]) {
                return false;
            }
        }
        return true;
    };
    // Four slots hold the longest head: CREATE OR REPLACE FUNCTION is kept as c, o, r, f and
    // CREATE PROCEDURE as c, p. Any other word leaves a zero, so one that merely starts with the
    // same letter does not match.
    if (words_ < firstWords_.size()) {
        firstWords_[words_] = is("create") || is("function") || is("procedure") || is("or") || is("replace")
                                  ? static_cast<char>(text[0] | 0x20)
                                  : '\0';
    }
    ++words_;
    const auto& w = firstWords_;
    const bool routine = w[0] == 'c' && (w[1] == 'f' || w[1] == 'p' ||
                                         (w[1] == 'o' && w[2] == 'r' && (w[3] == 'f' || w[3] == 'p')));
    if (!routine || parenDepth_ != 0) {
        return;
    }
    // BEGIN ATOMIC SELECT CASE WHEN a THEN 1 END; END; takes the depth through 1, 2, 1, 0: the
    // first semicolon is passed over, the second ends the statement. A CASE and its END inside
    // parentheses are both skipped above, so the count stays even.
    if (is("begin")) {
        ++beginDepth_;
    } else if (is("case") && beginDepth_ > 0) {
        ++beginDepth_;
    } else if (is("end") && beginDepth_ > 0) {
        --beginDepth_;
    }
}

std::size_t DumpLexer::scan(std::string_view s, std::size_t i) {
    // All movement of i goes through here, so previous_ and beforePrevious_ match the text just
    // before i even after a token of several characters. It stops at the end of the line, so a
    // step of 2 on the last character is harmless.
    const auto advance = [&](std::size_t by) {
        for (std::size_t k = 0; k < by && i < s.size(); ++k, ++i) {
            beforePrevious_ = previous_;
            previous_ = s[i];
        }
    };
    while (i < s.size()) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        switch (quote_) {
        case Quote::None:
            if (c == ';') {
                advance(1);
                // i already stands behind the semicolon, which thus belongs to the statement.
                // Within parentheses, as in a rule with several commands, or within a routine body
                // the scan goes on.
                if (parenDepth_ == 0 && beginDepth_ == 0) {
                    return i;
                }
            } else if (c == '(' || c == ')') {
                // An unmatched ")" leaves the depth at 0; a negative depth would keep later
                // semicolons from ending the statement.
                parenDepth_ += c == '(' ? 1 : (parenDepth_ > 0 ? -1 : 0);
                advance(1);
            } else if (identifierByte(c) && !(c >= '0' && c <= '9') && !identifierByte(previous_) &&
                       previous_ != '$') {
                auto j = i + 1;
                // A dollar sign inside an identifier belongs to it, so a$b$ is one word and opens
                // no dollar quote.
                while (j < s.size() && (identifierByte(s[j]) || s[j] == '$')) {
                    ++j;
                }
                word(s.substr(i, j - i));
                advance(j - i);
            } else if (c == '-' && next == '-') {
                // Skipped up to the line end, so a quote or semicolon in the comment has no
                // effect. It needs no Quote state, as it cannot pass the line.
                const auto lineEnd = s.find('\n', i);
                advance((lineEnd == std::string_view::npos ? s.size() : lineEnd) - i);
            } else if (c == '/' && next == '*') {
                quote_ = Quote::Block;
                blockDepth_ = 1;
                advance(2);
            } else if (c == '\'') {
                // E'...' (not the end of a longer identifier) takes backslash escapes.
                const bool escaped = (previous_ == 'E' || previous_ == 'e') &&
                                     !identifierByte(beforePrevious_) && beforePrevious_ != '$' &&
                                     beforePrevious_ != '"';
                quote_ = escaped ? Quote::SingleEscaped : Quote::Single;
                advance(1);
            } else if (c == '"') {
                quote_ = Quote::Double;
                advance(1);
            } else if (c == '$' && !identifierByte(previous_) && previous_ != '$' &&
                       !(next >= '0' && next <= '9')) {
                auto j = i + 1;
                while (j < s.size() && identifierByte(s[j])) {
                    ++j;
                }
                // $$ gives the tag "$$" and $body$ the tag "$body$", both dollar signs included. A
                // parameter such as $1 was ruled out by the digit test above.
                if (j < s.size() && s[j] == '$') {
                    dollarTag_ = std::string(s.substr(i, j - i + 1));
                    quote_ = Quote::Dollar;
                    advance(j - i + 1);
                } else {
                    advance(1);
                }
            } else {
                advance(1);
            }
            break;
        case Quote::Single:
        case Quote::Double:
            if (c == (quote_ == Quote::Double ? '"' : '\'')) {
                if (next == c) {
                    advance(2); // a doubled quote inside
                } else {
                    quote_ = Quote::None;
                    advance(1);
                }
            } else {
                advance(1);
            }
            break;
        case Quote::SingleEscaped:
            if (c == '\\') {
                // The character after the backslash goes with it, so \' does not close the
                // constant.
                advance(2);
            } else if (c == '\'') {
                if (next == '\'') {
                    advance(2);
                } else {
                    quote_ = Quote::None;
                    advance(1);
                }
            } else {
                advance(1);
            }
            break;
        case Quote::Dollar:
            // Within $body$ a bare $$ is plain text; the quote closes at the full opening tag.
            if (c == '$' && s.substr(i).starts_with(dollarTag_)) {
                quote_ = Quote::None;
                advance(dollarTag_.size());
            } else {
                advance(1);
            }
            break;
        case Quote::Block:
            if (c == '/' && next == '*') {
                ++blockDepth_;
                advance(2);
            } else if (c == '*' && next == '/') {
                if (--blockDepth_ == 0) {
                    quote_ = Quote::None;
                }
                advance(2);
            } else {
                advance(1);
            }
            break;
        }
    }
    // The line ran out inside the statement; the members keep the state for the next line.
    return std::string_view::npos;
}

} // namespace crk::admin
