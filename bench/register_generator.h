#pragma once

#include "dbclient/connection.h"

#include <string>
#include <utility>

namespace crk::bench {

// Fills a register dictionary with generated data, the same for the same seed: the office (municipality
// 501433 of the sample code list), parts of the municipality, streets, addresses (one per four persons)
// in ten electoral districts, persons with Slovak names and a permanent residence each (one in a hundred
// without an address of its own), temporary residences for one in ten, archived permanent residences
// (as many as persons) and deceased persons (a tenth of them), with report numbers over the years 1990
// to 2024. Each grow() adds to what is there.
class RegisterGenerator {
public:
    explicit RegisterGenerator(unsigned seed) : seed_(seed) {}

    // Adds `persons` persons, as many residences and archived residences, and their addresses, in
    // steps of 5,000 persons, each its own transaction.
    void grow(dbclient::Connection& conn, int persons);

    int persons() const { return persons_; }

    // The birth number (RC1, RC2) of person `number`: RC1 is the number modulo 1,000,000 and RC2 the
    // number divided by 1,000,000, both with leading zeros. The residents are numbered from 1, the
    // archived persons from 10,000,000 and the deceased from 20,000,000; a benchmark that registers
    // persons of its own numbers them beyond these.
    static std::pair<std::string, std::string> birthNumber(long number);

private:
    std::string batch(int persons) const;

    unsigned seed_;
    int persons_{0};
    int batches_{0};
};

} // namespace crk::bench
