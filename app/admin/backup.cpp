// backup <dictionary> <file>: one file from which restore makes the dictionary again elsewhere: the
// header (backup_header.h) and the plain dump of the database by the server's own pg_dump, in one
// consistent snapshot while other clients go on working, without the links' passwords. Written beside
// the file and renamed over it only when complete; readable by its owner only (verifiers, the rows).
#include "admin/admin_texts.h"
#include "admin/backup_header.h"
#include "admin/dump_filter.h"
#include "admin/target.h"
#include "admin/tool_process.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"
#include "dbclient/error.h"
#include "dbclient/local_instance.h"
#include "dbclient/process.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// The table name in pg_dump's report of the data it dumps: `dumping contents of table "public.osoby"`.
std::string tableOfReport(const std::string& line) {
    constexpr std::string_view report = "dumping contents of table \"";
    const auto at = line.find(report);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + report.size();
    return line.substr(start, line.rfind('"') - start);
}

std::ofstream openOwnerOnly(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw dbclient::Error::other("Súbor " + file.string() + " sa nedá vytvoriť: " + std::strerror(errno));
    }
    ::close(fd);
    return std::ofstream(file, std::ios::binary | std::ios::trunc);
}

} // namespace

int backup(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    const auto file = fs::absolute(command.paths[1]).lexically_normal();
    std::shared_ptr<dbclient::local::Lease> lease;
    if (target.isLocal()) {
        lease = target.instance();
    }
    auto session = administratorSession(target);
    const auto header = readBackupHeader(session.get(), target.file.string());

    const auto partial = fs::path(file.string() + ".part");
    auto written = openOwnerOnly(partial);
    writeBackupHeader(written, header);
    std::size_t tables = 0;
    DumpFilter filter(
        [&](std::string_view text) { written.write(text.data(), static_cast<std::streamsize>(text.size())); },
        [](const std::string&) {});
    std::string lastError;
    auto endpoint = target.endpoint(administrator);
    endpoint.password = target.settings.administratorPassword;
    const int status =
        runTool({(dbclient::process::postgresBinDir() / "pg_dump").string(), "--format=plain", "--verbose",
                 "--no-password", "--lock-wait-timeout=120000"},
                clientEnvironment(endpoint),
                {{},
                 [&](std::string_view piece) { filter.feed(piece); },
                 [&](const std::string& line) {
                     if (const auto table = tableOfReport(line); !table.empty()) {
                         err << texts::tableProgress(texts::backingUp, table, ++tables, header.tables)
                             << '\n';
                     } else if (line.find("error:") != std::string::npos || lastError.empty()) {
                         lastError = line;
                     }
                 }});
    filter.finish();
    written.close();
    if (status != 0 || !written) {
        std::error_code ec;
        fs::remove(partial, ec);
        throw dbclient::Error::other(texts::toolFailed("pg_dump", lastError));
    }
    fs::rename(partial, file);
    if (lease) {
        lease->park(session.release());
    }
    out << texts::backupDone(file.string()) << '\n';
    return exitDone;
}

} // namespace crk::admin
