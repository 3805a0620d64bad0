#include "register_generator.h"

#include <stdexcept>

namespace crk::bench {

namespace {

// TP.IdAdresa is a Short: one address per four persons keeps it in range up to 131,000 persons.
constexpr int personsPerAddress = 4;
constexpr int maxAddresses = 32767;

// The office, its parts of the municipality and streets, written by the first batch.
constexpr const char* municipality = R"SQL(
INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce, cKU)
SELECT lpad(i::text, 4, '0'), 'Časť ' || i, '800001' FROM generate_series(1, 20) i;
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce)
SELECT lpad(i::text, 4, '0'), 'Ulica ' || i, lpad((1 + i % 20)::text, 4, '0') FROM generate_series(1, 200) i;
)SQL";

// One batch: {from} and {to} are the numbers of its first and last person, {addresses} the number of
// addresses the register has after it, {archive} the first archived person's number.
constexpr const char* rows = R"SQL(
INSERT INTO Adresy (IdObce, IdCObce, CisDomu, IdUlice, CisOrien, CisOrienZn, PSC)
SELECT '500011', lpad((1 + (random() * 19)::int)::text, 4, '0'), 1 + (random() * 3000)::int,
       CASE WHEN random() < 0.7 THEN lpad((1 + (random() * 199)::int)::text, 4, '0') END,
       CASE WHEN random() < 0.7 THEN 1 + (random() * 120)::int END,
       CASE WHEN random() < 0.1 THEN 'a' END, '91701'
  FROM generate_series((SELECT count(*) FROM Adresy) + 1, {addresses});

INSERT INTO Osoby (RC1, RC2, TitulPred, TitulZa, Priezv, Meno, DatNar, ObcanSR)
SELECT lpad((p / 10000)::text, 6, '0'), lpad((p % 10000)::text, 4, '0'),
       CASE WHEN random() < 0.1 THEN 'Ing.' WHEN random() < 0.05 THEN 'Mgr.' END,
       CASE WHEN random() < 0.05 THEN 'PhD.' END,
       (ARRAY['Novák', 'Kováč', 'Horváth', 'Varga', 'Tóth', 'Nagy', 'Baláž', 'Molnár', 'Szabó', 'Lukáč'])
           [1 + (random() * 9)::int],
       (ARRAY['Ján', 'Peter', 'Mária', 'Anna', 'Jozef', 'Eva', 'Martin', 'Zuzana', 'Michal', 'Katarína'])
           [1 + (random() * 9)::int],
       date '1920-01-01' + (random() * 37000)::int, TRUE
  FROM generate_series({from}, {to}) p;

INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PorCis)
SELECT lpad((p / 10000)::text, 6, '0'), lpad((p % 10000)::text, 4, '0'), 1 + (random() * ({addresses} - 1))::int,
       CASE WHEN random() < 0.5 THEN (1 + (random() * 40)::int)::text || CASE WHEN random() < 0.1 THEN 'a' ELSE '' END END,
       date '1990-01-01' + (random() * 12700)::int,
       CASE WHEN random() < 0.3 THEN 1 + (random() * 900)::int END
  FROM generate_series({from}, {to}) p;

INSERT INTO VyradTP (RC1, RC2, Priezv, Meno, DatNar, TP_DatPrihl, TP_DatSkonc, TP_Obec, TP_Cast, TP_Ulica,
                     TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, PorCis_Prist, PorCis_Odst)
SELECT lpad((a / 10000)::text, 6, '0'), lpad((a % 10000)::text, 4, '0'), 'Odišiel', 'Ján', date '1950-01-01',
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

INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr, TP_DatPrihl, PorCis)
SELECT lpad((d / 10000)::text, 6, '0'), lpad((d % 10000)::text, 4, '0'), 'Zomrelý', 'Jozef',
       date '2000-01-01' + (random() * 9000)::int, date '1990-01-01' + (random() * 9000)::int,
       CASE WHEN random() < 0.5 THEN 1 + (random() * 900)::int END
  FROM generate_series(2 * {archive} + {from}, 2 * {archive} + {to}, 10) d;

ANALYZE;
)SQL";

void replace(std::string& text, const std::string& name, const std::string& value) {
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
}

} // namespace

std::string RegisterGenerator::batch(int persons) const {
    const int from = persons_ + 1;
    const int to = persons_ + persons;
    const int addresses = (to + personsPerAddress - 1) / personsPerAddress;
    if (addresses > maxAddresses) {
        throw std::invalid_argument("the generated register holds at most 131,068 persons");
    }
    // setseed takes a value in [-1, 1]; each batch has a seed of its own, derived from the generator's.
    std::string script =
        "SELECT setseed(" + std::to_string((seed_ * 7919U + batches_) % 10000U / 10000.0) + ");\n";
    if (persons_ == 0) {
        script += municipality;
    }
    script += rows;
    replace(script, "{from}", std::to_string(from));
    replace(script, "{to}", std::to_string(to));
    replace(script, "{addresses}", std::to_string(addresses));
    replace(script, "{archive}", "10000000");
    return script;
}

void RegisterGenerator::grow(dbclient::Connection& conn, int persons) {
    conn.executeBatch(batch(persons));
    persons_ += persons;
    ++batches_;
}

} // namespace crk::bench
