/*
 * Carries out the archive steps by running crkorlan-admin and by polling the server's own archiver
 * statistics. A failed admin command or an archive that lags too long ends in an exception. The
 * steps build on each other: recovery has only the repository to work from, so the wait must
 * finish before the instance folder is removed.
 */
#include "archive_round.h"

#include "support/program_run.h"
#include "support/server_kill.h"
#include "support/temp_folder.h"

#include <chrono>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

namespace crk::bench {

namespace {

// The arguments must hold at least the subcommand, since the failure message reads args[0].
void admin(const std::vector<std::string>& args) {
    const test::TempFolder output;
    const auto done = test::runProgram(CRK_ADMIN_PATH, args, output.path());
    if (done.exitCode != 0) {
        throw std::runtime_error("crkorlan-admin " + args[0] + " failed:\n" + done.out + done.err);
    }
}

} // namespace

void setUpArchive(const std::string& dictionary, const std::filesystem::path& repository) {
    admin({"archive", dictionary, repository.string()});
}

double awaitArchive(dbclient::Connection& admin) {
    const auto start = std::chrono::steady_clock::now();
    // Read once before the loop, so that later writes cannot move the target.
    const auto segment = admin.query("SELECT pg_walfile_name(pg_current_wal_lsn())").at(0).at(0).value();
    // WAL file names are fixed-width hexadecimal, so comparing them as text follows their order:
    // one ending in 0A comes after one ending in 09. Until a first segment is archived the column
    // is null, which coalesce turns into false.
    while (admin.query("SELECT coalesce(last_archived_wal >= $1, false) FROM pg_stat_archiver", {segment})
               .at(0)
               .at(0)
               .value() != "t") {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(5)) {
            throw std::runtime_error("the archive did not reach WAL segment " + segment);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void loseAndRecover(const std::string& dictionary, const std::filesystem::path& instanceFolder) {
    test::killServer(instanceFolder);
    // The killed postmaster was this process's child: reaped, so that its pid, still named in the lock
    // file beside the socket, no longer looks alive to the server that recover starts.
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::filesystem::remove_all(instanceFolder);
    admin({"recover", dictionary});
}

} // namespace crk::bench
