// start, status, stop and run on a register whose link names a local code-list dictionary: psql
// connects through the printed string and reads the code lists, and a stop waits for its clients.
#include "admin_support.h"
#include "dbclient/local_instance.h"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crk {
namespace {

using ::testing::HasSubstr;

bool running(const test::Register& reg, const std::string& dictionary) {
    return dbclient::local::isRunning(reg.dir / dictionary);
}

// crkorlan-admin run in the background: its first line of output, then SIGTERM and its exit code.
class ForegroundRun {
public:
    explicit ForegroundRun(const std::string& path) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::execl(CRK_ADMIN_PATH, CRK_ADMIN_PATH, "run", path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~ForegroundRun() {
        if (out_ != nullptr) {
            ::fclose(out_);
        }
    }
    ForegroundRun(const ForegroundRun&) = delete;
    ForegroundRun& operator=(const ForegroundRun&) = delete;

    std::string line() {
        char buffer[1024] = {};
        return std::fgets(buffer, sizeof buffer, out_) ? test::firstLine(buffer) : std::string();
    }
    int terminate() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_{-1};
    FILE* out_{nullptr};
};

TEST(AdminInstance, StartStatusStopAndRunInTheForeground) {
    const auto reg = test::makeRegister(true);
    ASSERT_FALSE(running(*reg, "reg/Obec.pgdata"));

    const auto started = test::admin(*reg, {"start", reg->path});
    ASSERT_EQ(started.exitCode, 0) << started.err;
    const auto connection = test::firstLine(started.out);
    EXPECT_THAT(connection, ::testing::MatchesRegex("host=/[^ ]+ port=5432 dbname=obec user=DbSys"));
    EXPECT_TRUE(running(*reg, "reg/Obec.pgdata"));
    EXPECT_TRUE(running(*reg, "StatCis.pgdata")) << "the link's code-list instance is started too";
    const auto read = test::psql(*reg, connection, "SELECT count(*) FROM LinkToStatCis.Obce");
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, "6\n");

    // A client is connected: status names it, stop refuses without --force.
    const auto password = reg->settings.administratorPassword;
    PGconn* client = PQconnectdb((connection + " application_name=clerk-desk password=" + password).c_str());
    ASSERT_EQ(PQstatus(client), CONNECTION_OK) << PQerrorMessage(client);
    const auto status = test::admin(*reg, {"status", reg->path});
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_THAT(status.out, HasSubstr("Server: lokálny, beží"));
    EXPECT_THAT(status.out, HasSubstr("Pripojení klienti: 1\n  DbSys (clerk-desk, soket, databáza obec)"));
    const auto refused = test::admin(*reg, {"stop", reg->path});
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_THAT(refused.err, HasSubstr("clerk-desk"));
    EXPECT_TRUE(running(*reg, "reg/Obec.pgdata"));
    PQfinish(client);

    const auto stopped = test::admin(*reg, {"stop", reg->path});
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
    EXPECT_FALSE(running(*reg, "reg/Obec.pgdata"));
    EXPECT_THAT(test::admin(*reg, {"status", reg->path}).out, HasSubstr("Server: lokálny, nebeží"));
    EXPECT_EQ((status.out + started.out).find(password), std::string::npos) << "no password is printed";

    // run: the same string once the server answers, a stop on SIGTERM.
    ForegroundRun service(reg->path);
    EXPECT_EQ(service.line(), connection);
    EXPECT_EQ(test::psql(*reg, connection, "SELECT 1").out, "1\n");
    EXPECT_EQ(service.terminate(), 0);
    EXPECT_FALSE(running(*reg, "reg/Obec.pgdata"));
}

} // namespace
} // namespace crk
