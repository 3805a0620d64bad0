// The register under load: a local dictionary with the sample code list and a register made by the
// benchmarks' generator; N clients, each logged in as an editor of the group Power (not as the
// administrator), each performing a seeded mix of the register's operations through the procedures:
// registrations of every residence kind, changes, moves within the municipality, extensions,
// deregistrations, cancellations, births, deaths, marriages and divorces, voter cards. A deadlock or a
// serialization failure is rolled back and tried again. Afterwards the register's invariants are
// checked, and every person the clients worked on must hold exactly what the acknowledged operations
// left (register_check.h).
// With --kill-after K the server gets SIGKILL once K operations have finished; it is started again
// and checked the same way: nothing acknowledged may be lost, and an operation whose answer never
// came counts either way.
// With --archive-after A each client performs A operations; the instance is then stopped and
// `crkorlan-admin archive` sets up its continuous archive (pgBackRest) into a repository; the clients
// perform the rest of their operations; once the archive holds the last acknowledged one
// (archive_timeout ends its WAL segment) the server gets SIGKILL, its folder is removed as on a lost
// disk, `crkorlan-admin recover` rebuilds it from the archive, and it is checked the same way: every
// acknowledged operation must be there.
// Prints operations per second, retries and a latency summary; ends with 1 when a check or an
// operation failed.
// Usage: crk_load_harness [--clients 8] [--operations 5000] [--persons 20000] [--seed 1] [--kill-after K]
//                         [--archive-after A]
#include "archive_round.h"
#include "bench_dictionary.h"
#include "dbclient/local_instance.h"
#include "load_client.h"
#include "register_check.h"
#include "register_generator.h"
#include "statistics.h"
#include "support/server_kill.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace crk;
using bench::percentile;
using Clock = std::chrono::steady_clock;

struct Options {
    int clients{8};
    int operations{5'000}; // per client
    int persons{20'000};   // in the generated register
    unsigned seed{1};
    long killAfter{0};   // operations of all clients; 0: no kill
    int archiveAfter{0}; // per client; 0: no archive
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::stol(argv[i + 1]);
        if (name == "--clients") {
            o.clients = static_cast<int>(value);
        } else if (name == "--operations") {
            o.operations = static_cast<int>(value);
        } else if (name == "--persons") {
            o.persons = static_cast<int>(value);
        } else if (name == "--seed") {
            o.seed = static_cast<unsigned>(value);
        } else if (name == "--kill-after") {
            o.killAfter = value;
        } else if (name == "--archive-after") {
            o.archiveAfter = static_cast<int>(value);
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    if (argc % 2 == 0 || o.clients < 1 || o.operations < 1 || o.persons < 100 || o.archiveAfter < 0 ||
        o.archiveAfter >= o.operations || (o.archiveAfter > 0 && o.killAfter > 0)) {
        throw std::invalid_argument("usage: crk_load_harness [--clients N] [--operations N] [--persons N] "
                                    "[--seed N] [--kill-after N | --archive-after N]");
    }
    return o;
}

// A password nobody knows beforehand, for the editors of this run.
std::string freshPassword() {
    std::random_device device;
    std::ostringstream text;
    text << "Heslo-" << std::hex << device();
    return text.str();
}

// The generated persons the clients inherit: person n (from 1) goes to client (n - 1) mod clients.
std::vector<std::vector<bench::ModelPerson>> inheritedPersons(dbclient::Connection& conn, int persons,
                                                              int clients, long& archivedBefore) {
    std::vector<std::pair<std::string, std::string>> numbers;
    for (long n = 1; n <= persons; ++n) {
        numbers.push_back(bench::RegisterGenerator::birthNumber(n));
    }
    const auto records = bench::readRecords(conn, numbers);
    std::vector<std::vector<bench::ModelPerson>> inherited(static_cast<std::size_t>(clients));
    archivedBefore = 0;
    for (long n = 1; n <= persons; ++n) {
        bench::ModelPerson p;
        p.number = n;
        std::tie(p.rc1, p.rc2) = numbers[static_cast<std::size_t>(n - 1)];
        p.expected = records[static_cast<std::size_t>(n - 1)];
        archivedBefore += bench::archivedOf(p.expected);
        inherited[static_cast<std::size_t>((n - 1) % clients)].push_back(std::move(p));
    }
    return inherited;
}

// The text followed by blanks up to the width in characters (UTF-8: the continuation bytes take none).
std::string padded(const std::string& text, std::size_t width) {
    const auto characters = static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    return text + std::string(width > characters ? width - characters : 0, ' ');
}

// A client's report of a second run of operations added to that of the first.
void addTo(bench::ClientReport& total, const bench::ClientReport& more) {
    total.acknowledged += more.acknowledged;
    total.refusedAsExpected += more.refusedAsExpected;
    total.retries += more.retries;
    total.faults.insert(total.faults.end(), more.faults.begin(), more.faults.end());
    for (const auto& [kind, times] : more.latencies) {
        total.latencies[kind].insert(total.latencies[kind].end(), times.begin(), times.end());
    }
    total.lostServer = total.lostServer || more.lostServer;
}

bool report(const std::string& title, const std::vector<std::string>& lines) {
    std::printf("%s: %s\n", title.c_str(), lines.empty() ? "v poriadku" : "PORUŠENÉ");
    for (const auto& line : lines) {
        std::printf("  %s\n", line.c_str());
    }
    return lines.empty();
}

int run(const Options& o) {
    const bench::BenchDictionary dictionary(bench::BenchDictionary::CodeLists::Sample);
    const auto adminParams = dictionary.administrator();
    auto admin = std::make_unique<dbclient::Connection>(adminParams);
    admin->connect();

    bench::RegisterGenerator generator(o.seed);
    generator.grow(*admin, o.persons);
    const int addresses = std::stoi(admin->query("SELECT count(*) FROM Adresy").at(0).at(0).value());
    const std::string password = freshPassword();
    for (int c = 0; c < o.clients; ++c) {
        admin->query("CALL sp_CreateNewUser($1::bpchar, $2::bpchar, TRUE, TRUE, FALSE)",
                     {"zapisovatel" + std::to_string(c + 1), password});
    }
    const bench::ProcedureCatalog catalog(*admin);
    // The clients inherit a fifth of the generated persons (at most 1,000 each), so that their work
    // mixes the generated register's rows with those the load makes.
    const int inheritedCount = std::min(o.persons / 5, 1'000 * o.clients);
    long personsArchivedBefore = 0;
    auto inherited = inheritedPersons(*admin, inheritedCount, o.clients, personsArchivedBefore);
    const long archivedBefore = bench::archiveRows(*admin);
    admin->execute("ANALYZE");

    std::vector<std::unique_ptr<bench::Workload>> workloads;
    for (int c = 0; c < o.clients; ++c) {
        workloads.push_back(std::make_unique<bench::Workload>(
            catalog, c, o.seed, addresses, std::move(inherited[static_cast<std::size_t>(c)])));
    }
    std::vector<std::unique_ptr<dbclient::Connection>> connections;
    const auto connectClients = [&] {
        connections.clear();
        for (int c = 0; c < o.clients; ++c) {
            auto params = adminParams;
            params.username = "zapisovatel" + std::to_string(c + 1);
            params.password = password;
            connections.push_back(std::make_unique<dbclient::Connection>(params));
            connections.back()->connect();
        }
    };
    connectClients();

    std::printf("%d klientov × %d operácií, register %d osôb, seed %u%s\n", o.clients, o.operations,
                o.persons, o.seed,
                o.killAfter ? (", SIGKILL po " + std::to_string(o.killAfter) + " operáciách").c_str() : "");
    std::fflush(stdout);
    std::atomic<long> finished{0};
    std::atomic<bool> stop{false};
    std::atomic<int> clientsDone{0};
    std::vector<bench::ClientReport> reports(static_cast<std::size_t>(o.clients));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    const auto startClients = [&](int operations) {
        for (int c = 0; c < o.clients; ++c) {
            threads.emplace_back([&, c, operations] {
                const auto i = static_cast<std::size_t>(c);
                addTo(reports[i],
                      bench::runClient(*connections[i], *workloads[i], operations, finished, stop));
                ++clientsDone;
            });
        }
    };
    startClients(o.archiveAfter > 0 ? o.archiveAfter : o.operations);
    bool killed = false;
    const auto instanceDir = dictionary.instanceFolder();
    while (o.killAfter > 0 && !killed && clientsDone < o.clients) {
        if (finished >= o.killAfter) {
            test::killServer(instanceDir);
            killed = true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    for (auto& t : threads) {
        t.join();
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const test::TempFolder repository; // the archive's, for the rest of the run
    if (o.archiveAfter > 0) {
        // The archive needs archive_mode, which only a start of the server sets: the harness lets go of
        // the instance, and crkorlan-admin starts it for the archive and stops it again.
        connections.clear();
        admin.reset();
        dbclient::local::stop(instanceDir);
        bench::setUpArchive(dictionary.path(), repository / "archiv");
        std::printf("archív nastavený po %ld operáciách\n", finished.load());
        admin = std::make_unique<dbclient::Connection>(adminParams);
        admin->connect();
        connectClients();
        threads.clear();
        const auto second = Clock::now();
        startClients(o.operations - o.archiveAfter);
        for (auto& t : threads) {
            t.join();
        }
        seconds += std::chrono::duration<double>(Clock::now() - second).count();
        std::printf("archív dobehol %.1f s po poslednej potvrdenej operácii (archive_timeout)\n",
                    bench::awaitArchive(*admin));
        connections.clear();
        admin.reset();
        bench::loseAndRecover(dictionary.path(), instanceDir);
        std::printf("server zabitý (SIGKILL), jeho priečinok odstránený, databáza obnovená z archívu\n");
        admin = std::make_unique<dbclient::Connection>(adminParams);
        admin->connect();
    }
    connections.clear();
    if (killed) {
        admin.reset();
        std::printf("server zabitý (SIGKILL) po %ld operáciách; spúšťa sa znova\n", finished.load());
        admin = std::make_unique<dbclient::Connection>(adminParams);
        admin->connect();
    }

    long acknowledged = 0;
    long refused = 0;
    long retries = 0;
    long undecided = 0;
    std::vector<std::string> faults;
    std::map<std::string, std::vector<double>> byKind;
    for (std::size_t c = 0; c < reports.size(); ++c) {
        acknowledged += reports[c].acknowledged;
        refused += reports[c].refusedAsExpected;
        retries += reports[c].retries;
        undecided += static_cast<long>(workloads[c]->undecided().size());
        for (const auto& [kind, times] : reports[c].latencies) {
            byKind[kind].insert(byKind[kind].end(), times.begin(), times.end());
            byKind[""].insert(byKind[""].end(), times.begin(), times.end());
        }
        faults.insert(faults.end(), reports[c].faults.begin(), reports[c].faults.end());
        if (reports[c].lostServer && !killed) {
            faults.push_back("klient " + std::to_string(c + 1) + " stratil spojenie so serverom");
        }
    }
    std::printf("operácií: %ld potvrdených, %ld odmietnutých podľa očakávania, %ld nepotvrdených, %zu chýb\n",
                acknowledged, refused, undecided, faults.size());
    std::printf("%.1f operácií za sekundu (%.1f s), opakovaní po uviaznutí: %ld\n",
                static_cast<double>(acknowledged + refused) / seconds, seconds, retries);
    std::printf("%s %7s %9s %9s %9s %9s\n", padded("latencia (ms)", 26).c_str(), "počet", "medián", "95 %",
                "99 %", "najviac");
    for (auto& [kind, values] : byKind) {
        std::sort(values.begin(), values.end());
        std::printf("%-26s %7zu %9.1f %9.1f %9.1f %9.1f\n", kind.empty() ? "všetky" : kind.c_str(),
                    values.size(), percentile(values, 0.5) * 1e3, percentile(values, 0.95) * 1e3,
                    percentile(values, 0.99) * 1e3, values.back() * 1e3);
    }
    if (faults.size() > 20) {
        faults.resize(20);
    }
    bool whole = report("chyby operácií", faults);
    whole = report("invarianty registra", bench::registerInvariants(*admin)) && whole;
    std::vector<const bench::Workload*> all;
    for (const auto& w : workloads) {
        all.push_back(w.get());
    }
    whole = report("potvrdené operácie",
                   bench::compareWithModel(*admin, all, archivedBefore, personsArchivedBefore)) &&
            whole;
    if (o.killAfter > 0 && !killed) {
        whole = report("SIGKILL", {"the load ended before the server was killed"}) && whole;
    }
    admin.reset();
    dbclient::local::stopIdleInstances();
    return whole ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
