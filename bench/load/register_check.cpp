/*
 * Checks the register after a load in two ways: by rules that hold whatever was done, and against
 * what each workload's model expects. registerInvariants() lets the database search for
 * contradictions between its tables. compareWithModel() reads every person of every workload back,
 * compares the records, and then compares the growth of the archive tables with what those persons
 * account for. Both return readable messages, and an empty list means that nothing was found.
 */
#include "register_check.h"

#include <map>
#include <set>

namespace crk::bench {

namespace {

// Each branch yields one text per violation, so a consistent register returns no rows; the limit
// of 50 applies to all branches together. IS DISTINCT FROM also reports a flag that is NULL, which
// a plain comparison would pass over. Stays abroad carry a NULL address and are therefore left out
// of the address check.
constexpr const char* invariants = R"SQL(
WITH residents AS (
    SELECT o.RC1, o.RC2, o.TP, o.PP, o.ZP, o.cTP,
           EXISTS (SELECT FROM TP t WHERE t.RC1 = o.RC1 AND t.RC2 = o.RC2) AS has_tp,
           EXISTS (SELECT FROM PP p WHERE p.RC1 = o.RC1 AND p.RC2 = o.RC2) AS has_pp,
           EXISTS (SELECT FROM ZP z WHERE z.RC1 = o.RC1 AND z.RC2 = o.RC2) AS has_zp,
           EXISTS (SELECT FROM cTP c WHERE c.RC1 = o.RC1 AND c.RC2 = o.RC2) AS has_ctp
      FROM Osoby o),
residences AS (
    SELECT 'TP' AS kind, RC1, RC2, IdAdresa FROM TP
    UNION ALL SELECT 'PP', RC1, RC2, IdAdresa FROM PP
    UNION ALL SELECT 'cTP', RC1, RC2, IdAdresa FROM cTP
    UNION ALL SELECT 'ZP', RC1, RC2, NULL FROM ZP),
-- The numbers the register gave in the load's years: to registrations, deregistrations and the
-- residences they ended.
reports AS (
    SELECT date_part('year', DatPrihl) AS year, PorCis AS number FROM TP WHERE DatPrihl >= '2025-01-01'
    UNION ALL SELECT date_part('year', TP_DatPrihl), PorCis_Prist FROM VyradTP WHERE TP_DatPrihl >= '2025-01-01'
    UNION ALL SELECT date_part('year', TP_DatSkonc), PorCis_Odst FROM VyradTP WHERE TP_DatSkonc >= '2025-01-01')
SELECT 'osoba ' || RC1 || '/' || RC2 || ' nemá pobyt' FROM residents
 WHERE NOT (has_tp OR has_pp OR has_zp OR has_ctp)
UNION ALL
SELECT 'osoba ' || RC1 || '/' || RC2 || ': príznaky TP/PP/ZP/cTP ' || concat_ws('/', TP, PP, ZP, cTP)
       || ', pobyty ' || concat_ws('/', has_tp, has_pp, has_zp, has_ctp) FROM residents
 WHERE TP IS DISTINCT FROM has_tp OR PP IS DISTINCT FROM has_pp OR ZP IS DISTINCT FROM has_zp
    OR cTP IS DISTINCT FROM has_ctp
UNION ALL
SELECT r.kind || ' ' || r.RC1 || '/' || r.RC2 || ' bez osoby' FROM residences r
 WHERE NOT EXISTS (SELECT FROM Osoby o WHERE o.RC1 = r.RC1 AND o.RC2 = r.RC2)
UNION ALL
SELECT r.kind || ' ' || r.RC1 || '/' || r.RC2 || ' bez adresy ' || coalesce(r.IdAdresa::text, 'NULL') FROM residences r
 WHERE r.kind <> 'ZP' AND NOT EXISTS (SELECT FROM Adresy a WHERE a.IdAdresa = r.IdAdresa)
UNION ALL
SELECT 'adresa ' || IdAdresa || ' je ' || count(*) || '-krát' FROM Adresy GROUP BY IdAdresa HAVING count(*) > 1
UNION ALL
SELECT 'poradové číslo ' || number || '/' || year || ' je ' || count(*) || '-krát' FROM reports
 WHERE number IS NOT NULL GROUP BY year, number HAVING count(*) > 1
LIMIT 50
)SQL";

// These five tables correspond to the five counters in archivedOf(); a table added to one side
// only would upset the growth comparison.
constexpr const char* archiveCount = R"SQL(
SELECT (SELECT count(*) FROM VyradTP) + (SELECT count(*) FROM VyradPP) + (SELECT count(*) FROM VyradZP)
       + (SELECT count(*) FROM VyradUM) + (SELECT count(*) FROM VPreukaz)
)SQL";

// An index is unique only within its client, so both together form the key. The defaulted
// comparison supplies the order that std::map and std::set need.
struct PersonAt {
    std::size_t client;
    std::size_t index;
    auto operator<=>(const PersonAt&) const = default;
};

} // namespace

std::vector<std::string> registerInvariants(dbclient::Connection& conn) {
    std::vector<std::string> violations;
    for (const auto& row : conn.query(invariants)) {
        violations.push_back(row.at(0).value_or(""));
    }
    return violations;
}

long archiveRows(dbclient::Connection& conn) {
    return std::stol(conn.query(archiveCount).at(0).at(0).value());
}

long archivedOf(const PersonRecord& r) {
    return r.archivedPermanent + r.archivedTemporary + r.archivedAbroad + r.deathRecords + r.voterCards;
}

// The two baselines must describe the same moment before the load: archivedBefore the rows of the
// archive tables, personsArchivedBefore the part of them that belongs to the workloads' persons.
std::vector<std::string> compareWithModel(dbclient::Connection& conn,
                                          const std::vector<const Workload*>& workloads, long archivedBefore,
                                          long personsArchivedBefore) {
    std::vector<PersonAt> everybody;
    std::vector<std::pair<std::string, std::string>> birthNumbers;
    for (std::size_t c = 0; c < workloads.size(); ++c) {
        const auto& persons = workloads[c]->persons();
        for (std::size_t i = 0; i < persons.size(); ++i) {
            everybody.push_back({c, i});
            birthNumbers.emplace_back(persons[i].rc1, persons[i].rc2);
        }
    }
    std::map<PersonAt, PersonRecord> found;
    long personsArchived = 0;
    constexpr std::size_t chunk = 5'000;
    // Reads in portions to keep each query bounded: 12'000 persons take three, of 5'000, 5'000 and
    // 2'000.
    for (std::size_t from = 0; from < everybody.size(); from += chunk) {
        const std::size_t to = std::min(everybody.size(), from + chunk);
        const auto records = readRecords(conn, {birthNumbers.begin() + static_cast<long>(from),
                                                birthNumbers.begin() + static_cast<long>(to)});
        for (std::size_t k = from; k < to; ++k) {
            // Records are matched by position, so readRecords() has to return one for each birth
            // number in the order given. The sum uses what the database holds, not what the model
            // expects.
            personsArchived += archivedOf(records[k - from]);
            found[everybody[k]] = records[k - from];
        }
    }

    std::vector<std::string> violations;
    const auto report = [&](const ModelPerson& p, const std::string& what, const PersonRecord& expected,
                            const PersonRecord& actual) {
        // Caps the list when much has gone wrong; the archive message below is added regardless.
        if (violations.size() < 50) {
            violations.push_back(p.rc1 + "/" + p.rc2 + " " + what + ": má byť [" + expected.describe() +
                                 "], je [" + actual.describe() + "]");
        }
    };
    std::set<PersonAt> undecided;
    for (std::size_t c = 0; c < workloads.size(); ++c) {
        for (const auto& op : workloads[c]->undecided()) {
            // All persons of the operation must show the same outcome. If a marriage left one
            // partner married and the other single, each flag is cleared by one of them and the
            // operation is reported as half done.
            bool before = true;
            bool after = true;
            for (const auto& [index, state] : op.after) {
                undecided.insert({c, index});
                const auto& now = found[PersonAt{c, index}];
                // leaveUndecided() did not touch the expected record, so this is still the state
                // before the operation.
                before = before && now == workloads[c]->persons()[index].expected;
                after = after && now == state.expected;
            }
            if (!before && !after && !op.after.empty()) {
                const auto& [index, state] = op.after.front();
                report(state, "po nepotvrdenej operácii " + op.kind, state.expected,
                       found[PersonAt{c, index}]);
            }
        }
    }
    for (const auto& at : everybody) {
        const auto& p = workloads[at.client]->persons()[at.index];
        // Undecided persons were judged above, where either outcome is accepted; here the later
        // state would count as an error.
        if (!undecided.contains(at) && !(found[at] == p.expected)) {
            report(p, "po potvrdených operáciách", p.expected, found[at]);
        }
    }
    const long grown = archiveRows(conn) - archivedBefore;
    // Finds archive rows that belong to none of the persons read, such as one written under a
    // wrong birth number. If the tables grew by 31 rows and the persons account for 30, one is
    // unexplained. Undecided operations do not disturb this, as both figures come from the
    // database.
    if (grown != personsArchived - personsArchivedBefore) {
        violations.push_back("archívy a preukazy pribudli o " + std::to_string(grown) +
                             " riadkov, operácie ich vysvetľujú " +
                             std::to_string(personsArchived - personsArchivedBefore));
    }
    return violations;
}

} // namespace crk::bench
