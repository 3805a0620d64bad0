/*
 * Feeds CSV texts to parseCsv and compares the rows, the line numbers or the error message that
 * come back. Accepted and refused forms stand in tables of cases, so a new form needs just one
 * more entry.
 */
#include "statcis/csv_reader.h"

#include <gtest/gtest.h>

namespace crk::statcis {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Drops the line numbers, so that a table can be compared with plain nested lists.
Rows fieldsOf(const CsvTable& table) {
    Rows rows;
    for (const auto& row : table.rows) {
        rows.push_back(row.fields);
    }
    return rows;
}

TEST(CsvReader, ReadsTheFormsACodeListComesIn) {
    // Each text has two columns, which the loop relies on. A blank line gives no row, while a line
    // with a single comma gives a row of two empty fields. Within quotes a doubled quote stands
    // for one, and a line break belongs to the field.
    const struct {
        const char* name;
        std::string text;
        Rows rows;
    } cases[] = {
        {"commas",
         "IdKraj,NazKraj\n1,Bratislavský\n2,Trnavský\n",
         {{"1", "Bratislavský"}, {"2", "Trnavský"}}},
        {"semicolons", "IdKraj;NazKraj\r\n1;A, B\r\n", {{"1", "A, B"}}},
        {"byte order mark", "\xEF\xBB\xBFIdKraj,NazKraj\n1,A", {{"1", "A"}}},
        {"quotes", "a,b\n\"x, \"\"y\"\"\",\"\"\n", {{"x, \"y\"", ""}}},
        {"a quoted line break", "a,b\n\"one\ntwo\",3\n", {{"one\ntwo", "3"}}},
        {"empty lines and fields", "a,b\n\n,\n\n", {{"", ""}}},
        {"no rows", "a,b\n", {}},
    };
    for (const auto& c : cases) {
        const auto table = parseCsv(c.text);
        EXPECT_EQ(table.header.size(), 2u) << c.name;
        EXPECT_EQ(fieldsOf(table), c.rows) << c.name;
    }
}

TEST(CsvReader, EachRowKnowsTheLineItBeginsOn) {
    const auto table = parseCsv("a,b\n\n1,\"x\ny\"\n2,z\n");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 3);
    EXPECT_EQ(table.rows[1].line, 5);
}

TEST(CsvReader, RefusesABadRowWithItsLine) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"a,b\n1,2\n1,2,3\n", "riadok 3: 3 polí namiesto 2"},
        {"a,b\n1\n", "riadok 2: 1 polí namiesto 2"},
        {"a,b\n1,\"2\n3,4\n", "riadok 2: neukončené úvodzovky"},
        {"a,b\n1,\"2\"x\n", "riadok 2: za úvodzovkami nasleduje text"},
        {"a,b\n1,2\"\n", "riadok 2: úvodzovky uprostred poľa"},
        {"a,b\n1,Gab\xe8\xedkovo\n", "riadok 2: text nie je v kódovaní UTF-8"},
        {"a,b\n1,\xed\xa0\x80\n", "riadok 2: text nie je v kódovaní UTF-8"},
        {"a,\xc0\xaf\n", "riadok 1: text nie je v kódovaní UTF-8"},
        {"", "chýba riadok s názvami stĺpcov"},
        {"\n\n", "chýba riadok s názvami stĺpcov"},
    };
    for (const auto& c : cases) {
        try {
            parseCsv(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const CsvError& error) {
            // message is a std::string, so this compares the texts and not two pointers.
            EXPECT_EQ(error.what(), c.message) << c.text;
        }
    }
}

} // namespace
} // namespace crk::statcis
