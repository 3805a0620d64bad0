// The two pieces of a backup file that need no server: the header read back as written, whatever the
// names hold, and the dump passed through without any user mapping while table rows stay untouched.
#include "admin/backup_header.h"
#include "admin/dump_filter.h"
#include "admin/dump_lexer.h"

#include <gtest/gtest.h>
#include <sstream>

namespace crk::admin {
namespace {

// Writes a header and a first dump line into one stream, parses the header back and compares it
// field by field. The names carry the characters that a line-based text format could trip over:
// blanks, a tab, a percent sign, quotes and a new line.
TEST(BackupFile, TheHeaderComesBackWhateverItsNamesHold) {
    BackupHeader header;
    header.sealSalt = "00ff";
    header.sealIterations = 600000;
    header.source = "/tmp/Obec 2026/reg\t%/Obec.add";
    header.database = "obec_2026";
    header.complete = true;
    header.tables = 28;
    header.connectionLimit = "0";
    // The second name contains "%41", which would come back as "A" if percent escapes were undone
    // on reading without the percent sign having been protected on writing. Its verifier has "$",
    // "=" and ":", which must not be taken for separators either.
    header.roles = {
        {"16397", "DB:Admin", "builtin", false, true, false, ""},
        {"16500", "Úradníčka\n\"%41\"", "user", true, true, false, "SCRAM-SHA-256$4096:c2FsdA==$a:b"}};
    // Refers to the awkward role name again, so the membership must restore exactly the same text
    // as the role entry.
    header.memberships = {{"Úradníčka\n\"%41\"", "DB:Admin", true}};
    header.databaseRights = {{"PUBLIC", "CONNECT"},
                             {"DbSys", "CREATE, TEMPORARY, CONNECT WITH GRANT OPTION"}};
    header.databaseSettings = {"search_path=\"$user\", public, system"};
    // The options hold no password; the final true only records that the mapping had one, which is
    // read back as hadPassword.
    header.mappings = {{"linktostatcis", "PUBLIC", {"user=Public", "fetch_size=100"}, true}};

    std::stringstream file;
    writeBackupHeader(file, header);
    file << "-- the dump\n";
    const auto read = parseBackupHeader(file);
    EXPECT_EQ(read.sealSalt, "00ff");
    EXPECT_EQ(read.sealIterations, 600000u);
    EXPECT_EQ(read.source, header.source);
    EXPECT_EQ(read.complete, true);
    EXPECT_EQ(read.tables, 28u);
    EXPECT_EQ(read.connectionLimit, "0");
    // An ASSERT, since the lines below index roles[1] and must not run on a shorter list.
    ASSERT_EQ(read.roles.size(), 2u);
    EXPECT_EQ(read.roles[1].name, header.roles[1].name);
    EXPECT_EQ(read.roles[1].verifier, header.roles[1].verifier);
    EXPECT_EQ(read.memberships[0].member, header.roles[1].name);
    EXPECT_TRUE(read.memberships[0].adminOption);
    EXPECT_EQ(read.databaseRights[1].privileges, header.databaseRights[1].privileges);
    EXPECT_EQ(read.databaseSettings, header.databaseSettings);
    EXPECT_EQ(read.mappings[0].options, header.mappings[0].options);
    EXPECT_TRUE(read.mappings[0].hadPassword);
    std::string rest;
    std::getline(file, rest);
    EXPECT_EQ(rest, "-- the dump") << "the stream stops where the dump begins";

    // A plain dump without the header must raise an error instead of giving an empty header.
    std::stringstream foreign("-- PostgreSQL database dump\n");
    EXPECT_THROW(parseBackupHeader(foreign), std::runtime_error);
}

// Feeds a small dump through the filter and compares both what comes out and which tables are
// reported. It covers a mapping spread over several lines, one on a single line, and a table row
// that reads exactly like a mapping statement. Only the first two may vanish: between COPY and its
// "\." line the text is data.
TEST(BackupFile, TheDumpLosesItsUserMappingsAndKeepsItsRows) {
    const std::string dump = "CREATE SERVER linktostatcis FOREIGN DATA WRAPPER postgres_fdw;\n"
                             "CREATE USER MAPPING FOR public SERVER linktostatcis OPTIONS (\n"
                             "    password 'Lumira',\n"
                             "    \"user\" 'Public'\n"
                             ");\n"
                             "CREATE USER MAPPING FOR \"Clerk\" SERVER linktostatcis;\n"
                             "COPY public.poznamky (text) FROM stdin;\n"
                             "CREATE USER MAPPING FOR public SERVER x OPTIONS (password 'kept as data');\n"
                             "\\.\n"
                             "COPY public.ulice (idulica) FROM stdin;\n"
                             "0001\n"
                             "\\.\n";
    std::string out;
    std::vector<std::string> tables;
    DumpFilter filter([&](std::string_view text) { out += text; },
                      [&](const std::string& table) { tables.push_back(table); });
    // In pieces that cut lines anywhere, as a pipe hands them over.
    for (std::size_t i = 0; i < dump.size(); i += 7) {
        // The third piece is "linktos", the first half of a name, so the filter has to carry
        // unfinished text from one call to the next. substr shortens the last piece by itself.
        filter.feed(std::string_view(dump).substr(i, 7));
    }
    // The output is compared only after finish, when no more input can complete a pending line.
    filter.finish();
    EXPECT_EQ(out, "CREATE SERVER linktostatcis FOREIGN DATA WRAPPER postgres_fdw;\n"
                   "COPY public.poznamky (text) FROM stdin;\n"
                   "CREATE USER MAPPING FOR public SERVER x OPTIONS (password 'kept as data');\n"
                   "\\.\n"
                   "COPY public.ulice (idulica) FROM stdin;\n"
                   "0001\n"
                   "\\.\n");
    // Names arrive in dump order and without the column list: "public.poznamky (text)" is reported
    // as "public.poznamky".
    EXPECT_EQ(tables, (std::vector<std::string>{"public.poznamky", "public.ulice"}));
}

// What looks like a statement, an entry header or the end of rows inside a function body, a string, a
// quoted name or a row is none: the lexer splits the dump as psql does, whatever the pieces.
TEST(BackupFile, TheDumpIsSplitAsPsqlSplitsIt) {
    // Each statement hides a semicolon or keyword where it must not count: in a dollar-quoted
    // body, in a BEGIN ATOMIC block, in strings, in parentheses, in a quoted name with a doubled
    // quote, and in nested comments. The two COMMENT strings differ on purpose: after E a
    // backslash escapes the quote and the string runs on, while in the plain 'b\' the backslash is
    // an ordinary character and the quote closes it.
    const std::string dump =
        "\\restrict abc\n"
        "SET check_function_bodies = false;\n"
        "--\n"
        "-- Name: f(); Type: FUNCTION; Schema: public; Owner: editor\n"
        "--\n"
        "\n"
        "CREATE FUNCTION public.f() RETURNS text\n"
        "    LANGUAGE sql\n"
        "    AS $_$SELECT 'a;\n"
        "-- Name: x; Type: TABLE; Schema: public; Owner: DbSys\n"
        "COPY public.x FROM stdin;\n"
        "'::text$_$;\n"
        "CREATE OR REPLACE FUNCTION public.g() RETURNS integer LANGUAGE sql\n"
        "BEGIN ATOMIC\n SELECT 1;\n SELECT CASE WHEN true THEN 2 END;\nEND;\n"
        "COMMENT ON COLUMN public.t.a IS E'a\\';\n-- Name: in a string; Owner: DbSys\n';\n"
        "COMMENT ON TABLE public.t IS 'b\\';\n"
        "CREATE RULE r AS ON INSERT TO public.t DO INSTEAD (INSERT INTO public.u VALUES (1); "
        "DELETE FROM public.u);\n"
        "SELECT \"a\"\";\n\" /* ; /* ; */ ; */ FROM public.t;\n"
        "COPY public.t (a, \"b;c\") FROM stdin;\n"
        "-- Name: y; Type: TABLE; Schema: public; Owner: DbSys\n"
        "x;y\t\\.\n"
        "\\.\n"
        "SELECT 1;\n";
    std::vector<std::string> statements;
    std::vector<std::string> headers;
    std::vector<std::string> rows;
    std::string all;
    // The four callbacks take, in order, lines outside statements, whole statements, table rows,
    // and the line that ends the rows. Each appends to the same text, so a lost, repeated or
    // reordered piece shows up in the comparison with the dump.
    DumpLexer lexer({[&](std::string_view t) {
                         all += t;
                         if (t.starts_with("-- Name:") || t.starts_with("\\")) {
                             headers.emplace_back(t);
                         }
                     },
                     [&](std::string_view t) {
                         all += t;
                         statements.emplace_back(t);
                     },
                     [&](std::string_view t) {
                         all += t;
                         rows.emplace_back(t);
                     },
                     [&](std::string_view t) { all += t; }});
    for (std::size_t i = 0; i < dump.size(); i += 5) {
        // Five bytes cut even the first line, into "\rest", "rict " and so on, yet the callbacks
        // must still receive complete lines and statements.
        lexer.feed(std::string_view(dump).substr(i, 5));
    }
    lexer.finish();
    EXPECT_EQ(all, dump) << "every byte passes once, in order";
    // The two other "-- Name:" lines inside the function body and the string, and the one among
    // the rows, must be absent here.
    EXPECT_EQ(headers,
              (std::vector<std::string>{"\\restrict abc\n",
                                        "-- Name: f(); Type: FUNCTION; Schema: public; Owner: editor\n"}));
    // The exact count backs up the ends_with checks below. Splitting g() at the END of its CASE
    // would still satisfy "END;", but would leave a tenth statement behind.
    ASSERT_EQ(statements.size(), 9u);
    EXPECT_TRUE(statements[1].starts_with("CREATE FUNCTION public.f()") && statements[1].ends_with("$_$;"));
    EXPECT_TRUE(statements[2].ends_with("END;"));
    EXPECT_TRUE(statements[3].ends_with("\n';"));
    EXPECT_EQ(statements[4], "COMMENT ON TABLE public.t IS 'b\\';");
    EXPECT_TRUE(statements[5].ends_with("DELETE FROM public.u);"));
    EXPECT_TRUE(statements[6].ends_with("FROM public.t;"));
    EXPECT_EQ(statements[7], "COPY public.t (a, \"b;c\") FROM stdin;");
    // The second row ends in "\." after a tab and is still data, because only a line holding
    // nothing else ends the rows. That closing line is not reported as a row.
    EXPECT_EQ(rows, (std::vector<std::string>{"-- Name: y; Type: TABLE; Schema: public; Owner: DbSys\n",
                                              "x;y\t\\.\n"}));
    EXPECT_EQ(statements[8], "SELECT 1;");
}

} // namespace
} // namespace crk::admin
