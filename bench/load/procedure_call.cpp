/*
 * Builds a CALL statement for each procedure from the database's own catalog and collects the
 * values to bind to it. ProcedureCatalog reads the declarations once; a ProcedureCall then looks
 * up its procedure and places each value at its parameter's position, so sql() and values() match
 * one to one.
 */
#include "procedure_call.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace crk::bench {

namespace {

std::string lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the
    // unsigned parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Each procedure of the schema public with its parameter names and types, in order. The type's own
// name, not format_type's: "character" would be character(1) in a cast.
constexpr const char* declarations = R"SQL(
SELECT p.proname, a.name, t.typname
  FROM pg_proc p
  JOIN pg_namespace n ON n.oid = p.pronamespace AND n.nspname = 'public'
 CROSS JOIN LATERAL unnest(p.proargnames, p.proargtypes::oid[]) WITH ORDINALITY AS a(name, type, position)
 JOIN pg_type t ON t.oid = a.type
 WHERE p.prokind = 'p'
 ORDER BY p.proname, a.position
)SQL";

} // namespace

ProcedureCatalog::ProcedureCatalog(dbclient::Connection& conn) {
    for (const auto& row : conn.query(declarations)) {
        auto& procedure = procedures_[lower(row.at(0).value())];
        procedure.parameters.push_back(lower(row.at(1).value()));
        procedure.sql += procedure.parameters.size() == 1 ? "" : ", ";
        // The rows come sorted by position, so the size just reached is the placeholder's number:
        // a text and an integer parameter give "$1::text, $2::int4".
        procedure.sql += "$" + std::to_string(procedure.parameters.size()) + "::" + row.at(2).value();
    }
    for (auto& [name, procedure] : procedures_) {
        procedure.sql = "CALL " + name + "(" + procedure.sql + ")";
    }
}

const ProcedureCatalog::Procedure& ProcedureCatalog::procedure(const std::string& name) const {
    const auto found = procedures_.find(lower(name));
    if (found == procedures_.end()) {
        throw std::invalid_argument("the dictionary has no procedure " + name);
    }
    return found->second;
}

// Keeps a pointer into the catalog, which must outlive the call. procedure_ is declared before
// values_, whose size depends on it.
ProcedureCall::ProcedureCall(const ProcedureCatalog& catalog, const std::string& procedure)
    : procedure_(&catalog.procedure(procedure)), name_(procedure), values_(procedure_->parameters.size()) {}

ProcedureCall& ProcedureCall::set(const std::string& parameter, std::optional<std::string> value) {
    const auto& names = procedure_->parameters;
    const auto at = std::find(names.begin(), names.end(), lower(parameter));
    if (at == names.end()) {
        // A misspelt name fails here instead of silently leaving a parameter NULL.
        throw std::invalid_argument(name_ + " has no parameter " + parameter);
    }
    values_[at - names.begin()] = std::move(value);
    return *this;
}

} // namespace crk::bench
