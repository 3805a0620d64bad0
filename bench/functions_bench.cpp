// The function script's speed on a generated register (RegisterGenerator, seed 42):
// - CeleMeno, udf_StrToInt, Vek and UlCOb_cDomu_cOrien over 100,000 rows, each against the same
//   expression written inline in the query, measured alternately in the same run; prints each ratio
//   (goal: at most 1.5);
// - Get_New_Stahov_PorCis per call on a register of 1,000 and on one of 100,000 residence and archive
//   rows, measured alternately; prints both times and their ratio (it must not grow with the register).
// Each round runs the two sides of a pair in turn, the first side alternating from round to round.
// Usage: crk_bench_functions [rounds] [rows]   (medians over the rounds; default 9 and 100,000; CTest
// runs it at a tiny size to see that it works)
#include "core/creation_sequence.h"
#include "dbclient/local_instance.h"
#include "register_generator.h"
#include "statistics.h"
#include "support/dictionary_suite.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int smallRegister = 1'000;
constexpr int numberingCalls = 2'000;

using crk::bench::median;

double secondsOf(crk::dbclient::Connection& conn, const std::string& sql) {
    const auto start = Clock::now();
    conn.query(sql);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A function called in a query, and the same expression written inline: its body with the
// arguments in place of the parameters.
struct Case {
    const char* name;
    const char* table;
    const char* call;
    const char* inlined;
};

const Case cases[] = {
    {"CeleMeno", "Osoby o", "CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3)",
     R"(left(ltrim(coalesce(trim(o.Priezv), '') || ' ' || coalesce(trim(o.Meno), ''))
             || CASE WHEN coalesce(trim(o.TitulPred), '') <> '' OR coalesce(trim(o.TitulZa), '') <> ''
                     THEN ', ' || left(trim(coalesce(trim(o.TitulPred), '') || ' ' || coalesce(trim(o.TitulZa), '')), 21)
                     ELSE '' END, 90)::bpchar)"},
    {"udf_StrToInt", "TP t", "udf_StrToInt(trim(coalesce(t.CisByt, '')))",
     R"(coalesce(substring(trim(trim(coalesce(t.CisByt, ''))) FROM '^[0-9]+')::integer, 0))"},
    {"Vek", "Osoby o", "Vek(o.DatNar, current_date)",
     R"(date_part('year', current_date)::integer - date_part('year', o.DatNar)::integer
        - CASE WHEN date_part('month', o.DatNar) * 100 + date_part('day', o.DatNar)
                    > date_part('month', current_date) * 100 + date_part('day', current_date)
               THEN 1 ELSE 0 END)"},
    {"UlCOb_cDomu_cOrien", "VyradTP v",
     "UlCOb_cDomu_cOrien(v.TP_Cast, v.TP_Ulica, v.TP_CisDomu, v.TP_CisOrien, v.TP_CisOrienZn)",
     R"(left(ltrim(CASE WHEN coalesce(trim(v.TP_Ulica), '') <> '' THEN trim(v.TP_Ulica)
                         ELSE coalesce(trim(v.TP_Cast), '') END
                    || ' ' || coalesce(v.TP_CisDomu::text, '')
                    || CASE WHEN v.TP_CisDomu IS NOT NULL
                                 AND coalesce(v.TP_CisOrien::text, '') || coalesce(trim(v.TP_CisOrienZn), '') <> ''
                            THEN '/' ELSE '' END
                    || coalesce(v.TP_CisOrien::text, '') || coalesce(trim(v.TP_CisOrienZn), '')), 62)::bpchar)"},
};

// Every value is computed and summed, so that neither query can skip one.
std::string summing(const char* expression, const char* table) {
    return std::string("SELECT sum(length((") + expression + ")::text)) FROM " + table;
}

// Times the two queries in turn, `rounds` times, the first of the pair alternating; returns the
// medians of each and of their ratios (first / second).
struct Pair {
    double first;
    double second;
    double ratio;
};

Pair timePair(crk::dbclient::Connection& firstConn, const std::string& firstSql,
              crk::dbclient::Connection& secondConn, const std::string& secondSql, int rounds) {
    secondsOf(firstConn, firstSql); // warm-up: plans and caches
    secondsOf(secondConn, secondSql);
    std::vector<double> firsts;
    std::vector<double> seconds;
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0) {
            firsts.push_back(secondsOf(firstConn, firstSql));
            seconds.push_back(secondsOf(secondConn, secondSql));
        } else {
            seconds.push_back(secondsOf(secondConn, secondSql));
            firsts.push_back(secondsOf(firstConn, firstSql));
        }
        ratios.push_back(firsts.back() / seconds.back());
    }
    return {median(firsts), median(seconds), median(ratios)};
}

// A new dictionary in the folder, made by the real creation sequence, filled by the generator.
std::unique_ptr<crk::dbclient::Connection> registerOf(const std::filesystem::path& folder, int persons) {
    std::filesystem::create_directories(folder);
    crk::CreationRequest request;
    request.cesta = (folder / "Obec.add").string();
    crk::test::RecordingObserver page;
    if (crk::runCreation(request, page) != crk::CreationOutcome::Created) {
        throw std::runtime_error(page.memo.empty() ? "creation failed" : page.memo.front());
    }
    auto conn = std::make_unique<crk::dbclient::Connection>(
        crk::test::administrator(request.cesta, request.settings));
    conn->connect();
    crk::bench::RegisterGenerator(42).grow(*conn, persons);
    return conn;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int largeRegister = argc > 2 ? std::max(smallRegister, std::atoi(argv[2])) : 100'000;
    try {
        crk::test::TempFolder dir;
        crk::test::ScopedConfigDir config(dir / "cfg");
        auto small = registerOf(dir / "small", smallRegister);
        auto large = registerOf(dir / "large", largeRegister);

        std::cout << "rounds: " << rounds << ", rows: " << largeRegister << '\n';
        for (const auto& c : cases) {
            const auto called = summing(c.call, c.table);
            const auto inlined = summing(c.inlined, c.table);
            if (large->query(called) != large->query(inlined)) {
                throw std::runtime_error(std::string(c.name) +
                                         ": the function and its inline expression differ");
            }
            const auto pair = timePair(*large, called, *large, inlined, rounds);
            std::printf("%-20s function %7.1f ms, inline %7.1f ms, ratio %.2f\n", c.name, pair.first * 1e3,
                        pair.second * 1e3, pair.ratio);
        }

        const std::string numbering =
            "SELECT sum(Get_New_Stahov_PorCis(make_date(1990 + i % 35, 1 + i % 12, 1))) "
            "FROM generate_series(1, " +
            std::to_string(numberingCalls) + ") i";
        const auto calls = timePair(*large, numbering, *small, numbering, rounds);
        std::printf("Get_New_Stahov_PorCis per call: %d rows %.1f us, %d rows %.1f us, ratio %.2f\n",
                    smallRegister, calls.second / numberingCalls * 1e6, largeRegister,
                    calls.first / numberingCalls * 1e6, calls.ratio);
        small.reset();
        large.reset();
        crk::dbclient::local::stopIdleInstances();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
