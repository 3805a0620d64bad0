/*
 * Holds the builder and the parser of the CREATE DATABASE statement to each other: what one
 * quotes, the other must give back unchanged, blanks, quotes and an empty password included.
 */
#include "dbclient/create_database_statement.h"

#include <gtest/gtest.h>

namespace crk::dbclient {
namespace {

TEST(CreateDatabaseStatement, DoublesQuotesAndReadsBackExactly) {
    const std::pair<std::string, std::string> cases[] = {
        {"/data/Obec.add", "mux-3816"},
        {"/data/\"quoted\" dir/Obec.add", "it's"},
        {"D:\\Data\\Obec.add", "''"},
        {"/x/$(id) `id`/O.add", ""},
    };
    for (const auto& [path, password] : cases) {
        const auto statement = createDatabaseStatement(path, password);
        const auto parsed = parseCreateDatabaseStatement(statement);
        ASSERT_TRUE(parsed) << statement;
        EXPECT_EQ(parsed->dictionaryPath, path);
        EXPECT_EQ(parsed->password, password);
    }
    // A round trip alone would also pass if both sides shared a wrong quoting rule, so the exact
    // text is fixed once.
    EXPECT_EQ(createDatabaseStatement("a\"b", "c'd"), "CREATE DATABASE \"a\"\"b\" PASSWORD 'c''d'");
}

TEST(CreateDatabaseStatement, AnythingElseIsNotSuchAStatement) {
    // The second text begins with a complete statement; it is refused because more follows.
    for (const char* text : {"DROP DATABASE \"x\"", "CREATE DATABASE \"x\" PASSWORD 'y'; DROP TABLE t",
                             "CREATE DATABASE \"x PASSWORD 'y'", "CREATE DATABASE x PASSWORD 'y'"}) {
        EXPECT_FALSE(parseCreateDatabaseStatement(text)) << text;
    }
}

} // namespace
} // namespace crk::dbclient
