/*
 * Reads what the register's tables hold of given persons into PersonRecord values, and turns
 * records and day numbers into text. One query takes all birth numbers and returns one row per
 * requested person, which readRecords maps to fields purely by column position, so the SELECT list
 * and the row indexes must change together. Records compare field by field, dates included as
 * text, so dayText has to write dates exactly as the query returns them.
 */
#include "register_model.h"

#include <chrono>
#include <cstdio>

namespace crk::bench {

namespace {

// Each person's record; the birth numbers come as two text arrays (digits only, written by the
// harness). The archive tables are indexed by the birth number first.
constexpr const char* recordsQuery = R"SQL(
SELECT o.RC1 IS NOT NULL, trim(o.Meno), coalesce(trim(o.RodStav), ''),
       CASE WHEN o.ManzRC1 IS NOT NULL THEN trim(o.ManzRC1) || '/' || trim(o.ManzRC2) ELSE '' END,
       t.RC1 IS NOT NULL, t.IdAdresa, t.TP_Bez, t.DatPrihl,
       p.RC1 IS NOT NULL, p.IdAdresa, p.DatPrihl,
       EXISTS (SELECT FROM ZP z WHERE z.RC1 = k.rc1 AND z.RC2 = k.rc2),
       EXISTS (SELECT FROM cTP c WHERE c.RC1 = k.rc1 AND c.RC2 = k.rc2),
       (SELECT count(*) FROM VyradTP v WHERE v.RC1 = k.rc1 AND v.RC2 = k.rc2),
       (SELECT count(*) FROM VyradPP v WHERE v.RC1 = k.rc1 AND v.RC2 = k.rc2),
       (SELECT count(*) FROM VyradZP v WHERE v.RC1 = k.rc1 AND v.RC2 = k.rc2),
       (SELECT count(*) FROM VyradUM v WHERE v.RC1 = k.rc1 AND v.RC2 = k.rc2),
       (SELECT count(*) FROM VPreukaz v WHERE v.RC1 = k.rc1 AND v.RC2 = k.rc2)
  FROM unnest($1::bpchar[], $2::bpchar[]) WITH ORDINALITY AS k(rc1, rc2, position)
  LEFT JOIN Osoby o ON o.RC1 = k.rc1 AND o.RC2 = k.rc2
  LEFT JOIN TP t ON t.RC1 = k.rc1 AND t.RC2 = k.rc2
  LEFT JOIN PP p ON p.RC1 = k.rc1 AND p.RC2 = k.rc2
 ORDER BY k.position
)SQL";

// A NULL column becomes 0, so an existing residence row with no address reads as address 0; text
// that is not a number makes std::stoi throw.
int number(const std::optional<std::string>& text) {
    return text ? std::stoi(*text) : 0;
}

} // namespace

std::string dayText(int day) {
    using namespace std::chrono;
    // Calendar arithmetic carries over months and years: day 31 gives 2025-02-01, and day -1 gives
    // 2024-12-31.
    const year_month_day date{sys_days{2025y / January / 1} + days{day}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string PersonRecord::describe() const {
    // Residences, flags and counts are appended even without a person, so rows left behind by a
    // missing person still show.
    std::string text = registered ? "osoba " + name + " " + maritalStatus + " " + spouse : "bez osoby";
    if (permanent) {
        text += "; TP " + std::to_string(permanent->address) + (permanent->withoutAddress ? " bez" : "") +
                " od " + permanent->since;
    }
    if (temporary) {
        text += "; PP " + std::to_string(temporary->address) + " od " + temporary->since;
    }
    text += abroad ? "; ZP" : "";
    text += foreigner ? "; cTP" : "";
    text += "; vyradené TP/PP/ZP/UM " + std::to_string(archivedPermanent) + "/" +
            std::to_string(archivedTemporary) + "/" + std::to_string(archivedAbroad) + "/" +
            std::to_string(deathRecords) + "; preukazy " + std::to_string(voterCards);
    return text;
}

std::vector<PersonRecord> readRecords(dbclient::Connection& conn,
                                      const std::vector<std::pair<std::string, std::string>>& birthNumbers) {
    std::string first = "{";
    std::string second = "{";
    for (const auto& [rc1, rc2] : birthNumbers) {
        // A size above 1 means an element already follows the brace, so a comma is due. Pairs
        // 900101/0001 and 900102/0002 become {900101,900102} and {0001,0002}, which unnest pairs
        // again by position; no pairs give {} and no rows.
        first += (first.size() > 1 ? "," : "") + rc1;
        second += (second.size() > 1 ? "," : "") + rc2;
    }
    const auto rows = conn.query(recordsQuery, {first + "}", second + "}"});
    std::vector<PersonRecord> records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        PersonRecord r;
        r.registered = row[0] == "t";
        if (r.registered) {
            r.name = row[1].value_or("");
            r.maritalStatus = row[2].value_or("");
            r.spouse = row[3].value_or("");
        }
        // The joined key tells whether the row exists, since its other columns may themselves be
        // NULL.
        if (row[4] == "t") {
            r.permanent = PersonRecord::Residence{number(row[5]), row[6] == "t", row[7].value_or("")};
        }
        if (row[8] == "t") {
            // The flag stays false here, so it cannot make two temporary residences differ.
            r.temporary = PersonRecord::Residence{number(row[9]), false, row[10].value_or("")};
        }
        r.abroad = row[11] == "t";
        r.foreigner = row[12] == "t";
        // These counts come from subqueries, not joins, so several archive rows do not multiply
        // the person's row.
        r.archivedPermanent = number(row[13]);
        r.archivedTemporary = number(row[14]);
        r.archivedAbroad = number(row[15]);
        r.deathRecords = number(row[16]);
        r.voterCards = number(row[17]);
        records.push_back(std::move(r));
    }
    return records;
}

} // namespace crk::bench
