// The continuous archive with the real pgBackRest on a register's real instance: a recovery to a moment
// between two batches of registrations, a repository that disappears and comes back, and command
// lines that would carry other words into the server's or pgBackRest's configuration.
#include "admin_support.h"
#include "dbclient/process.h"
#include "support/file_text.h"
#include "support/other_users.h"
#include "support/registration.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <thread>

namespace crk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The register's instance started by crkorlan-admin, and psql on it as the administrator.
class Started {
public:
    explicit Started(const test::Register& reg) : reg_(reg) {
        const auto started = test::admin(reg, {"start", reg.path});
        EXPECT_EQ(started.exitCode, 0) << started.err;
        connection_ = test::firstLine(started.out);
    }
    const std::string& connection() const { return connection_; }
    std::string sql(const std::string& statements) const {
        const auto done = test::psql(reg_, connection_, statements);
        EXPECT_EQ(done.exitCode, 0) << statements << "\n" << done.err;
        return test::firstLine(done.out);
    }
    // Waits, without forcing anything, until the archiver's record satisfies the condition (SQL over
    // pg_stat_archiver); false when it has not after a generous time.
    bool archiverReaches(const std::string& condition) const {
        for (int i = 0; i < 600; ++i) {
            if (sql("SELECT " + condition + " FROM pg_stat_archiver") == "t") {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        return false;
    }
    // Ends the WAL segment in which the work so far lies and waits until the archive holds it.
    void archiveWhatIsWritten() const {
        const auto segment = sql("SELECT pg_walfile_name(pg_switch_wal())");
        EXPECT_TRUE(archiverReaches("coalesce(last_archived_wal >= '" + segment + "', false)")) << segment;
    }

private:
    const test::Register& reg_;
    std::string connection_;
};

void expectServerUsersOnly(const fs::path& path, mode_t mode) {
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_uid, dbclient::process::serviceUid()) << path;
    EXPECT_EQ(st.st_mode & 07777, mode) << path;
}

std::string registrations(const std::string& surname, int first, int count, const std::string& address) {
    std::string batch;
    for (int i = first; i < first + count; ++i) {
        batch += test::permanentRegistration("60" + std::to_string(1000 + i), "00" + std::to_string(10 + i),
                                             surname, address) +
                 ";";
    }
    return batch;
}

// Archived, then two batches of registrations a few seconds apart; the instance stopped and recovered
// to a moment between them: the first batch is there, the second is not, and the instance folder
// recovery replaced stays aside. The repository's name holds what a shell or the server's
// configuration would read (quote, "$", "%", blanks).
TEST(Archive, RecoveryToAMomentBetweenTwoBatches) {
    const auto reg = test::makeRegister(false);
    const auto repository = reg->dir / "archív 'a$b %p";
    const auto archived = test::admin(*reg, {"archive", reg->path, repository.string()});
    ASSERT_EQ(archived.exitCode, 0) << archived.out << archived.err;
    EXPECT_THAT(archived.out, HasSubstr("Úplná záloha"));
    EXPECT_THAT(archived.out, HasSubstr("najviac posledných 60 s"));
    expectServerUsersOnly(repository, 0700);
    expectServerUsersOnly(reg->dir / "reg" / "Obec.pgbackrest.conf", 0600);

    const Started server(*reg);
    server.sql(
        "INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0); "
        "INSERT INTO CastiObc (IdCObce, NazCObce, cKU, LenAKU) VALUES ('0001', 'Stred', '800001', FALSE)");
    const auto address = server.sql(
        "INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 71) RETURNING IdAdresa");
    server.sql(registrations("Prvá", 1, 5, address));
    // A whole second after the first batch's commit, and the second batch a whole second after it: the
    // moment names seconds only.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const auto between = server.sql("SELECT to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    server.sql(registrations("Druhá", 6, 5, address));
    server.archiveWhatIsWritten();

    EXPECT_EQ(test::admin(*reg, {"recover", reg->path, "--until", between}).exitCode, 4)
        << "refused while the instance runs";
    ASSERT_EQ(test::admin(*reg, {"stop", reg->path}).exitCode, 0);
    const auto recovered = test::admin(*reg, {"recover", reg->path, "--until", between});
    ASSERT_EQ(recovered.exitCode, 0) << recovered.out << recovered.err;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(reg->dir / "reg")) {
        if (entry.path().filename().string().starts_with("Obec.pgdata.pred-obnovou-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u) << recovered.out;
    EXPECT_TRUE(fs::exists(aside[0] / "PG_VERSION")) << "the replaced instance folder is kept whole";
    EXPECT_THAT(recovered.out, HasSubstr(aside[0].string()));

    const Started again(*reg);
    EXPECT_EQ(again.sql("SELECT count(*) FILTER (WHERE Priezv = 'Prvá') || ',' || "
                        "count(*) FILTER (WHERE Priezv = 'Druhá') FROM Osoby"),
              "5,0");
    const auto status = test::admin(*reg, {"status", reg->path});
    EXPECT_EQ(status.exitCode, 0) << status.out;
    EXPECT_THAT(status.out, HasSubstr("Archív: posledná záloha"));
}

// A configuration planted beside the dictionary by another OS user is refused, and archive replaces it.
// The repository goes away (a share unmounted): the server's archive_command fails, which its log and
// status show; once the repository is back, the archive catches up and status is clean again. A
// backup on demand meanwhile works while a client is connected.
TEST(Archive, ARepositoryThatDisappearsAndComesBack) {
    const auto reg = test::makeRegister(false);
    const auto repository = reg->dir / "repo";
    // A path with a new line would add its own lines to pgBackRest's configuration.
    const auto forged =
        test::admin(*reg, {"archive", reg->path, (reg->dir / "x\n[global]\nrepo1-path=/tmp").string()});
    EXPECT_EQ(forged.exitCode, 1);
    EXPECT_FALSE(fs::exists(reg->dir / "reg" / "Obec.pgbackrest.conf"));
    // Another OS user's configuration beside the dictionary (with an option that would have pgBackRest
    // run a program of theirs) is neither followed nor written into: archive puts its own in its place.
    const auto configuration = reg->dir / "reg" / "Obec.pgbackrest.conf";
    if (test::runningAsRoot()) {
        std::ofstream(configuration) << "[global]\nrepo1-path=/tmp\nrepo1-host=example\ncmd-ssh=/tmp/theirs\n"
                                        "[obec]\npg1-path=/tmp\n";
        test::giveTo(configuration, test::uidOf("nobody"));
        const auto planted = test::admin(*reg, {"status", reg->path});
        EXPECT_EQ(planted.exitCode, 1);
        EXPECT_THAT(planted.err, HasSubstr("nie je súborom používateľa databázového servera"));
        EXPECT_EQ(test::admin(*reg, {"recover", reg->path}).exitCode, 1);
        EXPECT_TRUE(fs::exists(reg->dir / "reg" / "Obec.pgdata" / "PG_VERSION")) << "nothing was set aside";
    }
    ASSERT_EQ(test::admin(*reg, {"archive", reg->path, repository.string()}).exitCode, 0);
    expectServerUsersOnly(configuration, 0600);

    const Started server(*reg);
    fs::rename(repository, reg->dir / "repo.unmounted");
    const auto segment = server.sql("SELECT pg_walfile_name(pg_current_wal_lsn())");
    server.sql("CREATE TABLE public.during_the_outage AS SELECT 1 AS x; SELECT pg_switch_wal()");
    ASSERT_TRUE(server.archiverReaches("failed_count > 0"));
    const auto failing = test::admin(*reg, {"status", reg->path});
    EXPECT_EQ(failing.exitCode, 1) << failing.out;
    EXPECT_THAT(failing.out, HasSubstr("úložisko " + repository.string() + " nie je dostupné"));
    EXPECT_THAT(failing.out, HasSubstr("archivácia zlyháva"));
    EXPECT_THAT(failing.out, HasSubstr("čaká segmentov WAL: "));
    EXPECT_THAT(test::fileText(reg->dir / "reg" / "Obec.pgdata" / "server.log"),
                HasSubstr("archive command failed"));

    fs::rename(reg->dir / "repo.unmounted", repository);
    // New work wakes the archiver, which then sends everything that waited.
    server.sql("CREATE TABLE public.after_the_outage AS SELECT 1 AS x; SELECT pg_switch_wal()");
    ASSERT_TRUE(server.archiverReaches("last_archived_time > last_failed_time AND last_archived_wal > '" +
                                       segment + "'"));
    const auto caughtUp = test::admin(*reg, {"status", reg->path});
    EXPECT_EQ(caughtUp.exitCode, 0) << caughtUp.out;
    EXPECT_THAT(caughtUp.out, Not(HasSubstr("CHYBA")));

    PGconn* client =
        PQconnectdb((server.connection() + " password=" + reg->settings.administratorPassword).c_str());
    ASSERT_EQ(PQstatus(client), CONNECTION_OK) << PQerrorMessage(client);
    PQclear(PQexec(client, "BEGIN; CREATE TABLE public.during_the_backup (x int)"));
    const auto now = test::admin(*reg, {"archive", reg->path, "--now"});
    EXPECT_EQ(now.exitCode, 0) << now.out << now.err;
    EXPECT_THAT(now.out, HasSubstr("Rozdielová záloha")) << "the full backup is a day old at most";
    const auto committed = PQexec(client, "COMMIT");
    EXPECT_EQ(PQresultStatus(committed), PGRES_COMMAND_OK);
    PQclear(committed);
    PQfinish(client);
}

// Command lines the program refuses before it reads anything: a moment that would end the server's
// quoted setting and add its own, a day that does not exist, the verbs' paths miscounted.
TEST(Archive, RefusedCommandLines) {
    const std::vector<std::vector<std::string>> refused{
        {"recover", "x.add", "--until", "2032-05-01 10:00:00'\nrecovery_target_action = 'shutdown"},
        {"recover", "x.add", "--until", "2032-02-30 10:00:00"},
        {"recover", "x.add", "--until", "2032-05-01"},
        {"recover", "x.add", "--until"},
        {"archive", "x.add"},
        {"archive", "x.add", "repo", "--now"},
        {"recover", "x.add", "repo"},
    };
    const test::TempFolder folder;
    for (const auto& args : refused) {
        const auto run = test::runProgram(CRK_ADMIN_PATH, args, folder.path());
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args.back();
    }
}

} // namespace
} // namespace crk
