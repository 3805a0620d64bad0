// Connection type 1: dictionaries on a PostgreSQL server reached over TCP (one the test starts on
// the loopback address, with "DbSys" as its superuser).
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "support/dictionary_suite.h"
#include "support/recording_observer.h"
#include "support/tcp_server.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace crk {
namespace {

class RemoteServer : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<test::TcpServer>(dir / "server.pgdata", settings.administratorPassword);
        settings.remoteServer = server->address();
    }

    CreationRequest request(const std::string& path) const {
        CreationRequest r;
        r.cesta = path;
        r.connType = 1;
        r.settings = settings;
        r.scripts = {"CREATE TABLE t (a integer);", "", "", "", ""};
        return r;
    }

    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
    dbclient::Settings settings;
    std::unique_ptr<test::TcpServer> server;
};

TEST_F(RemoteServer, CreatesTheDatabaseNamedAfterTheFileAndRefusesAnExistingOne) {
    const auto path = (dir / "a/Obec-2026.add").string();
    test::RecordingObserver page;
    ASSERT_EQ(runCreation(request(path), page), CreationOutcome::Created) << page.memo[0];
    EXPECT_EQ(page.marks(), "+++++++");
    const auto descriptor = dbclient::readDescriptor(path);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->server, settings.remoteServer);
    EXPECT_EQ(descriptor->database, "obec_2026");

    dbclient::ConnectionParams params;
    params.aliasName = "Pelta";
    params.username = "DbSys";
    params.password = settings.administratorPassword;
    dbclient::Connection conn(params);
    conn.connect();
    EXPECT_EQ(conn.query("SELECT count(*) FROM t")[0][0], "0");
    // The passwords reach the server's session, never its statement log.
    conn.setPasswordSettings(settings);
    EXPECT_EQ(conn.query("SELECT current_setting('crkorlan.public_password'), "
                         "current_setting('log_parameter_max_length'), "
                         "current_setting('log_parameter_max_length_on_error')")[0],
              (dbclient::Row{settings.publicPassword, "0", "0"}));

    // Another dictionary file with the same name elsewhere would reuse the database: refused.
    test::RecordingObserver other;
    EXPECT_EQ(runCreation(request((dir / "b/Obec-2026.add").string()), other), CreationOutcome::Failed);
    EXPECT_EQ(other.marks(), "!......");
    ASSERT_EQ(other.memo.size(), 1u);
    EXPECT_NE(other.memo[0].find("už existuje"), std::string::npos) << other.memo[0];
}

// libpq's own environment and service files decide about TLS: a user who requires it is never let
// onto this server, which offers none; without them the creation goes on (above).
TEST_F(RemoteServer, TheUsersOwnTlsRequirementHolds) {
    const auto serviceFile = dir / "pg_service.conf";
    std::ofstream(serviceFile) << "[register]\nsslmode=require\n";
    const struct {
        std::vector<std::pair<std::string, std::string>> environment;
        std::string what;
    } cases[] = {
        {{{"PGSSLMODE", "require"}}, "PGSSLMODE"},
        {{{"PGSERVICEFILE", serviceFile.string()}, {"PGSERVICE", "register"}}, "a service file"},
    };
    for (const auto& c : cases) {
        for (const auto& [name, value] : c.environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        test::RecordingObserver page;
        EXPECT_EQ(runCreation(request((dir / "tls/Obec.add").string()), page), CreationOutcome::Failed)
            << c.what;
        EXPECT_EQ(page.marks(), "!......") << c.what;
        for (const auto& [name, value] : c.environment) {
            ::unsetenv(name.c_str());
        }
    }
}

// Registers of different operators on one server: a creation whose settings' passwords do not log in
// as the roles another register made stops before it makes anything, naming the conflict; the same
// operator's settings (the same passwords) take them over.
TEST_F(RemoteServer, AnotherRegistersPrincipalsAreNotTakenOver) {
    const auto registerRequest = [&](const std::string& path, const dbclient::Settings& given) {
        CreationRequest r;
        r.cesta = (dir / path).string();
        r.connType = 1;
        r.settings = given;
        return r;
    };
    settings.adminPassword = "Adm-1";
    test::RecordingObserver first;
    ASSERT_EQ(runCreation(registerRequest("a/ObecA.add", settings), first), CreationOutcome::Created)
        << first.memo[0];

    const struct {
        std::string publicPassword;
        std::string adminPassword;
        std::string named; // what the refusal names
    } conflicts[] = {
        {"Iné-verejné", "Adm-2", "používateľ Public a heslo PublicPassword"},
        {settings.publicPassword, "Adm-2", "používateľ Admin a heslo AdminPassword"},
        {settings.publicPassword, "", "používateľ Admin a heslo AdminPassword"},
    };
    for (const auto& c : conflicts) {
        auto other = settings;
        other.publicPassword = c.publicPassword;
        other.adminPassword = c.adminPassword;
        test::RecordingObserver page;
        EXPECT_EQ(runCreation(registerRequest("c/ObecC.add", other), page), CreationOutcome::Failed)
            << c.named;
        EXPECT_EQ(page.marks(), "!......") << c.named;
        ASSERT_FALSE(page.memo.empty());
        EXPECT_NE(page.memo[0].find(c.named), std::string::npos) << page.memo[0];
        EXPECT_FALSE(std::filesystem::exists(dir / "c/ObecC.add")) << c.named;
    }
    dbclient::Connection a(test::administrator((dir / "a/ObecA.add").string(), settings));
    a.connect();
    EXPECT_EQ(a.query("SELECT count(*) FROM pg_database WHERE datname = 'obecc'")[0][0], "0")
        << "nothing was made on the server";

    // The same operator's second register: its passwords log in as the roles, which it shares.
    test::RecordingObserver second;
    ASSERT_EQ(runCreation(registerRequest("b/ObecB.add", settings), second), CreationOutcome::Created)
        << second.memo[0];
}

} // namespace
} // namespace crk
