#pragma once

#include "dbclient/connection.h"
#include "load_workload.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace crk::bench {

struct ClientReport {
    long acknowledged{0};            // operations that succeeded
    long refusedAsExpected{0};       // operations refused with the refusal they were meant to meet
    long retries{0};                 // repeated after a deadlock or a serialization failure
    std::vector<std::string> faults; // operations that failed otherwise, with the server's words
    // Seconds per operation acknowledged or refused as expected, its retries included, by kind.
    std::map<std::string, std::vector<double>> latencies;
    bool lostServer{false};
};

// Performs `operations` operations of the workload, each in a transaction of its own, over a
// connection of a register user, as the register application does: a deadlock or a serialization
// failure is rolled back and tried again. Stops early when the server goes away (the operation in
// flight is left undecided) or when `stop` is set. `finished` counts the operations of all clients.
ClientReport runClient(dbclient::Connection& conn, Workload& workload, int operations,
                       std::atomic<long>& finished, const std::atomic<bool>& stop);

} // namespace crk::bench
