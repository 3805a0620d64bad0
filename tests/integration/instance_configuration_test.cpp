// A local instance's own configuration, whoever starts it: no secret of a failing statement in its
// log, and no way for the dictionary's principals into the instance's other databases.
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/local_instance.h"
#include "dbclient/process.h"
#include "support/dictionary_suite.h"
#include "support/file_text.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace crk {
namespace {

namespace fs = std::filesystem;

// create() leaves the request's settings at their defaults, so the password of a default Settings
// is the one that DbSys logs in with below.
const std::string password = dbclient::Settings{}.administratorPassword;

// Each test makes its own dictionary in its own temporary folder, so create() comes first: until
// then the instance folder has nothing to connect to.
class InstanceConfiguration : public ::testing::Test {
protected:
    // A local dictionary whose users script is given.
    void create(const std::string& usersScript) {
        CreationRequest request;
        request.cesta = (dir / "Obec.add").string();
        request.scripts = {"", "", "", "", usersScript};
        test::RecordingObserver page;
        // A fatal assertion leaves only this helper, so after a failed creation the calling test
        // still goes on to its next line.
        ASSERT_EQ(runCreation(request, page), CreationOutcome::Created)
            << (page.memo.empty() ? "" : page.memo[0]);
    }

    // The caller owns the result and ends it with PQfinish, also when the login failed: libpq
    // returns an object then too, and it carries the error text.
    PGconn* connect(const std::string& database, const std::string& user, const std::string& pw) const {
        const auto host = dbclient::local::socketDirectoryFor(instance).string();
        const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char* values[] = {host.c_str(), "5432", database.c_str(), user.c_str(), pw.c_str(), nullptr};
        // The last argument, 0, makes libpq take the database name literally instead of expanding
        // it as a connection string.
        return PQconnectdbParams(keys, values, 0);
    }

    // "alice", a user of the dictionary, logs in to it but to no other database; "DbSys" to any.
    void expectOnlyTheDictionaryReachedByItsPrincipals() const {
        // The first and last rows are the controls: they show that alice's password is right and
        // that "postgres" accepts logins, so the two refusals are not caused by a wrong password
        // or a server that is down.
        const struct {
            const char* database;
            const char* user;
            const char* pw;
            bool reaches;
        } cases[] = {
            {"obec", "alice", "alicepw", true},
            {"postgres", "alice", "alicepw", false},
            {"template1", "alice", "alicepw", false},
            {"postgres", "DbSys", password.c_str(), true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.user) + " to " + c.database);
            PGconn* conn = connect(c.database, c.user, c.pw);
            EXPECT_EQ(PQstatus(conn) == CONNECTION_OK, c.reaches) << PQerrorMessage(conn);
            PQfinish(conn);
        }
    }

    // The order matters: config and instance are initialised from dir, and dir, being destroyed
    // last, outlives them.
    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
    fs::path instance{dir / "Obec.pgdata"};
};

// Started by hand as a bare "postgres -D" would be, none of the program's options given.
TEST_F(InstanceConfiguration, AnInstanceStartedByHandLogsNoSecretOfAFailingStatement) {
    create("");
    // A data directory admits one server at a time, so the creation's instance must be gone before
    // another is started on the same folder.
    dbclient::local::stopIdleInstances();
    const auto socketDir = dbclient::local::socketDirectoryFor(instance);
    const auto log = instance / "by-hand.log";
    const pid_t pid =
        dbclient::process::spawnDetached({(dbclient::process::postgresBinDir() / "postgres").string(), "-D",
                                          instance.string(), "-k", socketDir.string()},
                                         log);
    PGconn* conn = nullptr;
    // Up to 500 tries with 20 ms between them give the server at least 10 seconds. Each failed
    // connection is finished and set to null, so a conn that is not null after the loop is a
    // working one.
    for (int i = 0; i < 500; ++i) {
        conn = connect("obec", "DbSys", password);
        if (PQstatus(conn) == CONNECTION_OK) {
            break;
        }
        PQfinish(conn);
        conn = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(conn, nullptr) << test::fileText(log);
    // The first call makes the user, so the second fails on the same name, with a password in the
    // text of the failing statement.
    PQclear(PQexec(conn, "CALL sp_CreateUser('alice', 'Leak-Secret-1', '')"));
    PGresult* failed = PQexec(conn, "CALL sp_CreateUser('alice', 'Leak-Secret-2', '')");
    EXPECT_EQ(PQresultStatus(failed), PGRES_FATAL_ERROR);
    PQclear(failed);
    const char* secret = "Leak-Secret-3";
    // Here the secret travels as a bound value and the statement's text holds only $1, so this
    // covers the logging of parameters, not of statements.
    PQclear(
        PQexecParams(conn, "SELECT 1 / 0 WHERE $1 IS NOT NULL", 1, nullptr, &secret, nullptr, nullptr, 0));
    PQfinish(conn);
    ::kill(pid, SIGINT);
    ::waitpid(pid, nullptr, 0);

    const auto logged = test::fileText(log);
    EXPECT_THAT(logged, ::testing::HasSubstr("ERROR:")) << "the failures were not logged at all";
    // The three secrets share this prefix, so one search covers the statement texts and the bound
    // value.
    EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr("Leak-Secret")));
}

TEST_F(InstanceConfiguration, TheDictionarysPrincipalsReachOnlyItsDatabase) {
    create("CALL sp_CreateUser('alice', 'alicepw', '');");
    expectOnlyTheDictionaryReachedByItsPrincipals();
}

// An instance made before its configuration said so gets it when it is next started.
TEST_F(InstanceConfiguration, AnOlderInstanceGetsItsConfigurationWhenItStarts) {
    create("CALL sp_CreateUser('alice', 'alicepw', '');");
    dbclient::local::stopIdleInstances();
    auto settings = test::fileText(instance / "postgresql.conf");
    // Cuts everything from the marker to the end of the file. Were the marker absent, find would
    // give npos and erase would throw, so the test cannot pass on an unchanged file.
    settings.erase(settings.find("\n# Register obyvateľov"));
    std::ofstream(instance / "postgresql.conf", std::ios::trunc) << settings;
    // This single rule lets every user with a password into every database; if it stayed, alice
    // would reach "postgres" and "template1".
    std::ofstream(instance / "pg_hba.conf", std::ios::trunc) << "local all all scram-sha-256\n";

    dbclient::Connection conn(test::administrator((dir / "Obec.add").string()));
    conn.connect();
    EXPECT_EQ(*conn.query("SHOW log_min_error_statement")[0][0], "panic");
    expectOnlyTheDictionaryReachedByItsPrincipals();
    // SHOW would also report an option from the server's command line, so the file itself is read
    // too.
    EXPECT_THAT(test::fileText(instance / "postgresql.conf"),
                ::testing::HasSubstr("log_parameter_max_length_on_error"));
}

} // namespace
} // namespace crk
