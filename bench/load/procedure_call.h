#pragma once

#include "dbclient/connection.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace crk::bench {

// The register's procedures as the dictionary declares them, read once from its catalog: for each, its
// parameters in order with their types. A call is written from the declaration, every parameter bound
// and cast to its declared type, so that a caller names only the values it gives.
class ProcedureCatalog {
public:
    explicit ProcedureCatalog(dbclient::Connection& conn);

    struct Procedure {
        std::string sql;                     // CALL name($1::type, ...)
        std::vector<std::string> parameters; // lower-case names, in order
    };
    const Procedure& procedure(const std::string& name) const;

private:
    std::map<std::string, Procedure> procedures_;
};

// One call of a procedure: the values given by parameter name (case-insensitive), every other
// parameter NULL.
class ProcedureCall {
public:
    ProcedureCall(const ProcedureCatalog& catalog, const std::string& procedure);

    ProcedureCall& set(const std::string& parameter, std::optional<std::string> value);
    ProcedureCall& set(const std::string& parameter, const char* value) {
        return set(parameter, std::optional<std::string>(value));
    }
    ProcedureCall& set(const std::string& parameter, bool value) {
        return set(parameter, value ? "true" : "false");
    }
    ProcedureCall& set(const std::string& parameter, int value) {
        return set(parameter, std::to_string(value));
    }

    const std::string& sql() const { return procedure_->sql; }
    const std::vector<std::optional<std::string>>& values() const { return values_; }

private:
    const ProcedureCatalog::Procedure* procedure_;
    std::string name_;
    std::vector<std::optional<std::string>> values_;
};

} // namespace crk::bench
