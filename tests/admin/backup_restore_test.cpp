// backup of a register that another client is using, restore into a new place: the copy passes verify,
// answers exactly as the original (counts and a checksum of every table), keeps its principals with
// their passwords, and reads its code lists through its link from there. A restore never touches an
// existing dictionary, and the backup holds no link password.
#include "admin_support.h"
#include "dbclient/connection.h"
#include "support/dictionary_suite.h"
#include "support/file_text.h"
#include "support/tcp_server.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace crk {
namespace {

using test::administer;
using test::tableChecksums;
using ::testing::HasSubstr;

// The clerk's rows of a table, read in the dictionary at the path as the clerk, whose password is only
// right when the verifier came along.
std::string rowsSeenByTheClerk(const std::string& path, const std::string& table) {
    dbclient::ConnectionParams clerk;
    clerk.databasePath = path;
    clerk.username = "Clerk";
    clerk.password = "clerk-test-password";
    dbclient::Connection conn(clerk);
    conn.connect();
    return *conn.query("SELECT count(*) FROM " + table)[0][0];
}

TEST(AdminBackup, ARegisterInUseRestoredElsewhereAnswersAsTheOriginal) {
    const auto reg = test::makeRegister(true);
    administer(reg->path,
               "INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred'), ('0002', 'Sever');"
               "INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0001', 'Hlavná', '0001'),"
               " ('0002', 'Krátka', '0002');"
               "CALL sp_CreateUser('Clerk', 'clerk-test-password', 'úradníčka');"
               "GRANT SELECT ON Ulice TO \"Clerk\";");
    // Another client is working meanwhile: what it has not committed is not in the backup.
    dbclient::Connection other(test::administrator(reg->path));
    other.connect();
    other.query("BEGIN");
    other.query("INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0003', 'Nová', '0001')");
    const auto original = tableChecksums(reg->path);

    const auto file = reg->dir / "Obec.zaloha";
    const auto backup = test::admin(*reg, {"backup", reg->path, file.string()});
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    EXPECT_THAT(backup.err, HasSubstr("Zálohujem tabuľku public.ulice ("));
    other.query("ROLLBACK");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(test::fileText(file).find(reg->settings.publicPassword), std::string::npos)
        << "the link's password";

    // A place whose link finds the same code lists: a folder beside the original's.
    const auto copy = (reg->dir / "kopia" / "Obec.add").string();
    const auto restored = test::admin(*reg, {"restore", file.string(), copy});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_THAT(restored.err, HasSubstr("Obnovujem tabuľku public.ulice ("));
    EXPECT_EQ(tableChecksums(copy), original);

    const auto verified = test::admin(*reg, {"verify", copy});
    EXPECT_EQ(verified.exitCode, 0) << verified.out;
    EXPECT_THAT(verified.out,
                HasSubstr("pridali správcovia databázy (nie sú rozdielom):\n  navyše: principál Clerk"));

    EXPECT_EQ(rowsSeenByTheClerk(copy, "Ulice"), "2");
    dbclient::Connection copyConn(test::administrator(copy));
    copyConn.connect();
    EXPECT_EQ(copyConn.query("SELECT count(*) FROM LinkToStatCis.Obce")[0][0], "6")
        << "the link from the new place";

    // Over an existing dictionary, the original's or the copy's: refused, nothing touched.
    for (const auto& existing : {reg->path, copy}) {
        const auto refused = test::admin(*reg, {"restore", file.string(), existing});
        EXPECT_EQ(refused.exitCode, 3) << existing;
        EXPECT_THAT(refused.err, HasSubstr("už existuje")) << existing;
    }
    EXPECT_EQ(tableChecksums(copy), original);
}

// Onto a remote server that has none of the dictionary's roles yet: they are made with their verifiers.
TEST(AdminBackup, RestoredOntoARemoteServer) {
    const auto reg = test::makeRegister(false);
    administer(reg->path, "INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');"
                          "CALL sp_CreateUser('Clerk', 'clerk-test-password', '');"
                          "GRANT SELECT ON CastiObc TO \"Clerk\";");
    const auto original = tableChecksums(reg->path);
    const auto file = reg->dir / "Obec.zaloha";
    ASSERT_EQ(test::admin(*reg, {"backup", reg->path, file.string()}).exitCode, 0);

    test::TcpServer server(reg->dir / "server.pgdata", reg->settings.administratorPassword);
    // The settings file that the programs wrote with their defaults, now naming the server.
    const auto settingsFile = reg->dir / "cfg" / "settings.ini";
    auto settings = test::fileText(settingsFile);
    settings.replace(settings.find("RemoteServer="), 13, "RemoteServer=" + server.address());
    std::ofstream(settingsFile, std::ios::trunc) << settings;
    const auto copy = (reg->dir / "inde" / "Obec.add").string();
    const auto restored = test::admin(*reg, {"restore", file.string(), copy, "--remote"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err << test::fileText(settingsFile);
    EXPECT_EQ(tableChecksums(copy), original);
    const auto verified = test::admin(*reg, {"verify", copy});
    EXPECT_EQ(verified.exitCode, 0) << verified.out;
    EXPECT_THAT(test::admin(*reg, {"start", copy}).out,
                HasSubstr("host=127.0.0.1 port=" + server.address().substr(10) + " dbname=obec user=DbSys"));

    EXPECT_EQ(rowsSeenByTheClerk(copy, "CastiObc"), "1");

    // The server has a database of that name now: refused, as the creation refuses it.
    const auto again = test::admin(
        *reg, {"restore", file.string(), (reg->dir / "tretia" / "Obec.add").string(), "--remote"});
    EXPECT_EQ(again.exitCode, 3) << again.err;
}

} // namespace
} // namespace crk
