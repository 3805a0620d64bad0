// restore <file> <new dictionary> [--remote]: a new dictionary, made as the creation makes one (its
// instance or remote database, descriptor, administrator), filled from the backup: the roles first
// (taken over when the server has them already and they have no rights over the server), the rights
// and settings of the database, the dump in one transaction, each object under its owner's authority
// (restore_load.h), then what
// belongs to the new place: the record of where the dictionary lives, the principals' role numbers,
// the links' targets and their user mappings with the Public password of the settings. An existing
// dictionary is never touched; a failure removes what the restore made (roles on a remote server stay).
// Nothing is made before the whole file is proven to be what backup wrote (backup_seal.h).
#include "admin/admin_texts.h"
#include "admin/backup_header.h"
#include "admin/backup_seal.h"
#include "admin/private_file.h"
#include "admin/restore_load.h"
#include "admin/restore_steps.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"
#include "dbclient/code_lists.h"
#include "dbclient/dictionary_creation.h"
#include "dbclient/error.h"

#include <filesystem>
#include <fstream>
#include <libpq-fe.h>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// The backup copied into a file of this process's own (0600, without a name, in the temporary folder)
// and proven there to be what backup wrote with the administrator's password of the settings: the
// restore reads only this copy, so the file cannot change between the check and the load. Returns the
// length of what the seal covers (the header and the dump). Throws Error with a Slovak message.
std::size_t provenCopy(const fs::path& file, PrivateFile& copy, const std::string& password) {
    {
        std::ifstream source(file, std::ios::binary);
        if (!source) {
            throw dbclient::Error::other(texts::notABackup(file.string()));
        }
        char buffer[65536];
        while (source) {
            source.read(buffer, sizeof buffer);
            copy.write(std::string_view(buffer, static_cast<std::size_t>(source.gcount())));
        }
        if (source.bad()) {
            throw dbclient::Error::other(texts::notABackup(file.string()));
        }
    }
    const auto size = copy.size();
    char buffer[65536];
    copy.seek(0);
    const std::string head(buffer, copy.read(buffer, 4096));
    std::pair<std::string, unsigned> parameters;
    try {
        if (size < sealTrailerSize || head.find('\n') == std::string::npos) {
            throw std::runtime_error("short");
        }
        parameters = sealParameters(head.substr(0, head.find('\n')));
    } catch (const std::exception&) {
        throw dbclient::Error::other(texts::notABackup(file.string()));
    }
    if (parameters.second < sealIterationsMin || parameters.second > sealIterationsMax) {
        throw dbclient::Error::other(texts::backupRefused(file.string()));
    }
    Sealer sealer(sealKey(password, parameters.first, parameters.second));
    const auto sealed = size - sealTrailerSize;
    copy.seek(0);
    for (std::size_t done = 0; done < sealed;) {
        const auto got = copy.read(buffer, std::min(sizeof buffer, sealed - done));
        if (got == 0) {
            throw dbclient::Error::other(texts::backupRefused(file.string()));
        }
        sealer.update(std::string_view(buffer, got));
        done += got;
    }
    const std::string trailer(buffer, copy.read(buffer, sealTrailerSize));
    if (!sealer.matches(trailer)) {
        throw dbclient::Error::other(texts::backupRefused(file.string()));
    }
    return sealed;
}

} // namespace

int restore(const Command& command, std::ostream& out, std::ostream& err) {
    const auto file = fs::absolute(command.paths[0]).lexically_normal();
    const auto path = fs::absolute(dbclient::toFilesystemPath(command.paths[1])).lexically_normal();
    if (dbclient::dictionaryState(path) != dbclient::DictionaryState::Absent) {
        err << texts::targetExists(path.string()) << '\n';
        return exitAlreadyExists;
    }
    const auto settings = programSettings();
    PrivateFile copy(fs::temp_directory_path());
    PrivateFileReader proven(copy, provenCopy(file, copy, settings.administratorPassword));
    std::istream dump(&proven);
    BackupHeader header;
    try {
        header = parseBackupHeader(dump);
    } catch (const std::exception&) {
        throw dbclient::Error::other(texts::notABackup(file.string()));
    }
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
