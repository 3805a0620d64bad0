// The view script's speed on a generated register of 100,000 persons (RegisterGenerator, seed 42)
// with code lists of the real size (the sample's grown by the generator as a load, then copied into
// the register by statcis.refresh_code_lists, as after a reload of the code lists):
// - a full read of v_TP and of the citizens' voter list v_Volici_SR, each against a hand-written query
//   that returns the same columns from the same tables (the register's copy of the code lists),
//   measured alternately in the same run; prints each ratio (goal: at most 2);
// - a lookup of one person through v_TP by birth number planned on every call, as the register
//   application sends it (goal: under 2 ms), and prepared: prints its median times, their ratios to
//   the same lookup in the hand-written query, and whether the plan uses an index;
// - for comparison, the hand-written query reading the code lists through the link instead (the
//   views' former form): its full read and its lookup planned per call, with the link's remote
//   estimates (use_remote_estimate) and without them (local statistics only).
// Usage: crk_bench_views [rounds] [persons]   (medians over the rounds; default 5 and 100,000; CTest runs
// it at a tiny size to see that it works)
#include "bench_dictionary.h"
#include "dbclient/local_instance.h"
#include "register_generator.h"
#include "statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int lookups = 200;

using crk::bench::median;

// The time of one query, all its rows fetched by the client.
double secondsOf(crk::dbclient::Connection& conn, const std::string& sql,
                 const std::vector<std::optional<std::string>>& params = {}) {
    const auto start = Clock::now();
    const auto rows = conn.query(sql, params);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (rows.empty()) {
        throw std::runtime_error("no rows: " + sql.substr(0, 60));
    }
    return seconds;
}

// The office's municipality as OcU_Obec gives it (its name without the padding), read once.
constexpr const char* officeMunicipality = R"SQL(
(SELECT left(ob.NazPlS, 50)::bpchar FROM OcU f JOIN Adresy fa ON fa.IdAdresa = f.IdAdresa
   LEFT JOIN @.Obce ob ON ob.IdObce = fa.IdObce LIMIT 1))SQL";

// The address columns both hand-written queries need, joined to the residence row r.
constexpr const char* addressJoins = R"SQL(
  LEFT JOIN Osoby o ON o.RC1 = r.RC1 AND o.RC2 = r.RC2
  LEFT JOIN Adresy a ON a.IdAdresa = r.IdAdresa
  LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice
  LEFT JOIN CastiObc c ON c.IdCObce = a.IdCObce
  LEFT JOIN @.Obce ob ON ob.IdObce = a.IdObce
  LEFT JOIN @.Posty p ON p.PSC = a.PSC
  LEFT JOIN @.Okresy ok ON ok.IdOkres = ob.IdOkres
  LEFT JOIN @.KatUz k ON k.IdKU = a.IdKU)SQL";

// Where the hand-written queries read the code lists: the register's copy, or the link's foreign tables.
constexpr const char* viaCopy = "statcis";
constexpr const char* viaLink = "LinkToStatCis";

// The query with the code lists' schema (written "@.") named.
std::string readingCodeListsIn(std::string sql, const std::string& codeLists) {
    for (auto at = sql.find("@."); at != std::string::npos; at = sql.find("@.", at + codeLists.size())) {
        sql.replace(at, 1, codeLists);
    }
    return sql;
}

// The residence r's list name, birth number, TP_Bez, part-or-municipality (the office's municipality
// without an address), building number and street line, both hand-written queries begin with.
std::string handWrittenHead() {
    return std::string(R"SQL(
SELECT ltrim(coalesce(trim(o.Priezv), '') || ' ' || coalesce(trim(o.Meno), ''))
       || CASE WHEN coalesce(trim(o.TitulPred), '') <> '' OR coalesce(trim(o.TitulZa), '') <> ''
               THEN ', ' || trim(coalesce(trim(o.TitulPred), '') || ' ' || coalesce(trim(o.TitulZa), '')) ELSE '' END,
       r.RC1, r.RC2, r.RC1 || '/' || trim(r.RC2), r.TP_Bez,
       CASE WHEN r.TP_Bez THEN )SQL") +
           officeMunicipality + R"SQL(
            WHEN coalesce(trim(c.NazCObce), '') <> '' THEN c.NazCObce ELSE ob.NazPlS END,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.CisDomu END,
       CASE WHEN r.TP_Bez THEN NULL WHEN u.IdUlica IS NULL THEN ''
            ELSE coalesce(trim(u.NazUlica), '') || ' ' || coalesce(a.CisOrien::text, '') || coalesce(trim(a.CisOrienZn), '') END,
       CASE WHEN r.TP_Bez THEN NULL ELSE c.TrPor END,)SQL";
}

// The masked address columns from NazUlica to IdAdresa; masked street and part names are `masked`.
std::string handWrittenAddress(const char* masked) {
    return std::string("\n       CASE WHEN r.TP_Bez THEN ") + masked +
           R"SQL( ELSE coalesce(u.NazUlica, '') END,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.CisOrien END,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.CisOrienZn END,
       CASE WHEN r.TP_Bez THEN )SQL" +
           masked + R"SQL( ELSE coalesce(c.NazCObce, '') END,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.IdCObce END,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.IdUlice END,
       CASE WHEN r.TP_Bez THEN NULL ELSE r.CisByt END,
       CASE WHEN r.TP_Bez THEN NULL ELSE coalesce(substring(trim(r.CisByt) FROM '^[0-9]+')::integer, 0) END,
       CASE WHEN r.TP_Bez THEN NULL ELSE r.IdAdresa END,)SQL";
}

// v_TP written out by hand: the same columns from the same tables, every derivation inline.
std::string handWrittenTP(const std::string& codeLists = viaCopy) {
    return readingCodeListsIn(handWrittenHead() + handWrittenAddress("NULL") + R"SQL(
       ob.NazPlS, a.PSC, o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.DatNar, a.IdKU, k.NazSkS,
       date_part('year', current_date)::integer - date_part('year', o.DatNar)::integer
       - CASE WHEN date_part('month', o.DatNar) * 100 + date_part('day', o.DatNar)
                   > date_part('month', current_date) * 100 + date_part('day', current_date) THEN 1 ELSE 0 END,
       o.TP, o.PP, o.ZP
  FROM TP r)SQL" + addressJoins,
                              codeLists);
}

// v_Volici_SR written out by hand.
std::string handWrittenVoters() {
    return readingCodeListsIn(handWrittenHead() + handWrittenAddress("''") + R"SQL(
       CASE WHEN r.TP_Bez THEN NULL ELSE a.PSC END,
       CASE WHEN r.TP_Bez THEN NULL ELSE a.PCD END,
       ob.NazPlS, ok.NazSkS, o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.Rodeny, o.DatNar,
       coalesce(o.Svojpravny, TRUE), coalesce(o.Trest, 0), coalesce(o.ObcanSR, TRUE), coalesce(o.ObcanEU, FALSE),
       coalesce(a.Okrsok, 0), 'TP', coalesce(r.NevoliEP, FALSE)
  FROM TP r)SQL" + addressJoins + "\n WHERE o.ObcanSR = TRUE",
                              viaCopy);
}

// Both queries give the same rows (compared as texts, so that the view's fixed-width results and the
// hand-written texts compare alike).
void requireSameRows(crk::dbclient::Connection& conn, const std::string& view, const std::string& hand) {
    const std::string sql = "SELECT count(*) FROM ((SELECT v::text FROM (" + view +
                            ") v EXCEPT SELECT h::text FROM (" + hand +
                            ") h) UNION ALL (SELECT h::text FROM (" + hand +
                            ") h EXCEPT SELECT v::text FROM (" + view + ") v)) d";
    const auto rows = conn.query(sql);
    if (rows.at(0).at(0).value_or("") != "0") {
        throw std::runtime_error("the view and its hand-written query differ in " +
                                 rows.at(0).at(0).value_or("?") + " rows");
    }
}

struct Timing {
    double view;
    double hand;
    double ratio;
};

Timing compare(crk::dbclient::Connection& conn, const std::string& view, const std::string& hand,
               int rounds) {
    requireSameRows(conn, view, hand);
    secondsOf(conn, view); // warm-up: the link's connection, plans, caches
    secondsOf(conn, hand);
    std::vector<double> viewTimes;
    std::vector<double> handTimes;
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        handTimes.push_back(secondsOf(conn, hand));
        viewTimes.push_back(secondsOf(conn, view));
        ratios.push_back(viewTimes.back() / handTimes.back());
    }
    return {median(viewTimes), median(handTimes), median(ratios)};
}

// The median time of one lookup by birth number, over persons spread through the register. Prepared,
// as an application repeats a lookup: planned once, each execution reads the indexes. Otherwise each
// call is planned again, as the register application's statements are; through the link that asks the
// code-list server for its estimates (see scripts/views/README.md).
double lookupSeconds(crk::dbclient::Connection& conn, const std::string& source, bool prepared, int rounds,
                     int registerPersons) {
    const std::string sql = "SELECT * FROM (" + source + ") s WHERE s.RC1 = $1 AND s.RC2 = $2";
    if (prepared) {
        conn.execute("PREPARE lookup(bpchar, bpchar) AS " + sql);
    }
    std::vector<double> times;
    for (int round = 0; round <= rounds; ++round) {
        for (int i = 0; i < lookups; ++i) {
            const int person = 1 + (i * 7919 + round * 104729) % registerPersons;
            const auto [rc1, rc2] = crk::bench::RegisterGenerator::birthNumber(person);
            const double seconds = prepared ? secondsOf(conn, "EXECUTE lookup('" + rc1 + "', '" + rc2 + "')")
                                            : secondsOf(conn, sql, {rc1, rc2});
            if (round > 0) { // round 0 warms up
                times.push_back(seconds);
            }
        }
    }
    if (prepared) {
        conn.execute("DEALLOCATE lookup");
    }
    return median(times);
}

std::string plan(crk::dbclient::Connection& conn, const std::string& sql) {
    std::ostringstream text;
    for (const auto& row : conn.query("EXPLAIN " + sql)) {
        text << row.at(0).value_or("") << '\n';
    }
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int registerPersons = argc > 2 ? std::max(2'000, std::atoi(argv[2])) : 100'000;
    try {
        const crk::bench::BenchDictionary dictionary(crk::bench::BenchDictionary::CodeLists::Sample);
        {
            crk::dbclient::Connection codeLists(dictionary.codeListAdministrator());
            codeLists.connect();
            crk::bench::RegisterGenerator::growCodeLists(codeLists);
        }
        crk::dbclient::Connection conn(dictionary.administrator());
        conn.connect();
        // The reloaded code lists reach the register's copy (with its statistics), as an administrator's
        // call after a reload brings them; the link's foreign tables get their statistics for the
        // comparison below.
        conn.execute("CALL statcis.refresh_code_lists()");
        if (conn.query("SELECT count(*) FROM statcis.Obce").at(0).at(0).value_or("") != "4200") {
            throw std::runtime_error("the register's copy of the code lists was not made");
        }
        conn.execute(
            "ANALYZE LinkToStatCis.Kraje, LinkToStatCis.Okresy, LinkToStatCis.Obce, LinkToStatCis.KatUz, "
            "LinkToStatCis.Posty, LinkToStatCis.StatyOSN, LinkToStatCis.IdObcPSC, LinkToStatCis.VelkObce");
        crk::bench::RegisterGenerator generator(42);
        // A small first batch ends with ANALYZE, so that the triggers' cached plans of the large one
        // see a table that is not empty.
        generator.grow(conn, 1'000);
        generator.grow(conn, registerPersons - 1'000);
        conn.execute("VACUUM ANALYZE");

        const std::string viewTP = "SELECT * FROM v_TP";
        const std::string viewVoters = "SELECT * FROM v_Volici_SR";
        const auto tp = compare(conn, viewTP, handWrittenTP(), rounds);
        const auto voters = compare(conn, viewVoters, handWrittenVoters(), rounds);
        const double lookupView = lookupSeconds(conn, viewTP, true, rounds, registerPersons);
        const double lookupHand = lookupSeconds(conn, handWrittenTP(), true, rounds, registerPersons);
        const double plannedView = lookupSeconds(conn, viewTP, false, rounds, registerPersons);
        const double plannedHand = lookupSeconds(conn, handWrittenTP(), false, rounds, registerPersons);
        const std::string lookupPlan = plan(conn, "SELECT * FROM v_TP WHERE RC1 = '054321' AND RC2 = '0000'");
        const bool usesIndex = lookupPlan.find("Index Scan using tp_") != std::string::npos;

        std::cout << "rounds: " << rounds << ", persons: " << generator.persons() << '\n';
        std::printf("full read v_TP         view %8.1f ms, hand-written %8.1f ms, ratio %.2f (goal <= 2)\n",
                    tp.view * 1e3, tp.hand * 1e3, tp.ratio);
        std::printf("full read v_Volici_SR  view %8.1f ms, hand-written %8.1f ms, ratio %.2f (goal <= 2)\n",
                    voters.view * 1e3, voters.hand * 1e3, voters.ratio);
        std::printf("lookup v_TP by RC, planned per call  view %8.3f ms, hand-written %8.3f ms, ratio %.2f "
                    "(goal < 2 ms), index: %s\n",
                    plannedView * 1e3, plannedHand * 1e3, plannedView / plannedHand,
                    usesIndex ? "yes" : "NO");
        std::printf("  prepared                           view %8.3f ms, hand-written %8.3f ms, ratio %.2f\n",
                    lookupView * 1e3, lookupHand * 1e3, lookupView / lookupHand);
        if (!usesIndex) {
            std::cout << lookupPlan;
        }

        // The same hand-written query reading the code lists through the link, as the views did
        // before the register kept its copy: with the link's remote estimates (the planner asks the
        // code-list server while planning), and with local statistics only (postgres_fdw then builds
        // no parameterized remote scans, so a lookup fetches the code lists it joins whole).
        const auto linkRemote = compare(conn, handWrittenTP(viaLink), handWrittenTP(), rounds);
        const double plannedLinkRemote =
            lookupSeconds(conn, handWrittenTP(viaLink), false, rounds, registerPersons);
        conn.execute("ALTER SERVER LinkToStatCis OPTIONS (SET use_remote_estimate 'false')");
        const auto linkLocal = compare(conn, handWrittenTP(viaLink), handWrittenTP(), rounds);
        const double plannedLinkLocal =
            lookupSeconds(conn, handWrittenTP(viaLink), false, rounds, registerPersons);
        conn.execute("ALTER SERVER LinkToStatCis OPTIONS (SET use_remote_estimate 'true')");
        std::printf("the hand-written v_TP through the link instead of the copy (ratios: link / copy):\n");
        std::printf(
            "  remote estimates     full read %8.1f ms, ratio %.2f; lookup planned per call %8.3f ms, "
            "ratio %.2f\n",
            linkRemote.view * 1e3, linkRemote.ratio, plannedLinkRemote * 1e3,
            plannedLinkRemote / plannedHand);
        std::printf(
            "  local statistics     full read %8.1f ms, ratio %.2f; lookup planned per call %8.3f ms, "
            "ratio %.2f\n",
            linkLocal.view * 1e3, linkLocal.ratio, plannedLinkLocal * 1e3, plannedLinkLocal / plannedHand);
        conn.close();
        crk::dbclient::local::stopIdleInstances();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
