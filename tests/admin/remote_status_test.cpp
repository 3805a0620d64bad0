// status of a remote dictionary: which host of RemoteServer's list answered and whether it accepts
// writes; when none answers, every host tried is named.
#include "dbclient/descriptor.h"
#include "dbclient/settings.h"
#include "support/program_run.h"
#include "support/tcp_server.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crk {
namespace {

using ::testing::HasSubstr;

TEST(RemoteStatus, NamesTheHostThatAnsweredOrEveryHostTried) {
    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
    // The server is created with the default password of Settings; the program run below gets none
    // on its command line.
    const test::TcpServer server(dir / "server.pgdata", dbclient::Settings{}.administratorPassword);
    const auto down = "127.0.0.1:" + std::to_string(test::freeLoopbackPort());
    const auto alsoDown = "127.0.0.1:" + std::to_string(test::freeLoopbackPort());
    // The second case puts a dead address first: the list "down,server" must still give exit code
    // 0 and name the server, not the first entry. With both dead the code is 1, and the addresses
    // appear in list order, joined by ", " although the descriptor separates them with a bare
    // comma.
    const struct {
        std::string servers;
        int exitCode;
        std::string shown;
    } cases[] = {
        {server.address(), 0, "Odpovedal: " + server.address() + ", prijíma zápis"},
        {down + "," + server.address(), 0, "Odpovedal: " + server.address() + ", prijíma zápis"},
        {down + "," + alsoDown, 1, "skúšané: " + down + ", " + alsoDown},
    };
    const auto path = dir / "Obec.add";
    for (const auto& c : cases) {
        // Each case overwrites the same descriptor, so only the server list differs between runs.
        dbclient::writeDescriptor(path, {c.servers, "postgres", {}, true, {}});
        const auto status = test::runProgram(CRK_ADMIN_PATH, {"status", path.string()}, dir.path());
        EXPECT_EQ(status.exitCode, c.exitCode) << c.servers << status.err;
        // Both streams are joined, so the check holds whichever one carries the answer or the
        // failure.
        EXPECT_THAT(status.out + status.err, HasSubstr(c.shown)) << c.servers;
    }
}

} // namespace
} // namespace crk
