/*
 * Builds the CREATE DATABASE statement with its path and password, and takes it apart again. The
 * parser moves one string_view forward through small helpers, each of which drops leading blanks
 * and removes what it recognised, so the order of the calls is the grammar.
 */
#include "dbclient/create_database_statement.h"

#include <cctype>

namespace crk::dbclient {

namespace {

// With a double quote as the quote, a"b becomes "a""b".
std::string doubled(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (char c : text) {
        out += c;
        if (c == quote) {
            out += quote;
        }
    }
    out += quote;
    return out;
}

void skipBlanks(std::string_view& s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
}

// The word must be given in upper case, because just the text's letters are converted. On a
// mismatch s has lost no more than its leading blanks.
bool takeWord(std::string_view& s, std::string_view word) {
    skipBlanks(s);
    if (s.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(s[i])) != word[i]) {
            return false;
        }
    }
    s.remove_prefix(word.size());
    return true;
}

// A quoted text with the quote doubled inside it.
std::optional<std::string> takeQuoted(std::string_view& s, char quote) {
    skipBlanks(s);
    if (s.empty() || s.front() != quote) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] != quote) {
            out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == quote) {
            out += quote;
            // Steps over the second quote of the pair, so 'a''b' reads as a'b instead of ending
            // after a.
            ++i;
        } else {
            s.remove_prefix(i + 1);
            return out;
        }
    }
    // The text ran out before a closing quote.
    return std::nullopt;
}

} // namespace

std::string createDatabaseStatement(std::string_view dictionaryPath, std::string_view password) {
    return "CREATE DATABASE " + doubled(dictionaryPath, '"') + " PASSWORD " + doubled(password, '\'');
}

std::optional<CreateDatabaseRequest> parseCreateDatabaseStatement(std::string_view statement) {
    CreateDatabaseRequest request;
    if (!takeWord(statement, "CREATE") || !takeWord(statement, "DATABASE")) {
        return std::nullopt;
    }
    auto path = takeQuoted(statement, '"');
    if (!path || !takeWord(statement, "PASSWORD")) {
        return std::nullopt;
    }
    auto password = takeQuoted(statement, '\'');
    if (!password) {
        return std::nullopt;
    }
    skipBlanks(statement);
    if (!statement.empty() && statement.front() == ';') {
        statement.remove_prefix(1);
        skipBlanks(statement);
    }
    // One closing semicolon is accepted; anything after it refuses the whole statement.
    if (!statement.empty()) {
        return std::nullopt;
    }
    return CreateDatabaseRequest{std::move(*path), std::move(*password)};
}

} // namespace crk::dbclient
