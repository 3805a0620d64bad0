/*
 * Checks that a script is cut into statements at the right semicolons and that each statement
 * carries the line on which it starts. Semicolons in quotes, nested comments and dollar-quoted
 * bodies must not split, and empty statements are dropped.
 */
#include "dbclient/batch_splitter.h"

#include <gtest/gtest.h>

namespace crk::dbclient {
namespace {

std::vector<int> lines(std::string_view script) {
    std::vector<int> out;
    for (const auto& s : splitStatements(script)) {
        out.push_back(s.line);
    }
    return out;
}

TEST(BatchSplitter, SplitsWhereTheServerDoes) {
    const std::pair<std::string_view, std::vector<int>> cases[] = {
        {"", {}},
        {"  ;; \n -- only a comment;\n", {}},
        {"SELECT 1; SELECT 2", {1, 1}},
        {"SELECT 'a;b''c;';\nSELECT \"x;y\" FROM t;", {1, 2}},
        {"/* one; /* nested; */ still; */\nSELECT 1;", {2}},
        {"CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\nSELECT 2;", {1, 2}},
        {"DO $body$\nBEGIN\n  PERFORM 1; -- $$ ;\nEND\n$body$;\n\nSELECT $1;", {1, 7}},
        {"SELECT E'it\\'s;';\nSELECT 2;", {1, 2}},
        {"SELECT 1; -- trailing; comment\n\n  SELECT\n 2", {1, 3}},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(lines(script), expected) << script;
    }
}

TEST(BatchSplitter, CharacterPositionsCountLettersNotBytes) {
    const std::string_view script = "SELECT 'ľščť';\nSELECT x;";
    EXPECT_EQ(lineOfCharacterPosition(script, 1), 1);
    EXPECT_EQ(lineOfCharacterPosition(script, 15), 1);
    EXPECT_EQ(lineOfCharacterPosition(script, 16), 2);
}

} // namespace
} // namespace crk::dbclient
