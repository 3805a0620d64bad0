// restore <file> <new dictionary> [--remote]: a new dictionary, made as the creation makes one (its
// instance or remote database, descriptor, administrator), filled from the backup: the roles first
// (taken over when the server has them already and they have no rights over the server), the rights
// and settings of the database, the dump through the server's own psql in one transaction, then what
// belongs to the new place: the record of where the dictionary lives, the principals' role numbers,
// the links' targets and their user mappings with the Public password of the settings. An existing
// dictionary is never touched; a failure removes what the restore made (roles on a remote server stay).
#include "admin/admin_texts.h"
#include "admin/backup_header.h"
#include "admin/dump_filter.h"
#include "admin/restore_steps.h"
#include "admin/target.h"
#include "admin/tool_process.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"
#include "dbclient/code_lists.h"
#include "dbclient/dictionary_creation.h"
#include "dbclient/error.h"
#include "dbclient/process.h"

#include <filesystem>
#include <fstream>
#include <libpq-fe.h>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// The dump after the header, into psql: one transaction, the first error ends it.
void loadDump(std::istream& dump, const BackupHeader& header, dbclient::pq::Endpoint endpoint,
              const std::string& password, std::ostream& err) {
    endpoint.password = password;
    std::size_t tables = 0;
    std::string chunk;
    DumpFilter progress([&](std::string_view text) { chunk += text; },
                        [&](const std::string& table) {
                            err << texts::tableProgress(texts::restoring, table, ++tables, header.tables)
                                << '\n';
                        });
    std::string lastError;
    char buffer[65536];
    const int status =
        runTool({(dbclient::process::postgresBinDir() / "psql").string(), "--no-psqlrc", "--quiet",
                 "--no-password", "--single-transaction", "--set=ON_ERROR_STOP=1", "--file=-"},
                clientEnvironment(endpoint),
                {[&](std::string& next) {
                     chunk.clear();
                     while (chunk.empty() && dump) {
                         dump.read(buffer, sizeof buffer);
                         progress.feed(std::string_view(buffer, static_cast<std::size_t>(dump.gcount())));
                     }
                     if (!dump) {
                         progress.finish();
                     }
                     next = chunk;
                     return !next.empty();
                 },
                 [](std::string_view) {},
                 [&](const std::string& line) {
                     if (lastError.empty() || line.find("ERROR") != std::string::npos) {
                         lastError = line;
                     }
                 }});
    if (status != 0) {
        throw dbclient::Error::database(texts::toolFailed("psql", lastError));
    }
}

} // namespace

int restore(const Command& command, std::ostream& out, std::ostream& err) {
    const auto file = fs::absolute(command.paths[0]).lexically_normal();
    const auto path = fs::absolute(dbclient::toFilesystemPath(command.paths[1])).lexically_normal();
    if (dbclient::dictionaryState(path) != dbclient::DictionaryState::Absent) {
        err << texts::targetExists(path.string()) << '\n';
        return exitAlreadyExists;
    }
    std::ifstream dump(file, std::ios::binary);
    BackupHeader header;
    try {
        header = parseBackupHeader(dump);
    } catch (const std::exception&) {
        throw dbclient::Error::other(texts::notABackup(file.string()));
    }
    const auto settings = programSettings();
    dbclient::pq::Session remote;
    dbclient::pq::Endpoint remoteEndpoint;
    if (command.remote) {
        if (settings.remoteServer.empty()) {
            throw dbclient::Error(dbclient::ErrorKind::Server, "Nastavenie RemoteServer je prázdne.",
                                  dbclient::code::serverNotFound);
        }
        remoteEndpoint = dbclient::pq::remoteEndpoint(settings.remoteServer);
        remoteEndpoint.database = "postgres";
        remoteEndpoint.user = std::string(administrator);
        remoteEndpoint.password = settings.administratorPassword;
        remote = dbclient::pq::openSession(remoteEndpoint);
        const auto database = dbclient::databaseNameFor(path);
        if (PQntuples(
                dbclient::pq::exec(remote.get(), "SELECT 1 FROM pg_database WHERE datname = $1", {database})
                    .get()) > 0) {
            err << texts::targetExists(database + " (" + settings.remoteServer + ")") << '\n';
            return exitAlreadyExists;
        }
    }
    dbclient::Descriptor recorded; // the code lists at the program's own place, when the link leads there
    dbclient::createDictionary({path.string(), settings.administratorPassword}, remote.get(), remoteEndpoint,
                               [&](PGconn* dictionary, const dbclient::pq::Endpoint& endpoint,
                                   const fs::path& dictionaryPath, const std::string& server) {
                                   restoreRoles(dictionary, header);
                                   restoreDatabaseRights(dictionary, header);
                                   loadDump(dump, header, endpoint, settings.administratorPassword, err);
                                   relocate(dictionary, header, dictionaryPath, server);
                                   // DbSys's exemption from the idle-transaction bound is a setting of
                                   // the role in this database, which the dump does not carry.
                                   dbclient::pq::exec(dictionary, "SELECT system.bound_idle_transactions()");
                                   restoreMappings(dictionary, header, settings.publicPassword);
                                   dbclient::recordCodeLists(dictionary, recorded);
                                   dbclient::pq::exec(dictionary, "ANALYZE");
                               });
    if (auto descriptor = dbclient::readDescriptor(path); descriptor && header.complete) {
        descriptor->complete = true;
        descriptor->codeLists = recorded.codeLists;
        dbclient::writeDescriptor(path, *descriptor);
    }
    out << texts::restoreDone(path.string()) << '\n';
    return exitDone;
}

} // namespace crk::admin
