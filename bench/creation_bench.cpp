// Creating a complete local dictionary (all five scripts) against the bare engine doing the same work
// by hand: initdb with the same options, start, wait until it answers, createdb, stop.
// Usage: crk_bench_creation [rounds]   (prints the median of each and their ratio)
#include "core/creation_sequence.h"
#include "dbclient/local_instance.h"
#include "dbclient/process.h"
#include "statistics.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

using crk::bench::median;

double ourCreation() {
    crk::test::TempFolder dir;
    crk::test::ScopedConfigDir config(dir / "cfg");
    crk::CreationRequest request;
    request.cesta = (dir / "Obec.add").string();
    crk::test::RecordingObserver page;
    const auto start = Clock::now();
    if (crk::runCreation(request, page) != crk::CreationOutcome::Created) {
        throw std::runtime_error(page.memo.empty() ? "creation failed" : page.memo.front());
    }
    crk::dbclient::local::stopIdleInstances();
    return seconds(start);
}

double bareEngine() {
    namespace process = crk::dbclient::process;
    crk::test::TempFolder dir;
    const auto data = dir / "bare.pgdata";
    const crk::dbclient::Settings settings;
    const auto start = Clock::now();
    crk::dbclient::local::initialize(data, settings.administratorPassword, "obec"); // initdb, same options
    const auto socketDir = crk::dbclient::local::socketDirectoryFor(data);
    const pid_t pid =
        process::spawnDetached({(process::postgresBinDir() / "postgres").string(), "-D", data.string(), "-k",
                                socketDir.string(), "-c", "listen_addresses="},
                               data / "server.log");
    const std::string host = socketDir.string();
    const char* keys[] = {"host", "dbname", "user", "password", nullptr};
    const char* values[] = {host.c_str(), "postgres", "DbSys", settings.administratorPassword.c_str(),
                            nullptr};
    while (PQpingParams(keys, values, 0) != PQPING_OK) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    PQclear(PQexec(conn, "CREATE DATABASE obec"));
    PQfinish(conn);
    ::kill(pid, SIGINT);
    ::waitpid(pid, nullptr, 0);
    return seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> ours;
    std::vector<double> bare;
    std::vector<double> ratios;
    try {
        ourCreation(); // warm-up: caches, first exec of the server binaries
        for (int i = 0; i < rounds; ++i) {
            bare.push_back(bareEngine());
            ours.push_back(ourCreation());
            ratios.push_back(ours.back() / bare.back());
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    std::cout << "rounds: " << rounds << '\n'
              << "bare engine (initdb, start, createdb, stop), median s: " << median(bare) << '\n'
              << "dictionary creation (all five scripts), median s:    " << median(ours) << '\n'
              << "ratio creation / bare, median of pairs:                " << median(ratios) << '\n';
    return 0;
}
