#include "register_generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <set>
#include <stdexcept>

namespace crk::bench {

namespace {

// TP.IdAdresa is a Short: one address per four persons keeps it in range up to 131,000 persons.
constexpr int personsPerAddress = 4;
constexpr int maxAddresses = 32767;

// Persons written in one transaction (see grow()).
constexpr int stepPersons = 5'000;

// Person n has the birth number of birthNumber(n), written in SQL below: the archived persons (numbers
// from 10,000,000 and 20,000,000) never share one with a resident, and RC1 takes as many values as a
// real register's would.
// One batch is the statements below in this order, each with the table it writes: {from} and {to} are
// the numbers of its first and last person, {addresses} the number of addresses the register has after
// it, {archive} the first archived person's number.
struct Statement {
    const char* table;
    const char* sql;
};

// The office, its parts of the municipality and streets, written by the first batch. The municipality
// is Dunajská Streda of the sample code list (scripts/statcis), so that the code-list views find it.
constexpr Statement municipality[] = {
    {"OcU", "INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('501433', 2, 0)"},
    {"CastiObc", R"SQL(
INSERT INTO CastiObc (IdCObce, NazCObce, TrPor, cKU)
SELECT lpad(i::text, 4, '0'), (ARRAY['Stred', 'Malé Blahovo', 'Veľké Blahovo', 'Mliečany', 'Čiližská Radvaň'])[1 + i % 5]
       || ' ' || i, i, '832910'
  FROM generate_series(1, 20) i
)SQL"},
    {"Ulice", R"SQL(
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce)
SELECT lpad(i::text, 4, '0'), (ARRAY['Hlavná', 'Športová', 'Nám. SNP', 'Záhradná', 'Ružová', 'Kúpeľná'])[1 + i % 6]
       || ' ' || i, lpad((1 + i % 20)::text, 4, '0')
  FROM generate_series(1, 200) i
)SQL"},
};

// After the first batch's addresses: the office's address and ten electoral districts.
constexpr Statement office[] = {
    {"OcU", "UPDATE OcU SET IdAdresa = 1"},
    {"Okrsky", R"SQL(
INSERT INTO Okrsky (Okrsok, NazVolM, IdAdresa)
SELECT i, 'Volebná miestnosť č. ' || i, i FROM generate_series(1, 10) i
)SQL"},
};

// The addresses carry the identifiers the insert trigger would give them (the greatest plus 1), so that
// the rows are the same when they are written with the triggers disabled.
constexpr Statement addresses = {"Adresy", R"SQL(
INSERT INTO Adresy (IdAdresa, IdObce, IdCObce, CisDomu, IdUlice, CisOrien, CisOrienZn, PSC, IdKU, Okrsok)
SELECT a, '501433', lpad((1 + (random() * 19)::int)::text, 4, '0'), 1 + (random() * 3000)::int,
       CASE WHEN random() < 0.7 THEN lpad((1 + (random() * 199)::int)::text, 4, '0') END,
       CASE WHEN random() < 0.7 THEN 1 + (random() * 120)::int END,
       CASE WHEN random() < 0.1 THEN 'a' END, '92901', '832910', 1 + (random() * 9)::int
  FROM generate_series((SELECT count(*) FROM Adresy) + 1, {addresses}) a;
)SQL"};

// The residence flags are written with the person: the TP rows below are every person's, and the PP
// rows' own trigger sets PP.
constexpr Statement residents[] = {
    {"Osoby", R"SQL(
INSERT INTO Osoby (RC1, RC2, TitulPred, TitulZa, Priezv, Meno, DatNar, ObcanSR, TP, PP, ZP, cTP)
SELECT lpad((p % 1000000)::text, 6, '0'), lpad((p / 1000000)::text, 4, '0'),
       CASE WHEN random() < 0.1 THEN 'Ing.' WHEN random() < 0.05 THEN 'Mgr.' END,
       CASE WHEN random() < 0.05 THEN 'PhD.' END,
       (ARRAY['Novák', 'Kováč', 'Horváth', 'Varga', 'Tóth', 'Nagy', 'Baláž', 'Molnár', 'Szabó', 'Lukáč'])
           [1 + (random() * 9)::int],
       (ARRAY['Ján', 'Peter', 'Mária', 'Anna', 'Jozef', 'Eva', 'Martin', 'Zuzana', 'Michal', 'Katarína'])
           [1 + (random() * 9)::int],
       date '1920-01-01' + (random() * 37000)::int, TRUE, TRUE, FALSE, FALSE, FALSE
  FROM generate_series({from}, {to}) p;
)SQL"},
    // One in a hundred is registered without an address of its own: it carries the office's address.
    {"TP", R"SQL(
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PorCis, TP_Bez)
SELECT rc1, rc2, CASE WHEN bez THEN 1 ELSE address END, CASE WHEN NOT bez THEN flat END, arrival, number, bez
  FROM (SELECT lpad((p % 1000000)::text, 6, '0') AS rc1, lpad((p / 1000000)::text, 4, '0') AS rc2,
               1 + (random() * ({addresses} - 1))::int AS address,
               CASE WHEN random() < 0.5 THEN (1 + (random() * 40)::int)::text
                                             || CASE WHEN random() < 0.1 THEN 'a' ELSE '' END END AS flat,
               date '1990-01-01' + (random() * 12700)::int AS arrival,
               CASE WHEN random() < 0.3 THEN 1 + (random() * 900)::int END AS number,
               random() < 0.01 AS bez
          FROM generate_series({from}, {to}) p) s;
)SQL"},
    // One in ten has a temporary residence too, at another address; some have ended.
    {"PP", R"SQL(
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do)
SELECT t.RC1, t.RC2, 1 + (t.IdAdresa + 1 + (random() * 50)::int) % {addresses},
       CASE WHEN random() < 0.3 THEN (1 + (random() * 20)::int)::text END,
       date '2015-01-01' + (random() * 3000)::int, current_date - 700 + (random() * 1500)::int
  FROM TP t
 WHERE (t.RC2::int * 1000000 + t.RC1::int) BETWEEN {from} AND {to} AND random() < 0.1;
)SQL"},
    {"VyradTP", R"SQL(
INSERT INTO VyradTP (RC1, RC2, Priezv, Meno, DatNar, TP_DatPrihl, TP_DatSkonc, TP_Obec, TP_Cast, TP_Ulica,
                     TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, PorCis_Prist, PorCis_Odst)
SELECT lpad((a % 1000000)::text, 6, '0'), lpad((a / 1000000)::text, 4, '0'), 'Odišiel', 'Ján', date '1950-01-01',
       arrival, arrival + (random() * 3000)::int, 'Trnava',
       CASE WHEN random() < 0.3 THEN 'Modranka' END,
       CASE WHEN random() < 0.7 THEN 'Ulica ' || (1 + (random() * 199)::int) END,
       CASE WHEN random() < 0.9 THEN 1 + (random() * 3000)::int END,
       CASE WHEN random() < 0.6 THEN 1 + (random() * 120)::int END,
       CASE WHEN random() < 0.1 THEN 'b' END,
       CASE WHEN random() < 0.5 THEN (1 + (random() * 40)::int)::text END,
       CASE WHEN random() < 0.5 THEN 1 + (random() * 900)::int END,
       CASE WHEN random() < 0.5 THEN 1 + (random() * 900)::int END
  FROM (SELECT a, date '1990-01-01' + (random() * 9000)::int AS arrival
          FROM generate_series({archive} + {from}, {archive} + {to}) a) s;
)SQL"},
    {"VyradUM", R"SQL(
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr, TP_DatPrihl, PorCis)
SELECT lpad((d % 1000000)::text, 6, '0'), lpad((d / 1000000)::text, 4, '0'), 'Zomrelý', 'Jozef',
       date '2000-01-01' + (random() * 9000)::int, date '1990-01-01' + (random() * 9000)::int,
       CASE WHEN random() < 0.5 THEN 1 + (random() * 900)::int END
  FROM generate_series(2 * {archive} + {from}, 2 * {archive} + {to}, 10) d;
)SQL"},
};

// The code lists of the real size (growCodeLists). Districts are numbered <region><two digits>, as the
// sample's are; the new municipalities, areas and post offices take codes that the sample does not use.
constexpr const char* codeListsOfRealSize[] = {
    R"SQL(
INSERT INTO Kraje (IdKraj, NazKraj, NazSkS, Akr)
SELECT k::text, 'Kraj ' || k, 'Kraj ' || k, 'K' || k FROM generate_series(1, 8) k
ON CONFLICT DO NOTHING
)SQL",
    R"SQL(
INSERT INTO Okresy (IdOkres, NazSkS, Akr)
SELECT k::text || lpad(d::text, 2, '0'), 'Okres ' || k || '-' || d, 'O' || k || d
  FROM generate_series(1, 8) k, generate_series(1, 10) d
 WHERE (k, d) <> (8, 10)
ON CONFLICT DO NOTHING
)SQL",
    R"SQL(
INSERT INTO Posty (PSC, DPOSTA)
SELECT (80000 + 10 * p)::text, 'Pošta ' || p FROM generate_series(1, 1500) p
ON CONFLICT DO NOTHING
)SQL",
    R"SQL(
INSERT INTO Obce (IdObce, NazPlS, NazSkS, IdMatr, PSC, IdOkres, IdKraj, Id2303, Mesto1)
SELECT (510000 + i)::text, 'Obec č. ' || i, 'Obec ' || i, (510000 + i - i % 10)::text,
       (80000 + 10 * (1 + i % 1500))::text, d.IdOkres, left(d.IdOkres, 1), '03', CASE WHEN i % 30 = 0 THEN '1' ELSE '2' END
  FROM generate_series(1, 4200 - (SELECT count(*) FROM Obce)) i
  JOIN (SELECT IdOkres, row_number() OVER (ORDER BY IdOkres) - 1 AS n FROM Okresy) d
    ON d.n = i % (SELECT count(*) FROM Okresy)
ON CONFLICT DO NOTHING
)SQL",
    R"SQL(
INSERT INTO KatUz (IdKU, IdObce, NazSkS)
SELECT (850000 + i)::text, (510000 + 1 + (i * 7) % 4000)::text, 'Katastrálne územie ' || i
  FROM generate_series(1, 3500 - (SELECT count(*) FROM KatUz)) i
ON CONFLICT DO NOTHING
)SQL",
};

void replace(std::string& text, const std::string& name, const std::string& value) {
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
}

} // namespace

std::vector<RegisterGenerator::Step> RegisterGenerator::batch(int persons) const {
    const int from = persons_ + 1;
    const int to = persons_ + persons;
    const int addressCount = (to + personsPerAddress - 1) / personsPerAddress;
    if (addressCount > maxAddresses) {
        throw std::invalid_argument("the generated register holds at most 131,068 persons");
    }
    std::vector<Step> steps;
    // setseed takes a value in [-1, 1]; each batch has a seed of its own, derived from the generator's.
    steps.push_back(
        {"", "SELECT setseed(" + std::to_string((seed_ * 7919U + batches_) % 10000U / 10000.0) + ")"});
    const auto add = [&](const Statement& statement) {
        std::string sql = statement.sql;
        replace(sql, "{from}", std::to_string(from));
        replace(sql, "{to}", std::to_string(to));
        replace(sql, "{addresses}", std::to_string(addressCount));
        replace(sql, "{archive}", "10000000");
        steps.push_back({statement.table, std::move(sql)});
    };
    if (persons_ == 0) {
        std::for_each(std::begin(municipality), std::end(municipality), add);
    }
    add(addresses);
    if (persons_ == 0) {
        std::for_each(std::begin(office), std::end(office), add);
    }
    std::for_each(std::begin(residents), std::end(residents), add);
    return steps;
}

void RegisterGenerator::growCodeLists(dbclient::Connection& codeLists) {
    codeLists.execute("BEGIN");
    for (const char* sql : codeListsOfRealSize) {
        codeLists.execute(sql);
    }
    // A load of the code lists: registers see the new stamp and copy them again.
    codeLists.execute("SELECT set_load_stamp()");
    codeLists.execute("COMMIT");
    codeLists.execute("ANALYZE");
}

std::pair<std::string, std::string> RegisterGenerator::birthNumber(long number) {
    char rc1[16];
    char rc2[16];
    std::snprintf(rc1, sizeof rc1, "%06ld", number % 1'000'000);
    std::snprintf(rc2, sizeof rc2, "%04ld", number / 1'000'000);
    return {rc1, rc2};
}

void RegisterGenerator::grow(dbclient::Connection& conn, int persons, Triggers triggers,
                             TableSeconds* seconds, const Clock& clock) {
    const auto now = [&clock] {
        return clock ? clock()
                     : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    };
    // In steps of its own transaction each: the register's triggers mark their own writes in
    // system.own_writes, whose dead rows every later mark reads until they are vacuumed, so one
    // transaction of 100,000 persons would cost time that grows with the square of its size.
    while (persons > 0) {
        const int step = std::min(persons, stepPersons);
        const auto statements = batch(step);
        // Each table the step writes, for ALTER TABLE ... DISABLE/ENABLE TRIGGER USER.
        std::set<std::string> tables;
        for (const Step& statement : statements) {
            if (!statement.table.empty()) {
                tables.insert(statement.table);
            }
        }
        conn.execute("BEGIN");
        try {
            // Disabled inside the transaction: a failure enables them again with its rollback.
            if (triggers == Triggers::Off) {
                for (const auto& table : tables) {
                    conn.execute("ALTER TABLE " + table + " DISABLE TRIGGER USER");
                }
            }
            for (const Step& statement : statements) {
                const double start = now();
                conn.execute(statement.sql);
                if (seconds != nullptr && !statement.table.empty()) {
                    (*seconds)[statement.table] += now() - start;
                }
            }
            if (triggers == Triggers::Off) {
                for (const auto& table : tables) {
                    conn.execute("ALTER TABLE " + table + " ENABLE TRIGGER USER");
                }
            }
            conn.execute("COMMIT");
        } catch (...) {
            conn.execute("ROLLBACK");
            throw;
        }
        conn.execute("ANALYZE");
        conn.execute("VACUUM system.own_writes");
        persons_ += step;
        persons -= step;
        ++batches_;
    }
}

} // namespace crk::bench
