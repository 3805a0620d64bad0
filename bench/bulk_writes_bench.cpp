// Bulk writes through the triggers: the benchmarks' generator (RegisterGenerator, seed 42) writes a
// register of 100,000 persons with their residences (addresses, Osoby, TP, PP for one in ten, the
// archives VyradTP and VyradUM; 5,000 persons per transaction, one INSERT ... SELECT per table) into
// an empty dictionary, once with the triggers on and once with the same rows written with the
// triggers off, alternating which side goes first over the rounds.
//
// "Triggers off" is ALTER TABLE ... DISABLE TRIGGER USER on every table written, for the length of
// each transaction (RegisterGenerator::Triggers::Off): neither the register's triggers nor the server
// layer's NOT NULL message trigger run, while the referential rules (foreign keys, internal triggers),
// the keys, NOT NULL and the field checks bind both sides alike. The difference is therefore what the
// triggers cost: the refusals they check, the values they derive and the flags they refresh.
//
// The time of a statement is the CPU time its server process spends on it (/proc/<pid>/schedstat,
// nanoseconds): the writes run in that one process, triggers included, and the machine's other load
// then disturbs the figures far less than it disturbs the wall clock (printed per round as well).
// Commits do not wait for the disk (synchronous_commit off); each side starts from emptied tables
// (TRUNCATE). Prints per table the median time of both sides and the median of the per-round ratios
// triggers on / triggers off, and the same over all tables (goals: at most 1.6 over all, 2.5 for
// Osoby, 3 for PP).
// Measured on a shared 2-core machine (100,000 persons, 5 rounds, CPU time), before the triggers were
// made cheaper for bulk writes and after: all tables 2.73 and 1.82, Osoby 6.39 and 3.00, TP 2.11 and
// 1.44, PP 6.57 and 5.04 (every PP row updates its person through the person triggers); from run to
// run the figures move by a fifth and more. With the PP insert's refresh of the flags in one statement
// trigger (50,000 persons, 3 rounds): all tables 2.59 and 1.92, Osoby 3.71 and 2.72, PP 10.21 and 4.08.
// Usage: crk_bench_bulk_writes [rounds] [persons] [functions]   (medians over the rounds; default 3
// and 100,000). With "functions", it also prints the routines in which a triggers-on side spends its
// time (track_functions = 'all', pg_stat_user_functions), the greatest self time first.
#include "bench_dictionary.h"
#include "dbclient/local_instance.h"
#include "register_generator.h"
#include "statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Generator = crk::bench::RegisterGenerator;

// The tables whose times are printed one by one (the others hold a few rows only), then the total.
const char* const reported[] = {"Adresy", "Osoby", "TP", "PP", "VyradTP", "VyradUM"};
constexpr const char* total = "all tables";
constexpr const char* wallClock = "wall";

using crk::bench::median;

// The CPU time in seconds that the connection's server process has spent so far.
Generator::Clock serverCpu(crk::dbclient::Connection& conn) {
    const std::string file =
        "/proc/" + conn.query("SELECT pg_backend_pid()").at(0).at(0).value() + "/schedstat";
    return [file] {
        std::ifstream in(file);
        double nanoseconds = 0;
        if (!(in >> nanoseconds)) {
            throw std::runtime_error("cannot read " + file);
        }
        return nanoseconds / 1e9;
    };
}

// Writes the generated register into emptied tables; returns the server's CPU seconds per table and
// their total, and the wall-clock seconds of the whole under "wall".
Generator::TableSeconds writeRegister(crk::dbclient::Connection& conn, int persons,
                                      Generator::Triggers triggers) {
    conn.execute("TRUNCATE OcU, CastiObc, Ulice, Budovy, Adresy, Okrsky, Okr_Def, Osoby, TP, PP, ZP, cTP, "
                 "VyradTP, VyradPP, VyradZP, VyradUM, VPreukaz");
    conn.execute("VACUUM system.own_writes");
    Generator generator(42);
    Generator::TableSeconds seconds;
    const auto start = std::chrono::steady_clock::now();
    generator.grow(conn, persons, triggers, &seconds, serverCpu(conn));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double sum = 0;
    for (const auto& [table, time] : seconds) {
        sum += time;
    }
    seconds[total] = sum;
    seconds[wallClock] = wall;
    return seconds;
}

// The routines of one triggers-on write, the greatest self time first.
void printFunctionTimes(crk::dbclient::Connection& conn, int persons) {
    conn.execute("SET track_functions = 'all'");
    conn.execute("SELECT pg_stat_reset()");
    writeRegister(conn, persons, Generator::Triggers::On);
    conn.execute("SELECT pg_stat_force_next_flush()");
    conn.execute("SELECT 1");
    std::printf("%-40s %10s %10s %10s\n", "routine (triggers on)", "calls", "total ms", "self ms");
    for (const auto& row :
         conn.query("SELECT schemaname || '.' || funcname, calls, round(total_time), round(self_time) "
                    "FROM pg_stat_user_functions ORDER BY self_time DESC LIMIT 25")) {
        std::printf("%-40s %10s %10s %10s\n", row[0]->c_str(), row[1]->c_str(), row[2]->c_str(),
                    row[3]->c_str());
    }
    conn.execute("SET track_functions = 'none'");
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int persons = argc > 2 ? std::max(5'000, std::atoi(argv[2])) : 100'000;
    const bool functions = argc > 3 && std::string(argv[3]) == "functions";
    try {
        const crk::bench::BenchDictionary dictionary;
        crk::dbclient::Connection conn(dictionary.administrator());
        conn.connect();
        conn.query("SET synchronous_commit = off");
        std::printf("rounds: %d, %d persons per side\n", rounds, persons);
        std::fflush(stdout);

        // Warm-up: plans and caches of both sides.
        writeRegister(conn, 5'000, Generator::Triggers::On);
        writeRegister(conn, 5'000, Generator::Triggers::Off);

        std::map<std::string, std::vector<double>> on;
        std::map<std::string, std::vector<double>> off;
        std::map<std::string, std::vector<double>> ratios;
        for (int r = 0; r < rounds; ++r) {
            Generator::TableSeconds withTriggers;
            Generator::TableSeconds without;
            if (r % 2 == 0) {
                withTriggers = writeRegister(conn, persons, Generator::Triggers::On);
                without = writeRegister(conn, persons, Generator::Triggers::Off);
            } else {
                without = writeRegister(conn, persons, Generator::Triggers::Off);
                withTriggers = writeRegister(conn, persons, Generator::Triggers::On);
            }
            for (const auto& [table, time] : withTriggers) {
                on[table].push_back(time);
                off[table].push_back(without[table]);
                ratios[table].push_back(time / without[table]);
            }
            std::printf(
                "round %d: triggers on %.2f s, off %.2f s (server CPU; wall clock %.2f s and %.2f s)\n",
                r + 1, withTriggers[total], without[total], withTriggers[wallClock], without[wallClock]);
            std::fflush(stdout);
        }
        if (functions) {
            printFunctionTimes(conn, persons);
        }
        std::vector<std::string> tables(std::begin(reported), std::end(reported));
        tables.emplace_back(total);
        tables.emplace_back(wallClock); // of the whole, ANALYZE and the client's waits included
        for (const auto& table : tables) {
            std::printf("%-10s triggers on %7.2f s, off %7.2f s, ratio %5.2f\n", table.c_str(),
                        median(on[table]), median(off[table]), median(ratios[table]));
        }
        conn.close();
        crk::dbclient::local::stopIdleInstances();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
