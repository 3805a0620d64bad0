// Connection type 1: dictionaries on a PostgreSQL server reached over TCP (one the test starts on
// the loopback address, with "DbSys" as its superuser).
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "dbclient/local_instance.h"
#include "dbclient/process.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <arpa/inet.h>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crk {
namespace {

int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class RemoteServer : public ::testing::Test {
protected:
    void SetUp() override {
        const auto data = dir / "server.pgdata";
        dbclient::local::initialize(data, settings.administratorPassword, "postgres");
        // A remote server takes its clients over TCP, for every database: its own access rules.
        std::ofstream(data / "pg_hba.conf", std::ios::trunc) << "host all all 127.0.0.1/32 scram-sha-256\n";
        port = freeLoopbackPort();
        pid = dbclient::process::spawnDetached({(dbclient::process::postgresBinDir() / "postgres").string(),
                                                "-D", data.string(), "-p", std::to_string(port), "-c",
                                                "listen_addresses=127.0.0.1", "-k",
                                                dbclient::local::socketDirectoryFor(data).string()},
                                               data / "server.log");
        const std::string portText = std::to_string(port);
        const char* keys[] = {"host", "port", "dbname", nullptr};
        const char* values[] = {"127.0.0.1", portText.c_str(), "postgres", nullptr};
        for (int i = 0; i < 500 && PQpingParams(keys, values, 0) != PQPING_OK; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        settings.remoteServer = "127.0.0.1:" + portText;
    }

    void TearDown() override {
        ::kill(pid, SIGINT);
        ::waitpid(pid, nullptr, 0);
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
    int port{0};
    pid_t pid{0};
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

} // namespace
} // namespace crk
