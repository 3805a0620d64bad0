#pragma once

#include "dbclient/connection.h"

#include <optional>
#include <string>
#include <vector>

namespace crk::bench {

// What the register holds of one person, as far as the load touches it: read from the tables, or
// expected by the harness from the operations that were acknowledged.
struct PersonRecord {
    bool registered{false}; // a row in Osoby
    std::string name;       // Meno, trimmed
    std::string maritalStatus;
    std::string spouse; // ManzRC1/ManzRC2, empty when nobody is named
    struct Residence {
        int address{0};
        bool withoutAddress{false};
        std::string since; // DatPrihl (ISO)
        bool operator==(const Residence&) const = default;
    };
    std::optional<Residence> permanent; // TP
    std::optional<Residence> temporary; // PP (withoutAddress unused)
    bool abroad{false};                 // ZP
    bool foreigner{false};              // cTP
    int archivedPermanent{0};           // VyradTP rows
    int archivedTemporary{0};           // VyradPP rows
    int archivedAbroad{0};              // VyradZP rows
    int deathRecords{0};                // VyradUM rows
    int voterCards{0};                  // VPreukaz rows

    bool operator==(const PersonRecord&) const = default;
    std::string describe() const;
};

// The records of these birth numbers (RC1, RC2), in the same order, read in one statement.
std::vector<PersonRecord> readRecords(dbclient::Connection& conn,
                                      const std::vector<std::pair<std::string, std::string>>& birthNumbers);

// A date as ISO text: `day` days after 1 January 2025.
std::string dayText(int day);

} // namespace crk::bench
