// One local instance per dictionary, shared by every process that opens it, and stopped by the
// process that started it only when no other client is left.
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/local_instance.h"
#include "support/dictionary_suite.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crk {
namespace {

std::string startTime(dbclient::Connection& conn) {
    return *conn.query("SELECT pg_postmaster_start_time()::text")[0][0];
}

// What a second process that opens the dictionary reports: when its instance was started.
std::string startTimeSeenByAnotherProcess(const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::execl(CRK_OPEN_DICTIONARY_PATH, CRK_OPEN_DICTIONARY_PATH, path.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the second process failed";
    }
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

bool answers(const std::string& socketDir) {
    return PQping(("host=" + socketDir + " dbname=postgres").c_str()) == PQPING_OK;
}

TEST(SharedInstance, OpenedByTwoProcessesAndStoppedOnlyWhenNobodyIsLeft) {
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto path = (dir / "Obec.add").string();
    CreationRequest request;
    request.cesta = path;
    request.scripts = {"", "", "", "", ""};
    test::RecordingObserver page;
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created);

    dbclient::Connection conn(test::administrator(path));
    conn.connect();
    const auto started = startTime(conn);
    EXPECT_EQ(startTimeSeenByAnotherProcess(path), started)
        << "the second process started an instance of its own";

    // Another client is connected: the starting process leaves the instance running for it.
    const auto socketDir = dbclient::local::socketDirectoryFor(dir / "Obec.pgdata").string();
    const char* keys[] = {"host", "dbname", "user", "password", nullptr};
    const auto password = dbclient::Settings{}.administratorPassword;
    const char* values[] = {socketDir.c_str(), "obec", "DbSys", password.c_str(), nullptr};
    PGconn* other = PQconnectdbParams(keys, values, 0);
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    conn.close();
    dbclient::local::stopIdleInstances();
    EXPECT_TRUE(answers(socketDir));
    PQfinish(other);

    // An instance this process did not start (any more) is never stopped by it.
    conn.connect();
    EXPECT_EQ(startTime(conn), started);
    conn.close();
    dbclient::local::stopIdleInstances();
    EXPECT_TRUE(answers(socketDir));

    // The process that starts it and is alone with it stops it at its end.
    request.cesta = (dir / "Second.add").string();
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created);
    const auto secondSocketDir = dbclient::local::socketDirectoryFor(dir / "Second.pgdata").string();
    EXPECT_TRUE(answers(secondSocketDir));
    dbclient::local::stopIdleInstances();
    EXPECT_FALSE(answers(secondSocketDir));
}

} // namespace
} // namespace crk
