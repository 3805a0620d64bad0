// The README's first command on a fresh folder and configuration: a register that reads its code lists
// through its link, and the lines that say how to open it.
#include "admin_support.h"
#include "dbclient/connection.h"
#include "support/dictionary_suite.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crk {
namespace {

using ::testing::HasSubstr;

TEST(RunScript, LeavesARegisterThatReadsItsCodeListsAndSaysHowToOpenIt) {
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto path = (dir / "reg" / "Obec.add").string();
    const auto run = test::runProgram("bash", {CRK_SOURCE_DIR "/tools/run.sh", path}, dir.path(),
                                      {{"CRKORLAN_BUILD_DIR", CRK_BUILD_DIR}});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "StatCis.add"));
    EXPECT_THAT(run.out, HasSubstr("crkorlan-admin start " + path + "\n"));
    EXPECT_THAT(run.out, HasSubstr("psql \"$("));

    dbclient::Connection conn(test::administrator(path));
    conn.connect();
    EXPECT_EQ(conn.query("SELECT count(*) FROM LinkToStatCis.Obce")[0][0], "6");
}

} // namespace
} // namespace crk
