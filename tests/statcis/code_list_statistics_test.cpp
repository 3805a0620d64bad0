// The creation makes the register's copy of the code lists, with its statistics, through the link it
// has just made: it starts the code-list dictionary's instance for the view script when it does not
// run, and stops only what it started. Without the code lists the copy stays empty and the creation
// goes on.
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "dbclient/local_instance.h"
#include "statcis/statcis_creation.h"
#include "support/dictionary_suite.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace crk {
namespace {

enum class CodeLists { Missing, Stopped, RunningForAnother };

struct Case {
    const char* name;
    CodeLists codeLists;
    bool copied;          // the register's copy holds the code lists, with statistics, after the creation
    bool runningAtTheEnd; // the code-list instance runs after the creation let go of its instances
};

class CodeListStatistics : public ::testing::TestWithParam<Case> {};

TEST_P(CodeListStatistics, AreCopiedWhenTheCodeListsExistAndOnlyWhatTheCreationStartedIsStopped) {
    const Case& c = GetParam();
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto codeLists = dir / "StatCis.add";
    const auto codeListInstance = dir / dbclient::instanceFolderFor(codeLists);
    std::shared_ptr<dbclient::local::Lease> another;
    if (c.codeLists != CodeLists::Missing) {
        statcis::StatcisRequest request;
        request.dictionaryPath = codeLists.string();
        std::ostringstream out;
        ASSERT_EQ(statcis::createCodeListDictionary(request, out, out), statcis::StatcisOutcome::Created)
            << out.str();
        dbclient::local::stopIdleInstances();
        ASSERT_FALSE(dbclient::local::isRunning(codeListInstance));
        if (c.codeLists == CodeLists::RunningForAnother) {
            // As if another program had started it: this process must leave it running.
            another = dbclient::local::acquire(codeListInstance, dbclient::databaseNameFor(codeLists));
            another->keepRunning();
        }
    }

    std::filesystem::create_directories(dir / "reg");
    CreationRequest request;
    request.cesta = (dir / "reg" / "Obec.add").string();
    test::RecordingObserver page;
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created)
        << (page.memo.empty() ? "" : page.memo.front());
    {
        dbclient::Connection conn(test::administrator(request.cesta, request.settings));
        conn.connect();
        const auto rows =
            conn.query("SELECT (SELECT count(*) FROM statcis.obce), (SELECT count(*) FROM statcis.katuz), "
                       "(SELECT count(DISTINCT tablename) FROM pg_stats WHERE schemaname = 'statcis'), "
                       "(SELECT count(*) FROM statcis.copied WHERE stamp IS NOT NULL)");
        EXPECT_EQ(*rows.at(0).at(0), c.copied ? "6" : "0");
        EXPECT_EQ(*rows.at(0).at(1), c.copied ? "8" : "0");
        EXPECT_EQ(*rows.at(0).at(2), c.copied ? "8" : "0"); // every copied list has its statistics
        EXPECT_EQ(*rows.at(0).at(3), c.copied ? "1" : "0");
    }
    another.reset();
    dbclient::local::stopIdleInstances();
    EXPECT_EQ(dbclient::local::isRunning(codeListInstance), c.runningAtTheEnd);
    if (c.runningAtTheEnd) {
        dbclient::local::stop(codeListInstance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Creation, CodeListStatistics,
    ::testing::Values(Case{"Missing", CodeLists::Missing, false, false},
                      Case{"Stopped", CodeLists::Stopped, true, false},
                      Case{"RunningForAnother", CodeLists::RunningForAnother, true, true}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
} // namespace crk
