/*
 * Builds one register per test suite and leaves it running for the client drivers to log in to.
 * The steps depend on their order: the code lists, the register beside them, rows and an editor
 * over the administrator's connection, then a restart on a TCP port. The port and the socket
 * folder end up in static members, from which the tests make their connections.
 */
#include "drivers/driver_register.h"

#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/local_instance.h"
#include "statcis/statcis_creation.h"
#include "support/file_text.h"
#include "support/program_run.h"
#include "support/recording_observer.h"
#include "support/tcp_server.h"

#include <sstream>

namespace crk::test {

void DriverRegister::SetUpTestSuite() {
    dir = std::make_unique<TempFolder>();
    config = std::make_unique<ScopedConfigDir>(dir->path() / "cfg");
    statcis::StatcisRequest codeLists;
    codeLists.dictionaryPath = (dir->path() / "StatCis.add").string();
    std::ostringstream out;
    ASSERT_EQ(statcis::createCodeListDictionary(codeLists, out, out), statcis::StatcisOutcome::Created)
        << out.str();
    CreationRequest request;
    request.cesta = (dir->path() / "reg" / "Obec.add").string();
    request.scripts = embeddedScripts();
    RecordingObserver page;
    // A failed ASSERT returns from this function, so no later step runs on a register that was not
    // created; the last memo line, if there is one, becomes the message.
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created)
        << (page.memo.empty() ? "" : page.memo.back());

    dbclient::ConnectionParams administrator;
    administrator.databasePath = request.cesta;
    administrator.username = "DbSys";
    administrator.password = request.settings.administratorPassword;
    {
        dbclient::Connection conn(administrator);
        conn.connect();
        conn.executeBatch(fileText(CRK_PGTAP_HELPERS));
        conn.execute("SELECT test_support.sample_municipality()");
        conn.execute(
            "INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES "
            "('700101', '0001', 'Ďurčková', 'Ľubica', TRUE), ('700102', '0002', 'Nováková', 'Eva', TRUE)");
        // Only 700101/0001 gets a residence here; 700102/0002 stays a person without one.
        conn.execute(
            "INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl) VALUES ('700101', '0001', 1, '2024-01-01')");
        conn.query("CALL sp_CreateNewUser($1, $2, TRUE, FALSE, FALSE)", {editor, editorPassword});
    }
    // The operator's start with a TCP port: the instance that the creation started stops first.
    const auto instance = dir->path() / "reg" / "Obec.pgdata";
    dbclient::local::stop(instance);
    tcpPort = freeLoopbackPort();
    const auto started =
        runProgram(CRK_ADMIN_PATH, {"start", request.cesta, "--port", std::to_string(tcpPort)}, dir->path());
    ASSERT_EQ(started.exitCode, 0) << started.err;
    // The whole output is compared, so another port or an extra line fails the set-up too.
    ASSERT_EQ(started.out, "host=127.0.0.1 port=" + std::to_string(tcpPort) + " dbname=obec user=DbSys\n");
    socketFolder = dbclient::local::socketDirectoryFor(instance).string();
}

void DriverRegister::TearDownTestSuite() {
    // The configuration's folder lies inside dir, so it is released first.
    config.reset();
    dir.reset();
}

} // namespace crk::test
