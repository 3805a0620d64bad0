// Connection type 1: dictionaries on a PostgreSQL server reached over TCP (one the test starts on
// the loopback address, with "DbSys" as its superuser).
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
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

} // namespace
} // namespace crk
