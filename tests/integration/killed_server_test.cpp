// A local server killed under the process that started it (SIGKILL, as by a crash or the OOM killer)
// is started again by the next connection, and what was committed before is there.
#include "dbclient/descriptor.h"
#include "support/dictionary_suite.h"
#include "support/server_kill.h"

#include <gtest/gtest.h>

namespace crk {
namespace {

class KilledServer : public test::DictionarySuite {
protected:
    static void SetUpTestSuite() { createDictionary(embeddedScripts()); }
};

TEST_F(KilledServer, TheNextConnectionStartsItAgainWithEverythingCommitted) {
    auto conn = open();
    conn->execute("INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('501433', 2, 0)");
    const auto path = dbclient::toFilesystemPath(params.databasePath);
    test::killServer(path.parent_path() / dbclient::instanceFolderFor(path));
    EXPECT_THROW(conn->query("SELECT 1"), dbclient::Error);
    conn.reset();

    auto again = open();
    EXPECT_EQ(again->query("SELECT KodObce FROM OcU").at(0).at(0), "501433");
}

} // namespace
} // namespace crk
