// The registration's speed on a generated register (RegisterGenerator, seed 42) of 1,000, 10,000 and
// 100,000 persons: 10,000 new persons registered for permanent residence through sp_RA_TP (with
// SetPorCis, so each call also numbers its migration report) against the same person and residence
// rows written with plain INSERTs, one round trip and one transaction per person on both sides (as the
// register application registers them), measured alternately in the same run. Commits do not wait
// for the disk (synchronous_commit off), so that neither side is measured by the disk; after each
// side the new persons are deleted again, so every measurement starts from the same register.
// Prints per register size the time per person of both sides and their ratio (goal: at most 5), and
// how the time per call grows from the smallest to the largest register (goal: it does not).
// Usage: crk_bench_procedures [rounds] [persons]   (medians over the rounds; default 3 and 100,000: the
// largest register, the smaller ones a tenth and a hundredth of it, a tenth of it registered per round
// up to 10,000; CTest runs it at a tiny size to see that it works)
#include "bench_dictionary.h"
#include "dbclient/local_instance.h"
#include "register_generator.h"
#include "statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Params = std::vector<std::optional<std::string>>;

// The new persons' numbers lie beyond those the generator gives its persons and archives: they all
// share RC2 of firstNewPerson (a round registers fewer than a million), which no generated person has.
constexpr long firstNewPerson = 50'000'000;

// sp_RA_TP with its 74 arguments: the varying values bound ($1 .. $7), the rest as the register
// application would pass them for a first registration.
constexpr const char* registration = R"SQL(
CALL sp_RA_TP($1::bpchar, $2::bpchar, $3::bpchar, $4::bpchar, 'Novák'::bpchar, 'Ing.'::bpchar, NULL::bpchar,
    $5::date, FALSE, 'Slovenská republika'::bpchar, 'Trnava'::bpchar, 'Trnava'::bpchar, 'slovenská'::bpchar,
    'M'::bpchar, 'S'::bpchar, TRUE, FALSE, 'SR'::bpchar, TRUE, 0, 'EA123456'::bpchar, 'OR PZ TT'::bpchar,
    NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::date,
    NULL::bpchar, NULL::bpchar, 'Novák'::bpchar, 'Peter'::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
    NULL::bpchar, NULL::bpchar, 'Nováková'::bpchar, 'Anna'::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar,
    0, NULL::bpchar,
    FALSE, $6::integer, $7::bpchar, '2024-03-01'::date, FALSE, NULL::integer, FALSE, 'Trnava'::bpchar,
    NULL::bpchar, '12'::bpchar, 'Hlavná'::bpchar, '5'::bpchar, NULL::bpchar, 'Trnava'::bpchar,
    'Slovenská republika'::bpchar, '91701'::bpchar, NULL::bpchar, 2, 1, TRUE, NULL::integer, FALSE,
    NULL::text, NULL::text, NULL::text, FALSE, $1::bpchar, $2::bpchar)
)SQL";

// The same rows with plain INSERTs in one statement: the person with the flags the registration
// leaves, and the residence with a report number.
constexpr const char* plainInserts = R"SQL(
WITH person AS (
    INSERT INTO Osoby (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar,
                       MiestoNar, Narodnost, Pohlavie, RodStav, ObcanSR, ObcanEU, StatObc, Svojpravny, Trest,
                       COP, VydalOP, OtecPriezv, OtecMeno, MatkaPriezv, MatkaMeno, KodZastupca, TP, PP, ZP, cTP)
    VALUES ($1, $2, $3, $4, 'Novák', 'Ing.', NULL, $5::date, FALSE, 'Slovenská republika', 'Trnava', 'Trnava',
            'slovenská', 'M', 'S', TRUE, FALSE, 'SR', TRUE, 0, 'EA123456', 'OR PZ TT', 'Novák', 'Peter',
            'Nováková', 'Anna', 0, TRUE, FALSE, FALSE, FALSE)
    RETURNING RC1, RC2)
INSERT INTO TP (RC1, RC2, TP_Bez, IdAdresa, CisByt, DatPrihl, PrveTP, PrTP_Zahr, PrTP_Obec, PrTP_CisDomu,
                PrTP_Ulica, PrTP_CisOrien, PrTP_Okres, PrTP_Stat, PrTP_PSC, Vzdel, Dovod, PorCis, NevoliEP)
SELECT p.RC1, p.RC2, FALSE, $6::integer, $7, '2024-03-01', FALSE, FALSE, 'Trnava', '12', 'Hlavná', '5', 'Trnava',
       'Slovenská republika', '91701', 2, 1, 1, FALSE
  FROM person p
)SQL";

using crk::bench::median;

const char* const surnames[] = {"Novák", "Kováč", "Horváth", "Varga", "Tóth"};
const char* const names[] = {"Ján", "Mária", "Peter", "Eva", "Jozef"};

// The bound values of the i-th new person: birth number, names, birth date, an existing address
// and a flat.
Params personValues(long i, int addresses) {
    const auto [rc1, rc2] = crk::bench::RegisterGenerator::birthNumber(firstNewPerson + i);
    char born[16];
    std::snprintf(born, sizeof born, "19%02ld-%02ld-%02ld", 30 + i % 70, 1 + i % 12, 1 + i % 28);
    return {rc1,
            rc2,
            surnames[i % 5],
            names[(i / 5) % 5],
            born,
            std::to_string(1 + (i * 7919) % addresses),
            std::to_string(1 + i % 40)};
}

// Seconds per person for writing `persons` new persons with `sql`, each in a transaction of its own;
// afterwards the new persons are deleted again (their residences, and with the last one the person).
double secondsPerPerson(crk::dbclient::Connection& conn, const char* sql, int addresses, int persons) {
    const auto start = Clock::now();
    for (long i = 0; i < persons; ++i) {
        conn.query(sql, personValues(i, addresses));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    conn.query("DELETE FROM TP WHERE RC2 = $1",
               {crk::bench::RegisterGenerator::birthNumber(firstNewPerson).second});
    conn.query("VACUUM (ANALYZE) Osoby, TP");
    return seconds / persons;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // The smallest register needs 50 persons: the generator's ten electoral districts name addresses.
    const int largest = argc > 2 ? std::max(5'000, std::atoi(argv[2])) : 100'000;
    const int registerSizes[] = {largest / 100, largest / 10, largest};
    const int registrations = std::min(10'000, largest / 10);
    const int warmUp = std::min(500, registrations);
    try {
        const crk::bench::BenchDictionary dictionary;
        crk::dbclient::Connection conn(dictionary.administrator());
        conn.connect();
        conn.query("SET synchronous_commit = off");

        crk::bench::RegisterGenerator generator(42);
        std::printf("rounds: %d, %d registrations per round\n", rounds, registrations);
        std::fflush(stdout);
        std::vector<double> callTimes;
        for (const int size : registerSizes) {
            generator.grow(conn, size - generator.persons());
            const int addresses = std::stoi(conn.query("SELECT count(*) FROM Adresy").at(0).at(0).value());
            // Warm-up: plans and caches of both sides.
            secondsPerPerson(conn, registration, addresses, warmUp);
            secondsPerPerson(conn, plainInserts, addresses, warmUp);
            std::vector<double> plain;
            std::vector<double> called;
            std::vector<double> ratios;
            // Each round measures both sides, the first side alternating from round to round.
            for (int r = 0; r < rounds; ++r) {
                if (r % 2 == 0) {
                    plain.push_back(secondsPerPerson(conn, plainInserts, addresses, registrations));
                    called.push_back(secondsPerPerson(conn, registration, addresses, registrations));
                } else {
                    called.push_back(secondsPerPerson(conn, registration, addresses, registrations));
                    plain.push_back(secondsPerPerson(conn, plainInserts, addresses, registrations));
                }
                ratios.push_back(called.back() / plain.back());
            }
            callTimes.push_back(median(called));
            std::printf(
                "%7d persons: sp_RA_TP %6.1f us per call, plain INSERTs %6.1f us per person, ratio %.2f\n",
                size, median(called) * 1e6, median(plain) * 1e6, median(ratios));
            std::fflush(stdout);
        }
        std::printf("sp_RA_TP per call from %d to %d to %d persons: x%.2f, x%.2f\n", registerSizes[0],
                    registerSizes[1], registerSizes[2], callTimes[1] / callTimes[0],
                    callTimes[2] / callTimes[0]);
        conn.close();
        crk::dbclient::local::stopIdleInstances();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
