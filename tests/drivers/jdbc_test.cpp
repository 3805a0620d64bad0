// The register through the PostgreSQL JDBC driver: the guide's example program
// (docs/examples/RegisterClient.java, compiled by the test drivers.jdbc.compile) logs in as the editor
// over the TCP port that `crkorlan-admin start --port` opened, and checks what it reads itself.
#include "drivers/driver_register.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

namespace crk::test {
namespace {

class JdbcDriver : public DriverRegister {};

TEST_F(JdbcDriver, TheGuidesProgramRegistersLooksUpReadsAndMeetsRefusals) {
    const auto run = runProgram(
        CRK_JAVA,
        {"-cp", CRK_JDBC_CLASSPATH, "RegisterClient", "127.0.0.1", std::to_string(tcpPort), "obec", editor},
        dir->path(), {{"REGISTER_PASSWORD", editorPassword}});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("ok - a referential rule answers with its own text and SQLSTATE 23503"),
              std::string::npos)
        << run.out;
}

} // namespace
} // namespace crk::test
