// One local instance per dictionary, shared by every process that opens it, and stopped by the
// process that started it only when no other client is left.
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "dbclient/local_instance.h"
#include "support/dictionary_suite.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crk {
namespace {

constexpr const char* childVariable = "CRK_SHARED_INSTANCE_CHILD";

dbclient::Connection openDictionary(const std::string& path) {
    return dbclient::Connection(test::administrator(path));
}

std::string startTime(dbclient::Connection& conn) {
    return *conn.query("SELECT pg_postmaster_start_time()::text")[0][0];
}

// Run in a second process (this test binary started again): opens the dictionary and writes down
// when the instance it reached was started.
TEST(SharedInstance, ChildOpensTheDictionary) {
    const char* path = std::getenv(childVariable);
    if (path == nullptr) {
        GTEST_SKIP() << "runs only as the second process of OpenedByTwoProcesses";
    }
    auto conn = openDictionary(path);
    conn.connect();
    std::ofstream(std::string(path) + ".seen") << startTime(conn);
}

TEST(SharedInstance, OpenedByTwoProcessesAndStoppedOnlyWhenNobodyIsLeft) {
    if (std::getenv(childVariable) != nullptr) {
        GTEST_SKIP();
    }
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto path = (dir / "Obec.add").string();
    CreationRequest request;
    request.cesta = path;
    request.scripts = {"", "", "", "", ""};
    test::RecordingObserver page;
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created);

    auto conn = openDictionary(path);
    conn.connect();
    const auto started = startTime(conn);

    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(childVariable, path.c_str(), 1);
        ::execl("/proc/self/exe", "crk_integration_tests",
                "--gtest_filter=SharedInstance.ChildOpensTheDictionary", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string seen;
    std::getline(std::ifstream(path + ".seen"), seen);
    EXPECT_EQ(seen, started) << "the second process started an instance of its own";

    // Another client is connected: the starting process leaves the instance running for it.
    const auto socketDir = dbclient::local::socketDirectoryFor(dir / "Obec.pgdata").string();
    const char* keys[] = {"host", "dbname", "user", "password", nullptr};
    const auto password = dbclient::Settings{}.administratorPassword;
    const char* values[] = {socketDir.c_str(), "obec", "DbSys", password.c_str(), nullptr};
    PGconn* other = PQconnectdbParams(keys, values, 0);
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    conn.close();
    dbclient::local::stopIdleInstances();
    EXPECT_EQ(PQping(("host=" + socketDir + " dbname=postgres").c_str()), PQPING_OK);
    PQfinish(other);

    // An instance this process did not start (any more) is never stopped by it.
    conn.connect();
    EXPECT_EQ(startTime(conn), started);
    conn.close();
    dbclient::local::stopIdleInstances();
    EXPECT_EQ(PQping(("host=" + socketDir + " dbname=postgres").c_str()), PQPING_OK);

    // The process that starts it and is alone with it stops it at its end.
    request.cesta = (dir / "Second.add").string();
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created);
    const auto secondSocketDir = dbclient::local::socketDirectoryFor(dir / "Second.pgdata").string();
    EXPECT_EQ(PQping(("host=" + secondSocketDir + " dbname=postgres").c_str()), PQPING_OK);
    dbclient::local::stopIdleInstances();
    EXPECT_EQ(PQping(("host=" + secondSocketDir + " dbname=postgres").c_str()), PQPING_NO_RESPONSE);
}

} // namespace
} // namespace crk
