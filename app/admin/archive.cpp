// archive <dictionary> <repository folder>: sets up the continuous archive of a local dictionary with
// pgBackRest: our configuration file beside the dictionary, the archive's settings in the instance's
// own configuration (so that archiving goes on however the instance is started), the stanza in the
// repository and the first full backup. Turning archive_mode on needs a restart of a running server,
// refused while other clients are connected.
// archive <dictionary> --now: a backup into the archive while clients work: a full one when the newest
// full backup is older than fullBackupEveryDays (or there is none), a differential one otherwise.
#include "admin/archive_config.h"
#include "admin/archive_info.h"
#include "admin/archive_texts.h"
#include "admin/backrest.h"
#include "admin/instances.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"
#include "dbclient/error.h"
#include "dbclient/instance_configuration.h"
#include "dbclient/owned_folder.h"

#include <chrono>
#include <libpq-fe.h>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

bool isInside(const fs::path& inner, const fs::path& outer) {
    const auto relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

void backUp(const ArchiveConfig& config, const Target& target, bool full, std::ostream& out) {
    out << archive_texts::backingUp(full) << '\n' << std::flush;
    requireSuccess(runBackrest(config, {"backup", full ? "--type=full" : "--type=diff"},
                               target.settings.administratorPassword),
                   full ? archive_texts::fullBackupStep : archive_texts::backupStep);
    const auto info = readArchiveInfo(config);
    out << archive_texts::backupDone(full, info.backups.empty() ? "" : info.backups.back().label) << '\n';
}

int setUp(const Target& target, const std::string& repositoryArgument, std::ostream& out, std::ostream& err) {
    const auto config = archiveConfigFor(target, repositoryArgument);
    if (config.repository == config.instance || isInside(config.repository, config.instance)) {
        throw dbclient::Error::other(archive_texts::repositoryInsideInstance(config.repository.string()));
    }
    const auto instance =
        dbclient::OwnedFolder::open(config.instance, dbclient::FolderAccess::NoOtherWriters);
    if (!instance) {
        throw dbclient::Error::other("Priečinok databázového servera " + config.instance.string() +
                                     " neexistuje.");
    }
    const bool running = dbclient::local::isRunning(config.instance);
    bool restart = false;
    if (running) {
        auto session = administratorSession(target);
        const auto mode = dbclient::pq::exec(session.get(), "SELECT current_setting('archive_mode')");
        restart = std::string_view(PQgetvalue(mode.get(), 0, 0)) != "on";
        const auto clients = connectedClients(session.get());
        if (restart && !clients.empty()) {
            err << archive_texts::restartRefused(clients.size()) << '\n';
            for (const auto& client : clients) {
                err << client << '\n';
            }
            return exitInUse;
        }
    }
    out << archive_texts::settingUp(config.repository.string()) << '\n' << std::flush;
    dbclient::OwnedFolder::openOrCreate(config.repository, dbclient::FolderAccess::OwnerOnly);
    writeArchiveConfig(config, target);
    dbclient::instance_configuration::writeArchiveSettings(instance->fd(), archiveSettingsText(config));
    std::shared_ptr<dbclient::local::Lease> lease;
    if (restart) {
        dbclient::local::stop(config.instance);
        lease = target.instance();
        lease->keepRunning(); // it ran before: it runs on
    } else {
        lease = target.instance();
        if (running) {
            auto session = administratorSession(target);
            dbclient::pq::exec(session.get(), "SELECT pg_reload_conf()");
            lease->park(session.release());
        }
    }
    requireSuccess(runBackrest(config, {"stanza-create"}, target.settings.administratorPassword),
                   archive_texts::stanzaStep);
    backUp(config, target, true, out);
    // Its session tells the lease at the end whether other clients came meanwhile.
    lease->park(administratorSession(target).release());
    out << archive_texts::archiveReady(config.repository.string(), archiveTimeoutSeconds) << '\n';
    return exitDone;
}

int backUpNow(const Target& target, std::ostream& out) {
    const auto config = readArchiveConfig(target);
    if (!config) {
        throw dbclient::Error::other(archive_texts::noArchive(target.file.string()));
    }
    const auto lease = target.instance();
    const auto lastFull = readArchiveInfo(*config).lastFull();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const bool full =
        !lastFull || std::chrono::seconds(lastFull->stopped) + std::chrono::days(fullBackupEveryDays) <=
                         std::chrono::duration_cast<std::chrono::seconds>(now);
    backUp(*config, target, full, out);
    lease->park(administratorSession(target).release());
    return exitDone;
}

} // namespace

int archive(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    if (!target.isLocal()) {
        throw dbclient::Error::other(archive_texts::localOnly(target.file.string()));
    }
    return command.now ? backUpNow(target, out) : setUp(target, command.paths[1], out, err);
}

} // namespace crk::admin
