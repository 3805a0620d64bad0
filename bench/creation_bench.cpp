// Creating a complete local dictionary (all five scripts) against the bare engine doing the same work
// by hand: initdb with the same options, start, wait until it answers, createdb, stop.
// Also prints the median time of each of the creation's seven steps (from its start to its success
// mark), so that the time above the bare engine can be found.
// Usage: crk_bench_creation [rounds]   (prints the median of each and their ratio)
#include "core/creation_sequence.h"
#include "dbclient/local_instance.h"
#include "dbclient/process.h"
#include "statistics.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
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

const char* const stepNames[crk::creationStepCount] = {"create database (initdb, start, server layer)",
                                                       "connect",
                                                       "tables",
                                                       "functions",
                                                       "views",
                                                       "procedures",
                                                       "users and rights"};

// The progress page, with the time each step took.
class TimingObserver : public crk::test::RecordingObserver {
public:
    void stepStarted(crk::CreationStep step, std::string_view caption) override {
        RecordingObserver::stepStarted(step, caption);
        started_[index(step)] = Clock::now();
    }
    void stepSucceeded(crk::CreationStep step) override {
        RecordingObserver::stepSucceeded(step);
        stepSeconds[index(step)] = seconds(started_[index(step)]);
    }
    std::array<double, crk::creationStepCount> stepSeconds{};

private:
    static std::size_t index(crk::CreationStep step) { return static_cast<std::size_t>(step); }
    std::array<Clock::time_point, crk::creationStepCount> started_{};
};

// The whole creation's seconds; the steps' seconds are appended to `steps`.
double ourCreation(std::array<std::vector<double>, crk::creationStepCount>& steps) {
    crk::test::TempFolder dir;
    crk::test::ScopedConfigDir config(dir / "cfg");
    crk::CreationRequest request;
    request.cesta = (dir / "Obec.add").string();
    TimingObserver page;
    const auto start = Clock::now();
    if (crk::runCreation(request, page) != crk::CreationOutcome::Created) {
        throw std::runtime_error(page.memo.empty() ? "creation failed" : page.memo.front());
    }
    crk::dbclient::local::stopIdleInstances();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].push_back(page.stepSeconds[i]);
    }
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
    std::array<std::vector<double>, crk::creationStepCount> steps;
    try {
        auto warmUp = steps;
        ourCreation(warmUp); // warm-up: caches, first exec of the server binaries
        for (int i = 0; i < rounds; ++i) {
            bare.push_back(bareEngine());
            ours.push_back(ourCreation(steps));
            ratios.push_back(ours.back() / bare.back());
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    std::cout << "rounds: " << rounds << '\n'
              << "bare engine (initdb, start, createdb, stop), median s: " << median(bare) << '\n'
              << "dictionary creation (all five scripts), median s:    " << median(ours) << '\n'
              << "ratio creation / bare, median of pairs:                " << median(ratios) << '\n'
              << "steps of the creation, median s:\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::printf("  %-46s %6.3f\n", stepNames[i], median(steps[i]));
    }
    return 0;
}
