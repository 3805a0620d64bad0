// recover <dictionary> [--until "YYYY-MM-DD HH:MM:SS"]: rebuilds a local dictionary's instance from its
// continuous archive (pgBackRest restore), to the latest archived moment or to the given one (the
// server's local time), and lets the server replay the archived WAL and promote. Refused while the
// instance runs (its clients are named) or a server program still works in its folder. The instance
// folder there is kept aside under a new name, never deleted; the WAL it holds that the archive lacks
// is offered to the rebuilt instance.
#include "admin/archive_config.h"
#include "admin/archive_texts.h"
#include "admin/backrest.h"
#include "admin/instances.h"
#include "admin/target.h"
#include "admin/unarchived_wal.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"
#include "dbclient/error.h"
#include "dbclient/owned_folder.h"
#include "dbclient/postmaster.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <libpq-fe.h>
#include <thread>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// "<instance>.pred-obnovou-YYYYMMDD-HHMMSS" beside the instance folder.
fs::path asideName(const fs::path& instance) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = {};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return instance.string() + ".pred-obnovou-" + stamp;
}

// Moves the instance folder aside (never over anything) and returns it opened under its new name.
std::optional<dbclient::OwnedFolder> setAside(const dbclient::OwnedFolder& instance, std::ostream& out) {
    auto aside = asideName(instance.path());
    for (int n = 2;
         ::renameat2(AT_FDCWD, instance.path().c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0;
         ++n) {
        if (errno != EEXIST || n > 100) {
            throw dbclient::Error::other("Priečinok servera " + instance.path().string() +
                                         " sa nedá odložiť: " + std::strerror(errno));
        }
        aside = asideName(instance.path()).string() + "-" + std::to_string(n);
    }
    out << archive_texts::setAside(aside.string()) << '\n';
    return dbclient::OwnedFolder::open(aside, dbclient::FolderAccess::NoOtherWriters);
}

// Waits until the server has replayed what it was given and accepts writes; throws when it ends first.
void awaitPromotion(const Target& target, dbclient::local::Lease& lease) {
    using namespace std::chrono_literals;
    while (true) {
        auto session = administratorSession(target);
        const auto recovering = dbclient::pq::exec(session.get(), "SELECT pg_is_in_recovery()");
        if (std::string_view(PQgetvalue(recovering.get(), 0, 0)) == "f") {
            // The checkpointer slept through the recovery as long as checkpoint_timeout; woken, it
            // keeps archive_timeout from now on.
            dbclient::pq::exec(session.get(), "SELECT pg_reload_conf()");
            lease.park(session.release());
            return;
        }
        session.reset();
        std::this_thread::sleep_for(500ms);
    }
}

} // namespace

int recover(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    if (!target.isLocal()) {
        throw dbclient::Error::other(archive_texts::localOnly(target.file.string()));
    }
    const auto config = readArchiveConfig(target);
    if (!config) {
        throw dbclient::Error::other(archive_texts::noArchive(target.file.string()));
    }
    if (dbclient::local::isRunning(config->instance)) {
        auto session = administratorSession(target);
        const auto clients = connectedClients(session.get());
        err << archive_texts::recoverRefused(clients.size()) << '\n';
        for (const auto& client : clients) {
            err << client << '\n';
        }
        return exitInUse;
    }
    std::optional<dbclient::OwnedFolder> aside;
    if (const auto existing =
            dbclient::OwnedFolder::open(config->instance, dbclient::FolderAccess::NoOtherWriters)) {
        if (!dbclient::postmaster::workingIn(*existing).empty()) {
            err << archive_texts::serverStillWorks(config->instance.string()) << '\n';
            return exitInUse;
        }
        aside = setAside(*existing, out);
    }
    const auto fresh = dbclient::OwnedFolder::create(config->instance, dbclient::FolderAccess::OwnerOnly);
    out << archive_texts::restoring(command.until) << '\n' << std::flush;
    std::vector<std::string> arguments{"restore",
                                       "--recovery-option=restore_command=" + restoreCommand(*config)};
    if (!command.until.empty()) {
        arguments.insert(arguments.end(),
                         {"--type=time", "--target=" + command.until, "--target-action=promote"});
    }
    requireSuccess(runBackrest(*config, arguments), archive_texts::restoreStep);
    if (aside) {
        copyUnarchivedWal(*aside, fresh);
    }
    out << archive_texts::replaying << '\n' << std::flush;
    std::shared_ptr<dbclient::local::Lease> lease;
    try {
        lease = target.instance();
        awaitPromotion(target, *lease);
    } catch (const dbclient::Error& failure) {
        throw dbclient::Error::other(
            archive_texts::recoveryFailed(failure.what(), (config->instance / "server.log").string()));
    }
    out << archive_texts::recovered(target.file.string(), command.until) << '\n';
    return exitDone;
}

} // namespace crk::admin
