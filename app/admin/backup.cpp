// backup <dictionary> <file>: one file from which restore makes the dictionary again elsewhere: the
// header (backup_header.h) and the plain dump of the database by the server's own pg_dump, in one
// consistent snapshot while other clients go on working, without the links' passwords, sealed with a key
// from the administrator's password (backup_seal.h). Written into a file without a name that this
// process created in the destination folder, readable by its owner only from its first byte (verifiers,
// the rows), and linked at its name only when complete; an existing file or link there is refused.
#include "admin/admin_texts.h"
#include "admin/backup_header.h"
#include "admin/backup_seal.h"
#include "admin/dump_filter.h"
#include "admin/private_file.h"
#include "admin/target.h"
#include "admin/tool_process.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"
#include "dbclient/error.h"
#include "dbclient/local_instance.h"
#include "dbclient/process.h"

#include <filesystem>
#include <sstream>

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

} // namespace

int backup(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    const auto file = fs::absolute(command.paths[1]).lexically_normal();
    // Never over an existing file or link (checked again, atomically, when the name is given).
    requireNothingAt(file);
    std::shared_ptr<dbclient::local::Lease> lease;
    if (target.isLocal()) {
        lease = target.instance();
    }
    auto session = administratorSession(target);
    auto header = readBackupHeader(session.get(), target.file.string());

    // The backup goes into a file of this process's own making, and takes its name only when whole.
    PrivateFile written(file.parent_path());
    const auto key = newSealKey(target.settings.administratorPassword);
    Sealer sealer(key);
    const auto emit = [&](std::string_view text) {
        sealer.update(text);
        written.write(text);
    };
    header.sealSalt = key.salt;
    header.sealIterations = key.iterations;
    std::ostringstream head;
    writeBackupHeader(head, header);
    emit(head.str());
    std::size_t tables = 0;
    DumpFilter filter(emit, [](const std::string&) {});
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
    if (status != 0) {
        throw dbclient::Error::other(texts::toolFailed("pg_dump", lastError));
    }
    written.write(sealer.trailer());
    written.publish(file.filename().string());
    if (lease) {
        lease->park(session.release());
    }
    out << texts::backupDone(file.string()) << '\n';
    return exitDone;
}

} // namespace crk::admin
