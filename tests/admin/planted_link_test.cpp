// A dictionary's administrators may point a link anywhere (sp_CreateLink). The operator's programs
// must not follow it: opening the register or `crkorlan-admin start` starts, and logs into with the
// administrator's password, only the code-list dictionary the creation recorded in the descriptor.
#include "admin_support.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "dbclient/local_instance.h"
#include "statcis/statcis_creation.h"
#include "support/dictionary_suite.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace crk {
namespace {

using ::testing::HasSubstr;

// Another dictionary of the machine (another municipality's code lists, say), stopped.
std::string otherDictionary(const test::Register& reg) {
    statcis::StatcisRequest request;
    request.dictionaryPath = (reg.dir / "cudzia" / "Cudzia.add").string();
    std::ostringstream out;
    EXPECT_EQ(statcis::createCodeListDictionary(request, out, out), statcis::StatcisOutcome::Created)
        << out.str();
    dbclient::local::stopIdleInstances();
    return request.dictionaryPath;
}

void plantLink(const test::Register& reg) {
    dbclient::Connection conn(test::administrator(reg.path));
    conn.connect();
    conn.query("CALL sp_CreateLink('Cudzi', '../cudzia/Cudzia.add', TRUE, FALSE, FALSE, 'DbSys', 'x')");
}

bool running(const test::Register& reg, const std::string& instance) {
    return dbclient::local::isRunning(reg.dir / instance);
}

struct Opening {
    const char* what;
    std::function<std::string(const test::Register&)> open; // what the operator is told
};

TEST(PlantedLink, StartsNothingButTheRecordedCodeLists) {
    const std::vector<Opening> openings{
        {"crkorlan-admin start",
         [](const test::Register& reg) {
             const auto started = test::admin(reg, {"start", reg.path});
             EXPECT_EQ(started.exitCode, 0) << started.err;
             return started.err;
         }},
        {"a program opening the dictionary",
         [](const test::Register& reg) {
             dbclient::Connection conn(test::administrator(reg.path));
             conn.connect();
             EXPECT_EQ(conn.query("SELECT count(*) FROM LinkToStatCis.Obce")[0][0], "6");
             dbclient::local::stopIdleInstances();
             return std::string();
         }},
    };
    const auto reg = test::makeRegister(true);
    otherDictionary(*reg);
    plantLink(*reg);
    dbclient::local::stopIdleInstances();
    for (const auto& opening : openings) {
        ASSERT_FALSE(running(*reg, "cudzia/Cudzia.pgdata")) << opening.what;
        const auto told = opening.open(*reg);
        EXPECT_FALSE(running(*reg, "cudzia/Cudzia.pgdata"))
            << opening.what << ": the planted link's instance";
        if (std::string_view(opening.what) == "crkorlan-admin start") {
            EXPECT_TRUE(running(*reg, "StatCis.pgdata")) << "the recorded code lists";
            EXPECT_THAT(told, HasSubstr("nezaznamenala tvorba databázy"));
            EXPECT_THAT(told,
                        HasSubstr("crkorlan-admin start " + (reg->dir / "cudzia" / "Cudzia.add").string()));
            EXPECT_EQ(test::admin(*reg, {"stop", reg->path}).exitCode, 0);
            EXPECT_EQ(test::admin(*reg, {"stop", (reg->dir / "StatCis.add").string()}).exitCode, 0);
        }
    }
}

// A dictionary made before the creation recorded its code lists: its link is not followed either;
// the operator is told to start the code lists by naming them.
TEST(PlantedLink, AnUnrecordedLinkIsLeftToTheOperator) {
    const auto reg = test::makeRegister(true);
    auto descriptor = *dbclient::readDescriptor(reg->path);
    ASSERT_EQ(descriptor.codeLists, "../StatCis.add") << "what the creation records";
    descriptor.codeLists.clear();
    dbclient::writeDescriptor(reg->path, descriptor);

    const auto started = test::admin(*reg, {"start", reg->path});
    EXPECT_EQ(started.exitCode, 0) << started.err;
    EXPECT_FALSE(running(*reg, "StatCis.pgdata"));
    const auto codeLists = (reg->dir / "StatCis.add").string();
    EXPECT_THAT(started.err, HasSubstr("crkorlan-admin start " + codeLists));
    EXPECT_EQ(test::admin(*reg, {"start", codeLists}).exitCode, 0);
    EXPECT_TRUE(running(*reg, "StatCis.pgdata")) << "named by the operator";
    EXPECT_EQ(test::admin(*reg, {"stop", reg->path}).exitCode, 0);
    EXPECT_EQ(test::admin(*reg, {"stop", codeLists}).exitCode, 0);
}

} // namespace
} // namespace crk
