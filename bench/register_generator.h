#pragma once

#include "dbclient/connection.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace crk::bench {

// Fills a register dictionary with generated data, the same for the same seed: the office (municipality
// 501433 of the sample code list), parts of the municipality, streets, addresses (one per four persons)
// in ten electoral districts, persons with Slovak names and a permanent residence each (one in a hundred
// without an address of its own), temporary residences for one in ten, archived permanent residences
// (as many as persons) and deceased persons (a tenth of them), with report numbers over the years 1990
// to 2024. Each grow() adds to what is there.
class RegisterGenerator {
public:
    // Whether the register's triggers run while the generator writes. Off: every table it writes has
    // its user triggers disabled (ALTER TABLE ... DISABLE TRIGGER USER) within each step's transaction
    // and enabled again before the commit, so neither the register's triggers nor the server layer's
    // (zz_system_null_messages) run; the foreign keys of the referential rules (internal triggers),
    // the keys, NOT NULL and the field checks stay. The rows written are the same but for what the
    // triggers derive (the person's PP flag, DatZmeny, district numbers).
    enum class Triggers { On, Off };

    // Seconds spent in the statements that write each table, by table name.
    using TableSeconds = std::map<std::string, double>;

    // What the seconds are read from (a reading in seconds); none: a steady clock.
    using Clock = std::function<double()>;

    explicit RegisterGenerator(unsigned seed) : seed_(seed) {}

    // Adds `persons` persons, as many residences and archived residences, and their addresses, in
    // steps of 5,000 persons, each its own transaction followed by ANALYZE. When `seconds` is given,
    // the time of each table's statements, read from `clock`, is added to it.
    void grow(dbclient::Connection& conn, int persons, Triggers triggers = Triggers::On,
              TableSeconds* seconds = nullptr, const Clock& clock = {});

    int persons() const { return persons_; }

    // Grows the code lists of a code-list dictionary (`codeLists`: a connection to it) to the size of
    // the real ones, keeping the rows they hold (the sample's): 8 regions, 79 districts, 4,200
    // municipalities, 3,500 cadastral areas and 1,500 post offices, the same every time, as a load
    // (the load stamp set anew, so that registers copy them again), then ANALYZE.
    static void growCodeLists(dbclient::Connection& codeLists);

    // The birth number (RC1, RC2) of person `number`: RC1 is the number modulo 1,000,000 and RC2 the
    // number divided by 1,000,000, both with leading zeros. The residents are numbered from 1, the
    // archived persons from 10,000,000 and the deceased from 20,000,000; a benchmark that registers
    // persons of its own numbers them beyond these.
    static std::pair<std::string, std::string> birthNumber(long number);

private:
    // One statement of a batch and the table it writes (empty for none).
    struct Step {
        std::string table;
        std::string sql;
    };

    std::vector<Step> batch(int persons) const;

    unsigned seed_;
    int persons_{0};
    int batches_{0};
};

} // namespace crk::bench
