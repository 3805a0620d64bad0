// run: start in the foreground for a service manager. The connection string goes to standard output
// once the instances answer; SIGTERM, SIGINT or SIGHUP stop the dictionary's instance (fast shutdown)
// and the linked ones this process started, when nobody else uses them. An instance that ends by
// itself ends the process with exit code 1, so that the service manager sees it. Every 10 minutes the
// register's copy of the code lists is brought up to the code-list dictionary's load stamp, so that a
// reload of the code lists reaches a register that runs for months.
#include "admin/admin_texts.h"
#include "admin/instances.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <exception>

namespace crk::admin {

int run(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    if (!target.isLocal()) {
        out << connectionString(target.endpoint(command.user)) << '\n';
        return exitDone;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    const auto tcp = tcpListening(command);
    // The own instance first, so that it starts with its TCP port; startInstances finds it running.
    const auto own = target.instance(tcp);
    auto instances = startInstances(target, err);
    out << connectionString(target.endpoint(command.user, tcp)) << '\n' << std::flush;
    // From here on the signals wait for sigtimedwait; the servers started above keep their own.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    const timespec patience{2, 0};
    constexpr auto copyEvery = std::chrono::minutes(10);
    auto copied = std::chrono::steady_clock::now();
    while (sigtimedwait(&stopSignals, nullptr, &patience) < 0) {
        if (!dbclient::local::isRunning(target.instanceDirectory())) {
            err << texts::serverEnded(target.file.string()) << '\n';
            return exitFailed;
        }
        if (std::chrono::steady_clock::now() - copied >= copyEvery) {
            copied = std::chrono::steady_clock::now();
            try {
                auto session = administratorSession(target);
                refreshCodeListCopy(session.get(), err);
            } catch (const std::exception& failure) {
                err << texts::codeListCopyFailed(failure.what()) << '\n';
            }
        }
    }
    dbclient::local::stop(target.instanceDirectory());
    instances = {};
    dbclient::local::stopIdleInstances();
    out << texts::stopped(target.file.string()) << '\n';
    return exitDone;
}

} // namespace crk::admin
