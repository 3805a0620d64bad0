/*
 * Drives one client's operations over its connection and sorts each attempt into an outcome that
 * decides what the workload model and the report learn of it. One function makes a single attempt
 * and translates the SQLSTATE; the loop around it repeats transient failures and keeps the books.
 * The model is told only of operations that succeeded or whose fate is unknown.
 */
#include "load_client.h"

#include <chrono>

namespace crk::bench {

namespace {

enum class Outcome { Done, Retry, Refused, Failed, Lost };

bool transient(const std::string& sqlState) {
    return sqlState == "40P01" || sqlState == "40001";
}

// A failure without a SQLSTATE, or of the connection classes, means the server is gone.
bool lost(const std::string& sqlState) {
    // The prefix 57P takes in 57P01, a shutdown by the administrator, but not 57014, a cancelled
    // query, which leaves the connection usable.
    return sqlState.empty() || sqlState.starts_with("08") || sqlState.starts_with("57P");
}

Outcome perform(dbclient::Connection& conn, const Operation& op, std::string& fault) {
    // A single call needs no BEGIN, because the server runs a lone statement in a transaction of
    // its own.
    const bool transaction = op.calls.size() > 1;
    try {
        if (transaction) {
            conn.execute("BEGIN");
        }
        for (const auto& call : op.calls) {
            conn.query(call.sql(), call.values());
        }
        if (transaction) {
            conn.execute("COMMIT");
        }
    } catch (const dbclient::Error& error) {
        const std::string state = error.sqlState();
        // Tested before the rollback, which a server that is gone could not answer.
        if (lost(state)) {
            fault = error.what();
            return Outcome::Lost;
        }
        // After an error the server rejects further statements in the open transaction, so it must
        // be ended before the connection serves a retry or the next operation.
        if (transaction) {
            try {
                conn.execute("ROLLBACK");
            } catch (const dbclient::Error&) {
                return Outcome::Lost;
            }
        }
        if (transient(state)) {
            return Outcome::Retry;
        }
        if (!op.refusal.empty() && state == op.refusal) {
            return Outcome::Refused;
        }
        fault = op.kind + ": " + state + " " + error.what();
        return Outcome::Failed;
    }
    // By now the work is committed, yet it counts as a fault and is never acknowledged to the
    // model.
    if (!op.refusal.empty()) {
        fault = op.kind + ": succeeded instead of being refused with " + op.refusal;
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace

ClientReport runClient(dbclient::Connection& conn, Workload& workload, int operations,
                       std::atomic<long>& finished, const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    constexpr int maxAttempts = 50;
    ClientReport report;
    for (int n = 0; n < operations && !stop; ++n) {
        const Operation op = workload.next();
        const auto start = Clock::now();
        std::string fault;
        // Starting at Retry lets the loop make its first attempt.
        Outcome outcome = Outcome::Retry;
        for (int attempt = 0; attempt < maxAttempts && outcome == Outcome::Retry; ++attempt) {
            // The first attempt is no retry: an operation that uses up all 50 attempts adds 49.
            report.retries += attempt > 0 ? 1 : 0;
            outcome = perform(conn, op, fault);
        }
        switch (outcome) {
        case Outcome::Done:
            workload.acknowledge(op);
            ++report.acknowledged;
            break;
        case Outcome::Refused:
            ++report.refusedAsExpected;
            break;
        case Outcome::Lost:
            // The connection may have broken after the server committed but before its answer
            // arrived, so neither result can be assumed.
            workload.leaveUndecided(op);
            report.lostServer = true;
            return report;
        case Outcome::Retry:
            fault = op.kind + ": still failing after " + std::to_string(maxAttempts) + " attempts";
            [[fallthrough]];
        case Outcome::Failed:
            report.faults.push_back(fault);
            ++finished;
            // Continues the outer loop, so a faulty operation counts as finished but leaves no
            // latency.
            continue;
        }
        report.latencies[op.kind].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        ++finished;
    }
    return report;
}

} // namespace crk::bench
